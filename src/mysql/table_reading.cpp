/*
 * Reads the structure of one Access table and turns it into the converter's field records and into
 * text for the window's boxes. The list and the field reader each open the database for a single
 * call and close it again before they return. A field record carries two names: `engineName`,
 * which Access knows, and `name`, the unique column name that MySQL and the pages use. The text
 * builders work from these records alone and touch no file, so one reading can serve several
 * texts.
 */
#include "mysql/table_reading.h"

#include <set>

#include "access/table_definition.h"
#include "engine/access_engine.h"

namespace tezgah::mysql {

// Cuts at the first dot, not the last: "a.b.mdb" gives "a". Without a dot, find gives npos and the
// whole name is kept.
std::string DatabaseBaseName(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.find('.')));
}

namespace {

Result<std::unique_ptr<Database>> Open(const std::filesystem::path& mdb) {
  AccessEngine engine;
  Status status = Status::Ok();
  auto db = engine.OpenDatabase(mdb, &status);
  if (!db) {
    // A missing handle must not go back with a status that still says Ok, or the caller would take
    // it for success.
    if (status.ok) status = Status::IoFailure("veri tabanı açılamadı");
    return status.Within(mdb.filename().string() + " açılamadı");
  }
  return db;
}

// The key of the converted table: the columns of its primary key. Another
// first index (one that allows repeats or Nulls) would make MySQL refuse rows
// the Access table holds, so only a primary key becomes one.
Result<std::vector<std::string>> PrimaryKeyOf(Database& db, std::string_view table) {
  auto defs = db.TableDefs();
  if (!defs) return defs.status();
  for (const TableDef& def : *defs) {
    // The name is compared exactly, case included. A table that is not found gives the same empty
    // list as one without a primary key, so an empty key is no error.
    if (def.Name != table) continue;
    if (!def.Indexes.empty() && def.Indexes.front().Primary) return def.Indexes.front().Fields;
    break;
  }
  return std::vector<std::string>{};
}

}  // namespace

Result<std::vector<std::string>> MYSQL_TABLO_LISTESI(const std::filesystem::path& mdb) {
  auto db = Open(mdb);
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
    // Counts from 2 until the name is free: three fields with the base AD become AD, AD_2 and
    // AD_3, and a field ZAMAN becomes ZAMAN_2. Each result joins `taken`, so a later field cannot
    // repeat a suffixed name either.
    for (int n = 2; taken.count(name); ++n) name = base + "_" + std::to_string(n);
    taken.insert(name);
    names.push_back(std::move(name));
  }
  return names;
}

Result<TabloAlanlari> MSQL03_TABLO_VE_ALANLAR(const std::filesystem::path& mdb, std::string_view table) {
  auto db = Open(mdb);
  if (!db) return db.status();
  Status status = Status::Ok();
  // The brackets let a table name hold spaces. The recordset is opened for its field list; no row
  // is stepped through here.
  auto rs = (*db)->OpenRecordset("select * from [" + std::string(table) + "];", &status);
  if (!rs) {
    (void)(*db)->Close();
    if (status.ok) status = Status::NotFound("tablo açılamadı");
    return status.Within(std::string(table) + " tablosu okunamadı");
  }
  TabloAlanlari out;
  out.table = std::string(table);
  out.base = DatabaseBaseName(mdb.filename().string());
  std::vector<std::string> engineNames;
  for (const Field& f : rs->Fields()) engineNames.push_back(f.Name);
  // Same length and order as the recordset's fields, which is why the loop below can pair them by
  // index.
  const std::vector<std::string> names = ColumnNames(engineNames);
  for (std::size_t i = 0; i < rs->Fields().size(); ++i) {
    const Field& f = rs->Fields()[i];
    out.fields.push_back({names[i], f.Type, f.Size, f.Precision, f.Scale, f.Name});
  }
  rs->Close();
  // Needs the database still open. The result is checked after Close, so a failure here leaves no
  // open file behind.
  auto key = PrimaryKeyOf(**db, table);
  (void)(*db)->Close();
  if (!key) return key.status().Within(std::string(table) + " tablosunun dizinleri okunamadı");
  out.primaryKey = std::move(*key);
  return out;
}

// The first field is written as the primary key and each field as TEXT, whatever the table's own
// key and types are.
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

// One field on each line, under its MySQL name. The window puts this text in Text10, from which
// Command3 builds a new table.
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

}  // namespace tezgah::mysql
