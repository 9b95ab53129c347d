#include "gen/common/turkish_case.h"

#include "base/utf8.h"

namespace tezgah {

std::string TurkishUpper(std::string_view text) {
  std::u32string chars = utf8::ToU32(text);
  for (char32_t& c : chars) {
    if (c == U'i') {
      c = U'İ';
    } else if (c == U'ı') {
      c = U'I';
    } else if ((c >= U'a' && c <= U'z') || (c >= U'à' && c <= U'þ' && c != U'÷')) {
      c -= 0x20;
    } else if (c == U'ğ' || c == U'ş' || c == U'š' || c == U'œ') {
      c -= 1;  // Ğ, Ş, Š and Œ stand just before their small letters
    } else if (c == U'ÿ') {
      c = U'Ÿ';  // both in Windows-1254, far apart in Unicode
    }
  }
  return utf8::FromU32(chars);
}

}  // namespace tezgah
