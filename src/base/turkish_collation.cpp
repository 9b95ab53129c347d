#include "base/turkish_collation.h"

#include <cstdint>
#include <utility>

#include "base/utf8.h"

namespace tezgah {
namespace {

constexpr std::u32string_view kUpper = U"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";
constexpr std::u32string_view kLower = U"abcçdefgğhıijklmnoöpqrsştuüvwxyz";

// Primary weight: blanks first, then digits, then the letters in Turkish
// order, then everything else by code point. Secondary: lower case first.
std::pair<std::uint32_t, int> Weight(char32_t c) {
  if (c == U' ') return {0, 0};
  if (c >= U'0' && c <= U'9') return {1 + (c - U'0'), 0};
  if (const auto k = kUpper.find(c); k != std::u32string_view::npos) return {100 + k, 1};
  if (const auto k = kLower.find(c); k != std::u32string_view::npos) return {100 + k, 0};
  return {1000 + c, 0};
}

}  // namespace

int TurkishCompare(std::string_view a, std::string_view b) {
  const std::u32string x = utf8::ToU32(a), y = utf8::ToU32(b);
  int tie = 0;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    const auto wx = Weight(x[i]), wy = Weight(y[i]);
    if (wx.first != wy.first) return wx.first < wy.first ? -1 : 1;
    if (tie == 0 && wx.second != wy.second) tie = wx.second < wy.second ? -1 : 1;
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return tie;
}

}  // namespace tezgah
