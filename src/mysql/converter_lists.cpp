/*
 * Supplies the converter's choices and starting texts: the database files of one folder, and
 * definitions taken from the catalogue or built from a fixed field list.
 */
#include "mysql/converter_lists.h"

#include <algorithm>
#include <system_error>

#include "access/sample_catalogue.h"
#include "access/table_reading.h"
#include "base/text_file.h"
#include "base/turkish_collation.h"

namespace tezgah::mysql {
namespace fs = std::filesystem;

std::vector<std::string> MdbFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends and
  // the names found so far, perhaps none, are returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    std::string ext = it->path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".mdb" || ext == ".accdb") names.push_back(PathToUtf8(it->path().filename()));
  }
  std::sort(names.begin(), names.end(), TurkishLess);
  return names;
}

std::string OptionDefinition(std::size_t index) {
  static constexpr const char* kEntries[] = {"SBEBASVURU", "ELEMANLAR1", "BASVURU", "STAJ", "ZIYARET"};
  if (index >= std::size(kEntries)) return {};
  // Every name in kEntries must be in the catalogue, since the result is dereferenced at once.
  const LineList definition = *CatalogueDefinition(kEntries[index]);
  std::string text;
  // BAŞVURU1 is the application form without its time stamp field.
  const std::size_t last = definition.count() - (index == 0 ? 1 : 0);
  for (std::size_t k = 1; k <= last; ++k) text += definition.line(k) + "\r\n";
  return text;
}

std::string DefaultFieldBoxText() { return OptionDefinition(1); }

std::string DefaultStructureText() {
  std::vector<AlanKaydi> fields;
  for (const char* name : {"ADSOYAD", "SEHIR", "TELEFON", "YAS", "MAAS", "GIRIS"})
    fields.push_back({name, 10, 50, 0, 0, name});
  return TableStructureText("ELEMANLAR", fields);
}

}  // namespace tezgah::mysql
