#include "webpages/sql_name.h"

namespace tezgah::webpages {

std::string SqlName(std::string_view name) {
  bool plain = !name.empty();
  for (unsigned char c : name)
    if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80))
      plain = false;
  if (plain) return std::string(name);
  std::string out = "[";
  for (char c : name) out += c == ']' ? std::string("]]") : std::string(1, c);
  return out + "]";
}

}  // namespace tezgah::webpages
