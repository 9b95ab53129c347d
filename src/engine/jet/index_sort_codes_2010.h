#pragma once
// The "General" sort order of Access 2010 and later (LCID 1033, sort
// version 1), in which those versions keep a new file's catalogue and text
// columns. A key has the shape of the older order's (weights, then accents,
// then the positioned characters), but every weight is two bytes, a script
// group and a rank: Latin letters 0E, digits 0D, space and punctuation 07.
//
// The codes are known only for the characters whose keys Access's own files
// show: the letters A-Y in either case, the digits, space, full stop,
// underscore, hyphen (kept by position, as in the older order) and the
// control character U+0003 of the catalogue's "DirData" entry. Every other
// character, Z and the accented letters among them, has no code here: its
// weight cannot be told from the keys we have seen, and a wrong weight
// would misplace the entry for Access. Nor is a descending text index of
// this order seen in them: the key writer refuses one.
#include "engine/jet/index_sort_codes.h"

namespace tezgah::jet {

// The sort version under which a column (or the file header) records this order.
inline constexpr std::uint8_t kGeneral2010SortVersion = 1;

// The code of `ch`, or nullptr for a character whose code is not known.
const SortCode* FindGeneral2010SortCode(char32_t ch);

}  // namespace tezgah::jet
