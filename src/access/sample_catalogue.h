#pragma once
// The sample table catalogue: six table definitions, one field a line, the
// first line the key field. The creation window and the converter offer them.
#include <array>
#include <optional>
#include <string_view>

#include "base/line_list.h"

namespace tezgah {

LineList COL_BASVURU();
LineList COL_ELEMANLAR();  // the entry ELEMANLAR1
LineList COL_ELEMANLAR2();
LineList COL_SBEBASVURU();
LineList COL_STAJ();
LineList COL_ZIYARET();

// The entry names in the order the creation window adds them to its list
// (which sorts them).
inline constexpr std::array<std::string_view, 6> kCatalogueEntries = {
    "BASVURU", "ELEMANLAR1", "SBEBASVURU", "STAJ", "ZIYARET", "ELEMANLAR2"};

// The definition of an entry by its name (exact, upper case); none for any
// other name.
std::optional<LineList> CatalogueDefinition(std::string_view entry);

}  // namespace tezgah
