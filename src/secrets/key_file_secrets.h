#pragma once
// Secret protection with a key of the user's own: 32 random bytes in a file
// only its owner can read, under the XDG config folder. Values are sealed
// with XChaCha20-Poly1305 (libsodium), so a changed or foreign value does
// not open.
#include <filesystem>

#include "base/secret_protection.h"

namespace tezgah {

// $XDG_CONFIG_HOME/tezgah/secret.key, else ~/.config/tezgah/secret.key.
std::filesystem::path DefaultSecretKeyFile();

// The key kept in `keyFile`, made (mode 0600, in a folder of mode 0700) when
// there is none and `create` is set, else NotFound. A key file that others
// can read or that is not 32 bytes is refused rather than trusted.
Result<std::string> KeyFromFile(const std::filesystem::path& keyFile, bool create);

class KeyFileSecrets : public SecretProtection {
 public:
  explicit KeyFileSecrets(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}
  Result<std::string> Seal(std::string_view secret, std::string_view context) override;
  Result<std::string> Open(std::string_view sealed, std::string_view context) override;

 private:
  std::filesystem::path keyFile_;
};

}  // namespace tezgah
