#pragma once
// The per-user protection of secrets that the program writes into files a
// user keeps (the passwords of the connection settings files). A sealed
// value opens only for the user who sealed it, only unchanged, and only in
// the place it was sealed for: `context` names that place (the file kind and
// the field) and is bound into the sealing, so a value moved to another
// field or another kind of file does not open.
#include <string>
#include <string_view>

#include "base/status.h"

namespace tezgah {

class SecretProtection {
 public:
  virtual ~SecretProtection() = default;
  // A printable text without TAB or line break that begins with kSealedPrefix.
  virtual Result<std::string> Seal(std::string_view secret, std::string_view context) = 0;
  // The secret back; fails for another user's key, a changed text or
  // another context. A value of the older unbound form (kUnboundSealedPrefix)
  // opens in any context.
  virtual Result<std::string> Open(std::string_view sealed, std::string_view context) = 0;
};

// What every sealed text begins with; a value without either is plain text.
// Values sealed bound to their place begin with kSealedPrefix; the program
// once sealed without a place, and those values begin with
// kUnboundSealedPrefix.
inline constexpr std::string_view kSealedPrefix = "TZS2:";
inline constexpr std::string_view kUnboundSealedPrefix = "TZS1:";

inline bool IsBoundSealed(std::string_view value) { return value.substr(0, kSealedPrefix.size()) == kSealedPrefix; }
inline bool IsSealed(std::string_view value) {
  return IsBoundSealed(value) || value.substr(0, kUnboundSealedPrefix.size()) == kUnboundSealedPrefix;
}

}  // namespace tezgah
