// Reading an Access 2007+ (.accdb) table against reading the same rows from
// a Jet 4 (.mdb) file. The engine writes no .accdb file, so the large table
// is written as .mdb and converted: ACE 12 keeps Jet 4's page layout, and
// only the header's signature and version byte differ. A table of the
// shared corpus is measured too, against an .mdb copy of its rows.
// Usage: accdb_read_bench [ROWS] [CORPUS.accdb TABLE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "median_time.h"
#include "engine/access_engine.h"
#include "engine/locale_format.h"

using namespace tezgah;
namespace fs = std::filesystem;

namespace {

// Reads every row of `table` through a recordset of an open database,
// with every value as text.
bool ReadRows(Database& db, const std::string& table, long& rows) {
  auto opened = db.OpenRecordset(table);
  if (!opened) return std::fprintf(stderr, "%s\n", opened.status().message.c_str()), false;
  std::unique_ptr<Recordset> rs = std::move(*opened);
  rows = 0;
  std::size_t chars = 0;
  for (; !rs->IsEOF(); rs->MoveNext(), ++rows)
    for (const auto& f : rs->Fields()) chars += f.Value.size();
  rs->Close();
  return rows == 0 || chars > 0;
}

// The same with opening and closing the file.
bool ReadAll(const fs::path& file, const std::string& table, long& rows) {
  auto db = AccessEngine().OpenDatabase(file);
  if (!db) return std::fprintf(stderr, "%s\n", db.status().message.c_str()), false;
  return ReadRows(**db, table, rows) && (*db)->Close().ok;
}

bool Fail(const Status& st) { return std::fprintf(stderr, "%s\n", st.message.c_str()), false; }

// A Jet 4 table of `rows` rows of text, numbers, dates and memos.
bool WriteJet4(const fs::path& file, int rows) {
  AccessEngine engine;
  if (Status st = engine.CreateDatabase(file, GeneralLocale, dbopt::Version40); !st) return Fail(st);
  auto opened = engine.OpenDatabase(file);
  if (!opened) return Fail(opened.status());
  std::unique_ptr<Database> db = std::move(*opened);
  Status st;
  if (st = db->Execute("CREATE TABLE X(ADSOYAD TEXT(50), SEHIR TEXT(50), YAS SHORT, NO LONG, MAAS CURRENCY, "
                       "ORAN DOUBLE, GIRIS DATE, NOTLAR MEMO)");
      !st)
    return Fail(st);
  db->BeginTrans();
  const char* names[] = {"AHMET YILMAZ", "AYŞE KAYA", "MEHMET DEMİR", "FATMA ŞAHİN", "ALİ ÇELİK", "ZEYNEP ÖZTÜRK"};
  for (int i = 0; i < rows; ++i) {
    char sql[400];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO X VALUES ('%s %d','ŞEHİR %d','%d','%d','%d.%02d','%d.5','%d/%d/%d','not %d: %s')", names[i % 6],
                  i, i % 81, 18 + i % 60, i, 1000 + i % 9000, i % 100, i % 1000, 1 + i % 12, 1 + i % 28, 1990 + i % 30, i,
                  names[(i + 1) % 6]);
    if (st = db->Execute(sql); !st) return Fail(st);
  }
  if (st = db->CommitTrans(); !st) return Fail(st);
  return db->Close().ok;
}

// The same file under the ACE 12 (Access 2007) header.
bool ConvertToAce(const fs::path& mdb, const fs::path& accdb) {
  fs::copy_file(mdb, accdb, fs::copy_options::overwrite_existing);
  std::fstream f(accdb, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(4);
  f.write("Standard ACE DB", 15);
  f.seekp(0x14);
  f.put(2);
  return static_cast<bool>(f);
}

// An .mdb holding the rows of an .accdb table: its script through the
// engine's own reading, replayed as INSERT statements, would need the
// converter; the table is instead copied value by value as text.
bool CopyTable(const fs::path& accdb, const std::string& table, const fs::path& mdb) {
  auto from = AccessEngine().OpenDatabase(accdb);
  if (!from) return Fail(from.status());
  auto opened = (*from)->OpenRecordset(table);
  if (!opened) return Fail(opened.status());
  std::unique_ptr<Recordset> rs = std::move(*opened);
  std::string create = "CREATE TABLE [" + table + "] (";
  const auto& fields = rs->Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const int t = fields[i].Type;
    const std::string type = t == dao::Long ? "LONG" : t == dao::Memo ? "MEMO" : t == dao::Double ? "DOUBLE"
                             : t == dao::Date ? "DATE" : "TEXT(255)";
    create += (i ? ", [" : "[") + fields[i].Name + "] " + type;
  }
  AccessEngine engine;
  if (Status made = engine.CreateDatabase(mdb, GeneralLocale, dbopt::Version40); !made) return Fail(made);
  auto madeTo = engine.OpenDatabase(mdb);
  if (!madeTo) return Fail(madeTo.status());
  std::unique_ptr<Database> to = std::move(*madeTo);
  Status st;
  if (!(st = to->Execute(create + ")"))) return Fail(st);
  to->BeginTrans();
  for (; !rs->IsEOF(); rs->MoveNext()) {
    std::string insert = "INSERT INTO [" + table + "] VALUES (";
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string v;
      for (char c : rs->Fields()[i].Value) v += c == '\'' ? std::string("''") : std::string(1, c);
      insert += (i ? "," : "") + (rs->Fields()[i].IsNull ? std::string("NULL") : "'" + v + "'");
    }
    if (st = to->Execute(insert + ")"); !st) return Fail(st);
  }
  return to->CommitTrans().ok && to->Close().ok;
}

// Opening, reading and closing; then the reading alone, in a database
// opened once (the files' catalogues differ in size: Access 2007 keeps more
// system tables than the engine's Jet 4 file has).
void Compare(const char* what, const fs::path& mdb, const fs::path& accdb, const std::string& table, int runs) {
  long rowsMdb = 0, rowsAccdb = 0;
  const double jet4 = MedianMilliseconds(runs, [&] { return ReadAll(mdb, table, rowsMdb); });
  const double ace = MedianMilliseconds(runs, [&] { return ReadAll(accdb, table, rowsAccdb); });
  std::printf("%s, open+read+close: %ld rows; .mdb (Jet 4) %.3f ms, .accdb %.3f ms; ratio %.3f (target <= 1.2)\n", what,
              rowsAccdb, jet4, ace, ace / jet4);
  auto dbMdb = AccessEngine().OpenDatabase(mdb);
  auto dbAccdb = AccessEngine().OpenDatabase(accdb);
  if (!dbMdb || !dbAccdb)
    return (void)std::fprintf(stderr, "%s\n", (dbMdb ? dbAccdb : dbMdb).status().message.c_str());
  const double jet4Rows = MedianMilliseconds(runs, [&] { return ReadRows(**dbMdb, table, rowsMdb); });
  const double aceRows = MedianMilliseconds(runs, [&] { return ReadRows(**dbAccdb, table, rowsAccdb); });
  std::printf("%s, read only: .mdb (Jet 4) %.3f ms, .accdb %.3f ms; ratio %.3f (target <= 1.2)\n", what, jet4Rows, aceRows,
              aceRows / jet4Rows);
}

}  // namespace

int main(int argc, char** argv) {
  SetProgramLocale(Locale::English());
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path dir = fs::temp_directory_path() / "tezgah-accdb-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path mdb = dir / "x.mdb", accdb = dir / "x.accdb";
  if (!WriteJet4(mdb, rows) || !ConvertToAce(mdb, accdb)) return 1;
  Compare("converted table (median of 7)", mdb, accdb, "X", 7);
  if (argc > 3) {
    const fs::path copy = dir / "corpus.mdb";
    if (!CopyTable(argv[2], argv[3], copy)) return 1;
    Compare("corpus table (median of 201)", copy, argv[2], argv[3], 201);
  }
  fs::remove_all(dir);
  return 0;
}
