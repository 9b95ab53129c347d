#include "access/table_reading.h"

#include <set>

#include "access/table_definition.h"
#include "engine/access_engine.h"

namespace tezgah {

std::string DatabaseBaseName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.find('.')));
}

Result<std::unique_ptr<Database>> OpenForReading(const std::filesystem::path& mdb) {
  auto db = AccessEngine().OpenDatabase(mdb, /*readOnly=*/true);
  if (!db) return db.status().Within(mdb.filename().string() + " açılamadı");
  return db;
}

Result<std::vector<std::string>> MYSQL_TABLO_LISTESI(const std::filesystem::path& mdb) {
  auto db = OpenForReading(mdb);
  if (!db) return db.status();
  auto names = UserTableNames(**db);
  (void)(*db)->Close();  // read only: nothing to commit
  if (!names) return names.status().Within(mdb.filename().string() + " okunamadı");
  return *names;
}

std::vector<std::string> ColumnNames(const std::vector<std::string>& engineNames) {
  // The timestamp column, and the entry form's own buttons (KAYDET is B1,
  // the preview's KAYDIMI TAMAMLA is KAYIT): a field of that name would be
  // posted twice, the button's caption last, in place of the typed value.
  std::set<std::string> taken = {"ZAMAN", "B1", "KAYIT"};
  std::vector<std::string> names;
  names.reserve(engineNames.size());
  for (const std::string& engineName : engineNames) {
    std::string base = UCASETABLO(engineName);
    if (base.empty()) base = "ALAN";
    std::string name = base;
    for (int n = 2; taken.count(name); ++n) name = base + "_" + std::to_string(n);
    taken.insert(name);
    names.push_back(std::move(name));
  }
  return names;
}

Result<TabloAlanlari> ReadTableFields(Database& db, std::string_view base, std::string_view table) {
  auto def = db.TableDefs(table);
  if (!def) return def.status().Within(std::string(table) + " tablosu okunamadı");
  TabloAlanlari out;
  out.table = std::string(table);
  out.base = std::string(base);
  std::vector<std::string> engineNames;
  for (const FieldDef& f : def->Fields) engineNames.push_back(f.Name);
  const std::vector<std::string> names = ColumnNames(engineNames);
  for (std::size_t i = 0; i < def->Fields.size(); ++i) {
    const FieldDef& f = def->Fields[i];
    out.fields.push_back({names[i], f.Type, f.Size, f.Precision, f.Scale, f.Name});
  }
  // The key of the converted table: the columns of its primary key. Another
  // first index (one that allows repeats or Nulls) would make MySQL refuse
  // rows the Access table holds, so only a primary key becomes one.
  if (!def->Indexes.empty() && def->Indexes.front().Primary) out.primaryKey = def->Indexes.front().Fields;
  return out;
}

Result<TabloAlanlari> MSQL03_TABLO_VE_ALANLAR(const std::filesystem::path& mdb, std::string_view table) {
  auto db = OpenForReading(mdb);
  if (!db) return db.status();
  auto alanlar = ReadTableFields(**db, DatabaseBaseName(mdb.filename().string()), table);
  (void)(*db)->Close();  // read only: nothing to commit
  return alanlar;
}

std::string TableStructureText(std::string_view table, const std::vector<AlanKaydi>& fields) {
  std::string text = "dbs.Execute \"CREATE TABLE " + std::string(table) + "\" & _\r\n";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const AlanKaydi& f = fields[i];
    const bool first = i == 0, last = i + 1 == fields.size();
    text += first ? "(" : "";
    text += f.engineName + " TEXT(" + std::to_string(f.size) + ")";
    if (first) text += "NOT NULL PRIMARY KEY";
    text += last ? ")" : ",";
  }
  return text;
}

Result<std::string> MDB_TABLOLAR(const std::filesystem::path& mdb, std::string_view table) {
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(mdb, table);
  if (!alanlar) return alanlar.status();
  return TableStructureText(table, alanlar->fields);
}

std::string FieldBoxText(const TabloAlanlari& alanlar) {
  std::string text;
  for (std::size_t i = 0; i < alanlar.fields.size(); ++i) {
    text += alanlar.fields[i].name + " TEXT(" + std::to_string(alanlar.fields[i].size) + ")";
    if (i == 0) text += " NOT NULL PRIMARY KEY";
    text += "\r\n";
  }
  return text;
}

std::string FieldListText(const TabloAlanlari& alanlar) {
  std::string text = "Dim ALAN As New Collection\r\n";
  for (const AlanKaydi& f : alanlar.fields) {
    text += "ALAN.ADD Array(\"" + f.name + "\",\"" + f.name + "\",\"400\",\"" + std::to_string(f.size) +
            "\",\"BÜYÜKHARF\")\r\n";
  }
  return text;
}

}  // namespace tezgah
