#include "platform/ui/user_secrets.h"

#include <cstdlib>
#include <string_view>

#include "platform/key_file_secrets.h"
#include "platform/ui/qt_keyring.h"

namespace tezgah {

std::unique_ptr<SecretProtection> UserSecrets() {
  const char* keyring = std::getenv("TEZGAH_KEYRING");
  if (keyring && std::string_view(keyring) == "0") return std::make_unique<KeyFileSecrets>(DefaultSecretKeyFile());
  return std::make_unique<KeyringSecrets>(std::make_unique<QtKeyring>(), DefaultSecretKeyFile());
}

}  // namespace tezgah
