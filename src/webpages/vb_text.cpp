/*
 * Turns typed text into VBScript source, either as quoted literals or as chains of chr() calls.
 * The two sifrele functions choose between these forms by their flag.
 */
#include "webpages/vb_text.h"

#include "base/cp1254.h"
#include "base/utf8.h"

namespace tezgah::webpages {

std::string VbLiteralBody(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\r') {
      out += "\" & vbCr & \"";
    } else if (c == '\n') {
      out += "\" & vbLf & \"";
    } else if (c == '%' && i + 1 < value.size() && value[i + 1] == '>') {
      // Only the percent sign is consumed here; the next pass appends the ">", so a%>b becomes a%"
      // & ">b.
      out += "%\" & \"";
    } else {
      out += c;
    }
  }
  return out;
}

std::string VbLiteral(std::string_view value) { return "\"" + VbLiteralBody(value) + "\""; }

std::string CharCodeChain(std::string_view value) {
  std::string chain;
  for (std::size_t i = 0; i < value.size();) {
    // Next moves i past the character it decodes, which is why the loop header has no increment.
    const auto code = cp1254::FromUnicode(utf8::Next(value, i));
    if (!chain.empty()) chain += " & ";
    chain += "chr(" + std::to_string(code ? *code : static_cast<unsigned char>('?')) + ")";
  }
  return chain;
}

std::string sifrele_VB(std::string_view deger, bool gizli) {
  if (!gizli) return VbLiteralBody(deger);
  // An empty chain between the two ampersands would leave an operand missing.
  if (deger.empty()) return "";
  return "\" & " + CharCodeChain(deger) + " & \"";
}

std::string sifrele_VB2(std::string_view deger, bool gizli) {
  if (!gizli) return VbLiteral(deger);
  if (deger.empty()) return "\"\"";
  return CharCodeChain(deger);
}

}  // namespace tezgah::webpages
