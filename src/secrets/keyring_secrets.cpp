#include "secrets/keyring_secrets.h"

#include <string.h>  // explicit_bzero: a zeroing the compiler may not drop

#include <cstdlib>

#include "secrets/key_file_secrets.h"
#include "secrets/secret_box.h"

namespace tezgah {

KeyringSecrets::KeyringSecrets(std::unique_ptr<KeyStore> keyring, std::filesystem::path keyFile)
    : keyring_(std::move(keyring)), keyFile_(std::move(keyFile)) {}

KeyringSecrets::~KeyringSecrets() { explicit_bzero(keyringKey_.data(), keyringKey_.size()); }

Result<std::vector<std::string>> KeyringSecrets::Keys(bool create) {
  if (!asked_) {
    asked_ = true;
    auto kept = keyring_->ReadKey();
    if (kept && (!*kept || (*kept)->size() == kSecretKeyBytes)) {
      keyringRuns_ = true;
      if (*kept) keyringKey_ = **kept;
    }
    if (kept && *kept) explicit_bzero((*kept)->data(), (*kept)->size());
  }
  auto fileKey = KeyFromFile(keyFile_, false);
  const bool noFile = !fileKey && fileKey.status().Is(ErrorKind::NotFound);
  if (keyringRuns_ && keyringKey_.empty()) {
    if (fileKey) {
      if (keyring_->WriteKey(*fileKey).ok) keyringKey_ = *fileKey;
    } else if (noFile && create) {
      auto made = NewSecretKey();
      if (!made) return made.status();
      if (keyring_->WriteKey(*made).ok) keyringKey_ = *made;
      explicit_bzero(made->data(), made->size());
    }
  }
  std::vector<std::string> keys;
  if (!keyringKey_.empty()) keys.push_back(keyringKey_);
  if (fileKey && *fileKey != keyringKey_) keys.push_back(*fileKey);
  if (fileKey) explicit_bzero(fileKey->data(), fileKey->size());
  if (!keys.empty()) return keys;
  // A key file that is there but refused is reported, never replaced.
  if (!create || !noFile) return fileKey.status();
  auto made = KeyFromFile(keyFile_, true);
  if (!made) return made.status();
  keys.push_back(std::move(*made));
  return keys;
}

namespace {
void Wipe(std::vector<std::string>& keys) {
  for (std::string& key : keys) explicit_bzero(key.data(), key.size());
}
}  // namespace

Result<std::string> KeyringSecrets::Seal(std::string_view secret, std::string_view context) {
  auto keys = Keys(true);
  if (!keys) return keys.status();
  auto sealed = SealWithKey(keys->front(), secret, context);
  Wipe(*keys);
  return sealed;
}

Result<std::string> KeyringSecrets::Open(std::string_view sealed, std::string_view context) {
  if (Status form = CheckSealedForm(sealed); !form) return form;
  auto keys = Keys(false);
  if (!keys) return keys.status();
  Result<std::string> opened = Status::Refused("korunmuş değer bu kullanıcının anahtarıyla açılamıyor ya da bozuk");
  for (const std::string& key : *keys) {
    opened = OpenWithKey(key, sealed, context);
    if (opened) break;
  }
  Wipe(*keys);
  return opened;
}

std::unique_ptr<SecretProtection> UserSecretsOver(std::unique_ptr<KeyStore> keyring) {
  const char* wanted = std::getenv("TEZGAH_KEYRING");
  if (wanted && std::string_view(wanted) == "0") return std::make_unique<KeyFileSecrets>(DefaultSecretKeyFile());
  return std::make_unique<KeyringSecrets>(std::move(keyring), DefaultSecretKeyFile());
}

}  // namespace tezgah
