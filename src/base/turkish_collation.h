#pragma once
// Alphabetical order of Turkish text: Ç after C, Ğ after G, I (dotless)
// before İ, Ö after O, Ş after S, Ü after U. Byte order of UTF-8 puts every
// Turkish letter after Z, which is not what a Turkish reader calls sorted.
#include <string_view>

namespace tezgah {

// <0, 0 or >0. Upper and lower case of a letter sort together (case is only a
// tie-break); characters outside the alphabet sort after it by code point.
int TurkishCompare(std::string_view a, std::string_view b);

inline bool TurkishLess(std::string_view a, std::string_view b) { return TurkishCompare(a, b) < 0; }

}  // namespace tezgah
