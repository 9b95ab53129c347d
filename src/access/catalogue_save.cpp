/*
 * Turns the text of a table definition into a table in an Access file. The save first refuses what
 * can be judged without the engine, then hands the rest to MAKE_MDB, and rewords the engine's
 * error only when a blank in the name explains it. Nothing is kept between calls.
 */
#include "access/catalogue_save.h"

#include <system_error>

#include "access/make_mdb.h"
#include "access/table_definition.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah {
namespace {

// A blank outside brackets ends the table name of "CREATE TABLE name(...)",
// and the engine can then only point at a character of the statement.
bool HasBareBlank(std::string_view name) {
  // Blanks around the name do not count: " AD " passes, "AD SOYAD" is reported, "[AD SOYAD]" is
  // not.
  const auto first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return false;
  return name.find_first_of(" \t") != std::string_view::npos;
}

}  // namespace

std::string DefinitionForKind(std::string_view tableDefText, int kind) {
  std::string text(tableDefText);
  if (kind != static_cast<int>(MdbKind::Access97)) return text;
  constexpr std::string_view kKey = "NOT NULL PRIMARY KEY";
  // The search resumes where the text was cut, since what followed now stands there. "NO LONG NOT
  // NULL PRIMARY KEY" keeps the blank after LONG.
  for (auto at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at)) text.erase(at, kKey.size());
  return text;
}

Status SaveTableDefinition(const std::filesystem::path& file, std::string_view tableName, int kind,
                           std::string_view tableDefText, const std::filesystem::path& workingFolder) {
  if (tableName.find_first_not_of(' ') == std::string_view::npos) {
    return Status::Invalid("TABLO ADI BOŞ OLAMAZ; TABLO OLUŞTURULMADI.");
  }
  const auto columns = TEXT_SQL_TABLO(DefinitionForKind(tableDefText, kind));
  if (!columns) return Status::Invalid("ALANLAR KUTUSU BOŞ; TABLO OLUŞTURULMADI.");
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    return Status::Invalid("\"" + PathToUtf8(file) + "\" BİR KLASÖR, ACCESS DOSYASI DEĞİL; TABLO OLUŞTURULMADI.");
  }
  // Must come before MAKE_MDB, which may create the file.
  if (Status placed = CheckTargetBelow(GuardedFolderFor(workingFolder, file), file); !placed) return placed;
  const Status made = MAKE_MDB(file, tableName, kind, *columns);
  // The name is blamed only after the engine has failed, and its own message follows as the
  // detail.
  if (!made && HasBareBlank(tableName)) {
    return Status::Invalid("\"" + std::string(tableName) +
                           "\" TABLO ADINDA BOŞLUK OLAMAZ (BOŞLUK YERİNE _ YAZILABİLİR); TABLO OLUŞTURULMADI.\n"
                           "AYRINTI: " + made.message);
  }
  return made;
}

std::string SavedMessage(std::string_view path) { return std::string(path) + "\r\nOLARAK KAYDEDİLDİ"; }

}  // namespace tezgah
