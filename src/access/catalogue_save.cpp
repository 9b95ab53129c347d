#include "access/catalogue_save.h"

#include "access/make_mdb.h"
#include "access/table_definition.h"

namespace tezgah {

std::string DefinitionForKind(std::string_view tableDefText, int kind) {
  std::string text(tableDefText);
  if (kind != static_cast<int>(MdbKind::Access97)) return text;
  constexpr std::string_view kKey = "NOT NULL PRIMARY KEY";
  for (auto at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at)) text.erase(at, kKey.size());
  return text;
}

Status SaveTableDefinition(const std::filesystem::path& file, std::string_view tableName, int kind,
                           std::string_view tableDefText) {
  if (tableName.find_first_not_of(' ') == std::string_view::npos) {
    return Status::Invalid("TABLO ADI BOŞ OLAMAZ; TABLO OLUŞTURULMADI.");
  }
  const auto columns = TEXT_SQL_TABLO(DefinitionForKind(tableDefText, kind));
  if (!columns) return Status::Invalid("ALANLAR KUTUSU BOŞ; TABLO OLUŞTURULMADI.");
  return MAKE_MDB(file, tableName, kind, *columns);
}

std::string SavedMessage(std::string_view path) { return std::string(path) + "\r\nOLARAK KAYDEDİLDİ"; }

}  // namespace tezgah
