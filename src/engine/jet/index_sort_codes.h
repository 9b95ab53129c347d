#pragma once
// The "General" sort order of Jet 4 (Access 2000-2003, and what Access 2007
// and later call "General - Legacy"): how each character of an indexed text
// value turns into index key bytes. Covers Latin-1, Latin Extended-A and -B
// (the Turkish letters among them), the spacing accents, general
// punctuation, super- and subscripts, currency signs and letterlike
// symbols: every character of Windows-1252 and Windows-1254.
#include <cstdint>

namespace tezgah::jet {

enum class SortKind : std::uint8_t {
  kSimple,       // writes its weight bytes only
  kAccented,     // weight bytes plus an accent byte in the second section
  kUnprintable,  // no weight; recorded with its position in the last section
  kModifier,     // a combining accent: adds to the accent byte before it
  kIgnored,      // leaves no trace in the key
};

struct SortCode {
  char32_t ch;
  SortKind kind;
  std::uint8_t weight[3];  // zero-terminated (no weight byte is zero)
  std::uint8_t accent[2];  // zero-terminated
  std::uint8_t special;    // unprintable code, or modifier increment
};

// The code of `ch`, or nullptr for a character outside the table.
const SortCode* FindGeneralSortCode(char32_t ch);

}  // namespace tezgah::jet
