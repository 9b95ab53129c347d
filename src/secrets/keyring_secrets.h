#pragma once
// The user's key kept in the desktop's keyring, with the key file as the
// fallback. One rule for the windows and the command line, so that a value
// sealed by either, before or after a keyring came, still opens:
//  - the keyring answers with a key: values are sealed with it;
//  - the keyring answers but keeps no key: the key file's key, when there is
//    one, is stored in the keyring and used (the file stays, so a session
//    without a keyring still opens the same values); with no key file a new
//    key is made and kept in the keyring only;
//  - no keyring answers (no D-Bus session, no secret service, refused, no
//    answer in time, or an entry that is not a key): the key file, made on
//    first use, exactly as without a desktop.
// Opening tries the keyring's key and then the key file's, so values sealed
// while the keyring was away open as well.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/secret_protection.h"

namespace tezgah {

// Where the desktop keeps secrets for the user.
class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // The key it keeps; nullopt when it answers but keeps none; a failure
  // when no keyring answers.
  virtual Result<std::optional<std::string>> ReadKey() = 0;
  virtual Status WriteKey(std::string_view key) = 0;
};

class KeyringSecrets : public SecretProtection {
 public:
  KeyringSecrets(std::unique_ptr<KeyStore> keyring, std::filesystem::path keyFile);
  ~KeyringSecrets() override;
  Result<std::string> Seal(std::string_view secret, std::string_view context) override;
  Result<std::string> Open(std::string_view sealed, std::string_view context) override;

 private:
  // The keys to try, the sealing one first; with `create` a key is made
  // when there is none.
  Result<std::vector<std::string>> Keys(bool create);

  std::unique_ptr<KeyStore> keyring_;
  std::filesystem::path keyFile_;
  bool asked_ = false;        // the keyring is asked once per use
  bool keyringRuns_ = false;
  std::string keyringKey_;    // empty while it keeps none
};

// The user's secret protection: the key in `keyring` by the rule above, or
// with TEZGAH_KEYRING=0 in the environment the key file alone (as the tests
// run), `keyring` then never asked.
std::unique_ptr<SecretProtection> UserSecretsOver(std::unique_ptr<KeyStore> keyring);

}  // namespace tezgah
