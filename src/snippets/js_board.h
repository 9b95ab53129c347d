#pragma once
// The JavaScript board: small input checks for web forms, each beside the
// element that calls it, and the encoder that writes a text as a chain of
// its character codes.
#include <string>
#include <string_view>

#include "base/status.h"

namespace tezgah::snippets {

inline constexpr int kJsBoxCount = 22;

// The fragment of box `k` (0..21), every line ended by CR LF; empty for
// another k.
std::string JsBoxText(int k);

// ChrCodeText: "chr(97).chr(98)" for "ab", each code the character's
// Windows-1254 byte in decimal; empty for an empty text. A character that
// the code page cannot hold is refused, naming it.
Result<std::string> ChrCodeText(std::string_view utf8);

}  // namespace tezgah::snippets
