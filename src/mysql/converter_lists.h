#pragma once
// What the converter window lists: the Access files (.mdb, and the .accdb
// files of Access 2007 and later) of the working folder and the catalogue
// definitions behind its five option buttons.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_list.h"

namespace tezgah::mysql {

// The files whose names end in .mdb or .accdb, in any case (Linux names
// are case-sensitive, the Windows list box was not), in Turkish alphabetical
// order without regard to case, as the chooser lists files.
std::vector<std::string> MdbFilesIn(const std::filesystem::path& folder);

inline constexpr std::array<std::string_view, 5> kOptionCaptions = {"BAŞVURU1", "ELEMANLAR", "BAŞVURU2", "STAJ",
                                                                    "MESAJ"};

// The definition option button `index` (0..4) loads: SBEBASVURU without its
// last line, ELEMANLAR1, BASVURU, STAJ, ZIYARET. Every line ends with CR LF.
std::string OptionDefinition(std::size_t index);

// The text of the ALANLAR box when the window starts (the ELEMANLAR option).
std::string DefaultFieldBoxText();
// The table-structure text the window starts with.
std::string DefaultStructureText();

}  // namespace tezgah::mysql
