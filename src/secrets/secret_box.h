#pragma once
// Sealing and opening one value under a given 32-byte key with
// XChaCha20-Poly1305 (libsodium): the text written is kSealedPrefix and the
// nonce and cipher text in URL-safe base64, so it holds no TAB or line break.
// The associated data is the prefix followed by the value's context (where
// it belongs), so the value opens only there. Values of the older form
// (kUnboundSealedPrefix) were sealed with that prefix alone as associated
// data and open in any context.
#include <string>
#include <string_view>

#include "base/secret_protection.h"

namespace tezgah {

inline constexpr std::size_t kSecretKeyBytes = 32;

// A fresh random key.
Result<std::string> NewSecretKey();
Result<std::string> SealWithKey(std::string_view key, std::string_view secret, std::string_view context);
// Invalid for a plain value, Damaged for a sealed text that is not whole,
// Refused when the key is not the one it was sealed with, the context is
// not the one it was sealed for, or it was changed.
Result<std::string> OpenWithKey(std::string_view key, std::string_view sealed, std::string_view context);
// Whether `sealed` has the form OpenWithKey can try a key on.
Status CheckSealedForm(std::string_view sealed);

}  // namespace tezgah
