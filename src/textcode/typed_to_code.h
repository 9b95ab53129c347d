#pragma once
// DIZI's generators: typed lines (the text of KAYNAK) turned into Visual
// Basic procedures, and the collection-writing snippet of Text1(0).
#include <string>
#include <string_view>

#include "base/line_list.h"

namespace tezgah::textcode {

inline constexpr std::string_view kDefaultSource = "A=\"ANKARA\"\r\nB=\"ESKİŞEHİR\"\r\n";
inline constexpr std::string_view kDefaultTargetFile = "PROG01.TXT";

LineList DosyayaYaz(std::string_view source, std::string_view fileName);  // Command1
LineList YeniDizi(std::string_view source);                               // Command2
LineList EklemeliDizi(std::string_view source);                           // Command3
LineList EklemeliArrayDizi(std::string_view source);                      // Command5
// Command4: the box's whole text; it ends with END SUB and no line break.
std::string TextBoxFiller(std::string_view source);

// The 17 lines of DOSYAYA_COL_YAZ, each followed by CR LF.
std::string CollectionWriterSnippet();

}  // namespace tezgah::textcode
