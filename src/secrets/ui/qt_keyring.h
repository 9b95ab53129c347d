#pragma once
// The desktop's keyring (the Secret Service of GNOME and others, KWallet)
// through QtKeychain. It needs a Qt application object, not a display: where
// there is none (the command line) it makes one for as long as it lives.
// Every question is bounded by `wait`, so a keyring that hangs (or waits on
// an unlock prompt nobody answers) never holds the program up for longer.
#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "secrets/keyring_secrets.h"

namespace tezgah {

class QtKeyring : public KeyStore {
 public:
  static constexpr std::chrono::milliseconds kWait{10000};
  explicit QtKeyring(std::chrono::milliseconds wait = kWait);
  ~QtKeyring() override;
  Result<std::optional<std::string>> ReadKey() override;
  Status WriteKey(std::string_view key) override;

 private:
  // A failure when no keyring can answer here.
  Status Reachable();
  std::chrono::milliseconds wait_;
  std::unique_ptr<QCoreApplication> ownApp_;
};

}  // namespace tezgah
