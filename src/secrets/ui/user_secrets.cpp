#include "secrets/ui/user_secrets.h"

#include "secrets/ui/qt_keyring.h"

namespace tezgah {

std::unique_ptr<SecretProtection> UserSecrets() { return UserSecretsOver(std::make_unique<QtKeyring>()); }

}  // namespace tezgah
