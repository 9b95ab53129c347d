#pragma once
// The per-user protection of secrets that the program writes into files a
// user keeps (the passwords of the connection settings files). A sealed
// value opens only for the user who sealed it, and only unchanged.
#include <string>
#include <string_view>

#include "shell/status.h"

namespace tezgah {

class SecretProtection {
 public:
  virtual ~SecretProtection() = default;
  // A printable text without TAB or line break that begins with kSealedPrefix.
  virtual Result<std::string> Seal(std::string_view secret) = 0;
  // The secret back; fails for another user's key or a changed text.
  virtual Result<std::string> Open(std::string_view sealed) = 0;
};

// What every sealed text begins with; a value without it is plain text.
inline constexpr std::string_view kSealedPrefix = "TZS1:";

inline bool IsSealed(std::string_view value) { return value.substr(0, kSealedPrefix.size()) == kSealedPrefix; }

}  // namespace tezgah
