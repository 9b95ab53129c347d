#pragma once
// Typed values written into the VBScript of the generated ASP pages.
#include <string>
#include <string_view>

namespace tezgah::webpages {

// The text between the quotes of a VBScript string literal that means
// exactly `value`: quotes doubled, line breaks as vbCr/vbLf, and "%>" split so
// that ASP does not end the script block inside the literal.
std::string VbLiteralBody(std::string_view value);
// `value` as a complete literal: a quote, VbLiteralBody, a quote.
std::string VbLiteral(std::string_view value);

// "chr(97) & chr(98)": the Windows-1254 code of every character (a character
// the code page lacks counts as "?"); empty for an empty value.
std::string CharCodeChain(std::string_view value);

// For inside a literal: hidden, `" & chain & "` (nothing for an empty value),
// else VbLiteralBody.
std::string sifrele_VB(std::string_view deger, bool gizli);
// As a whole expression: hidden, the chain (`""` for an empty value), else
// VbLiteral.
std::string sifrele_VB2(std::string_view deger, bool gizli);

}  // namespace tezgah::webpages
