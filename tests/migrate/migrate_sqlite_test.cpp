// The whole-database move into an SQLite file: written directly by
// `tezgah migrate --to sqlite --out` and by a script the sqlite3 shell
// runs, read back by the sqlite3 shell and held against what our engine
// reads from the Access file, column by column and storage class by
// storage class; mdb-export finds as many rows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "migrate/migration_fixtures.h"
#include "migrate/migration_job.h"
#include "migrate/sqlite_target.h"
#include "migrate/sqlite_verifier.h"
#include "migrate/sqlite_writer.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;
using jet::ColumnType;
using migrate::ColumnPlan;

std::string Name(const std::string& name) { return "\"" + name + "\""; }

// The storage class every value of a column has.
std::string StorageClass(const ColumnPlan& c) {
  switch (c.type) {
    case ColumnType::Boolean:
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::BigInt: return "integer";
    case ColumnType::Single:
    case ColumnType::Double: return "real";
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Currency:
    case ColumnType::Numeric:
    case ColumnType::DateTime:
    case ColumnType::DateTimeExtended:
    case ColumnType::Guid: return "text";
    default: return "blob";  // bytes, and the bytes of a type Access does not document
  }
}

// What the shell is asked for a column: a text without tabs or line breaks.
std::string ShellExpression(const ColumnPlan& c) {
  const std::string n = Name(c.name);
  std::string e;
  if (StorageClass(c) == "blob") return "iif(" + n + " IS NULL, 'NULL', hex(" + n + "))";
  switch (c.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::DateTimeExtended: e = "hex(" + n + ")"; break;  // an extended date keeps its seven decimals
    case ColumnType::DateTime:
      e = "CAST(julianday(date(" + n + ")) - julianday('1899-12-30') AS INTEGER) || ' ' || (strftime('%s', " + n +
          ") - strftime('%s', date(" + n + ")))";
      break;
    case ColumnType::Single:
    case ColumnType::Double: e = "quote(" + n + ")"; break;  // every bit of the double
    default: e = n;
  }
  return "iif(" + n + " IS NULL, 'NULL', " + e + ")";
}

std::string FromShell(const ColumnPlan& c, const std::string& text) {
  if (text != "NULL" && c.type == ColumnType::Double) {
    const double d = std::strtod(text.c_str(), nullptr);
    return Shortest(d == 0 ? 0.0 : d);  // SQLite keeps no negative zero
  }
  return FromServerText(c, text);
}

std::string FromAccessValue(const ColumnPlan& c, const jet::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v); s && c.type == ColumnType::DateTimeExtended) return Hex(*s);
  if (const auto* d = std::get_if<double>(&v); d && *d == 0) return "0";
  return FromAccess(c, v);
}

class MigrateSqlite : public ::testing::Test {
 protected:
  void SetUp() override {
    TEZGAH_NEED_OR(ProgramMissing("sqlite3"), "Debian paketi sqlite3");
    dir_ = FreshTempDir("migrate-sqlite");
  }

  // The sqlite3 shell on `file`: fields split by tabs, Null as NULL, stopping at the first error.
  CommandResult Shell(const fs::path& file, const std::string& statements) const {
    const fs::path input = dir_ / "sorgu.sql";
    std::ofstream(input, std::ios::binary) << statements;
    return RunCommand("sqlite3 -batch -bail -separator \"$(printf '\\t')\" -nullvalue NULL " + Quote(file.string()) +
                      " < " + Quote(input.string()));
  }
  std::string One(const fs::path& file, const std::string& query) const {
    auto r = Shell(file, query);
    EXPECT_EQ(r.status, 0) << query << ": " << r.err;
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }
  // `migrate --to sqlite --out` into a new file; its output.
  CommandResult WriteFile(const fs::path& mdb, const fs::path& out, const std::string& extra = "") const {
    return RunCommand(Tezgah("migrate " + Quote(mdb.string()) + " --to sqlite --out " + Quote(out.string()) + " " + extra));
  }
  // The file made by the script the command writes, run by the shell.
  fs::path ByScript(const fs::path& mdb, const std::string& name) const {
    const fs::path script = dir_ / (name + ".sql"), out = dir_ / (name + ".sqlite");
    const auto written = RunCommand(Tezgah("migrate " + Quote(mdb.string()) + " --to sqlite --script " + Quote(script.string())));
    EXPECT_EQ(written.status, 0) << mdb << ": " << written.err;
    const auto loaded = RunCommand("sqlite3 -batch " + Quote(out.string()) + " < " + Quote(script.string()));
    EXPECT_EQ(loaded.status, 0) << mdb << ": " << loaded.err << loaded.out;
    return out;
  }

  // Every column of every planned table, values and storage classes.
  void ExpectSameTables(Database& db, const migrate::MigrationPlan& plan, const fs::path& file,
                        const std::string& what) const {
    for (const auto& table : plan.tables) {
      const auto source = ReadSourceColumns(db, table, FromAccessValue, what);
      if (!source) return;
      EXPECT_EQ(One(file, "SELECT COUNT(*) FROM " + Name(table.name) + ";"), std::to_string(source->rows))
          << what << " " << table.name;
      if (table.columns.empty() || source->rows == 0) continue;
      std::string select, classes;
      for (const auto& c : table.columns) {
        select += (select.empty() ? "" : ", ") + ShellExpression(c);
        classes += (classes.empty() ? "" : ", ") + std::string("coalesce(group_concat(DISTINCT typeof(") + Name(c.name) +
                   ")), '')";
      }
      const auto r = Shell(file, "SELECT " + select + " FROM " + Name(table.name) + ";");
      ASSERT_EQ(r.status, 0) << what << " " << table.name << ": " << r.err;
      std::vector<std::vector<std::string>> target(table.columns.size());
      std::istringstream lines(r.out);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
          std::getline(fields, field, '\t');
          target[i].push_back(FromShell(table.columns[i], field));
        }
      }
      std::istringstream stored(One(file, "SELECT " + classes + " FROM " + Name(table.name) + ";"));
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        ExpectSameValues(target[i], source->values[i], what + " " + table.name + "." + table.columns[i].name);
        std::string kinds;
        std::getline(stored, kinds, '\t');
        std::istringstream each(kinds);
        for (std::string kind; std::getline(each, kind, ',');)
          EXPECT_TRUE(kind == "null" || kind == StorageClass(table.columns[i]))
              << what << " " << table.name << "." << table.columns[i].name << " holds " << kinds;
      }
    }
  }

  fs::path dir_;
};

TEST_F(MigrateSqlite, EveryReadableFileOfTheCorpusArrivesWholeAsAFileAndByScript) {
  TEZGAH_NEED_DATA("mdb");
  const bool haveMdbExport = ProgramMissing("mdb-export").empty();
  const auto refusal = [&](const fs::path& file) {
    const auto r = WriteFile(file, dir_ / "refused.sqlite");
    EXPECT_FALSE(fs::exists(dir_ / "refused.sqlite")) << file;
    return r;
  };
  std::size_t n = 0;
  const std::size_t moved = ForEachCorpusFile(refusal, [&](const fs::path& file, Database& db, const migrate::MigrationPlan& plan) {
    const std::string name = "dosya" + std::to_string(++n);
    const fs::path out = dir_ / (name + "-out.sqlite");
    const auto r = WriteFile(file, out);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err << r.out;
    EXPECT_NE(r.out.find("Tablo\tAccess\tDosya\tSonuç\n"), std::string::npos) << file << r.out;
    EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << file << r.out;
    ExpectSameTables(db, plan, out, "file " + file.filename().string());
    ExpectSameTables(db, plan, ByScript(file, name), "script " + file.filename().string());
    if (haveMdbExport)
      for (const auto& t : plan.tables)
        if (!t.valuesOf)  // a multi-valued column's values: no table of mdbtools' list
          EXPECT_EQ(std::to_string(MdbExportRows(file, t.name)), One(out, "SELECT COUNT(*) FROM " + Name(t.name) + ";"))
              << file << " " << t.name;
  });
  EXPECT_GT(moved, 50u);
}

// Every awkward value, the NUL byte too, arrives as it is: texts as TEXT,
// Currency and Decimal as texts with every digit of their scale, bytes as
// BLOBs (the empty one not Null), floats as the doubles they widen to.
class MigrateSqliteAwkward : public MigrateSqlite, public ::testing::WithParamInterface<bool> {};

TEST_P(MigrateSqliteAwkward, ValuesArriveExactly) {
  const fs::path mdb = dir_ / "zor.mdb";
  const AwkwardTable awkward;
  ASSERT_TRUE(awkward.Write(mdb));
  fs::path file = dir_ / "zor.sqlite";
  if (GetParam()) {
    const auto r = WriteFile(mdb, file);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << r.out;
  } else {
    file = ByScript(mdb, "zor-betik");
  }
  const std::string t = Name(AwkwardTable::kName);
  for (std::size_t i = 0; i < awkward.texts.size(); ++i) {
    const std::string& text = awkward.texts[i];
    const std::string expected = text == "\x01" ? "null\tnull\tnull\tnull" : "text\t" + Hex(text) + "\ttext\t" + Hex(text);
    EXPECT_EQ(One(file, "SELECT typeof(Metin), iif(Metin IS NULL, 'null', hex(Metin)), typeof(Notlar), "
                        "iif(Notlar IS NULL, 'null', hex(Notlar)) FROM " + t + " WHERE No = " + std::to_string(i) + ";"),
              expected)
        << "text case " << i;
  }
  const fs::path bytes = dir_ / "megabyte";
  std::ofstream(bytes, std::ios::binary) << awkward.megabyte;
  std::string megabyteHex = One(file, "SELECT hex(Ikili) FROM " + t + " WHERE No = 101;");
  EXPECT_EQ(megabyteHex, Hex(awkward.megabyte));
  const std::string query = "SELECT Para, typeof(Para), Tarih, typeof(Ikili), length(Ikili), hex(Kisa), Ondalik, "
                            "quote(Cift), quote(Tek) FROM " + t;
  const struct {
    int no;
    std::string expected;
  } rows[] = {
      {100, "-922337203685477.5808\ttext\t1899-12-30 00:00:00\tblob\t0\t00275CFF\t-999999999999999999.9999999999\t0.1\t"
            "1.00000001490116119384e-01"},
      {101, "922337203685477.5807\ttext\t1753-01-01 00:00:00\tblob\t1048576\t\t0.0000000001\t1.0e+300\t"
            "3.40282346638528859772e+38"},
      {102, "-0.0001\ttext\t1899-12-29 06:00:00\tnull\tNULL\t\tNULL\t0.0\t1.40129846432481707093e-45"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(One(file, query + " WHERE No = " + std::to_string(r.no) + ";"), r.expected) << "row " << r.no;
}

INSTANTIATE_TEST_SUITE_P(FileAndScript, MigrateSqliteAwkward, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Script"; });

TEST_F(MigrateSqlite, RelationshipsAreEnforcedWhereTheConnectionAsks) {
  TEZGAH_NEED_DATA("mdb/access/V2003/indexTestV2003.mdb");
  const fs::path mdb = SharedTestData() / "mdb/access/V2003/indexTestV2003.mdb";
  ASSERT_EQ(WriteFile(mdb, dir_ / "dosya.sqlite").status, 0);
  for (const fs::path& file : {dir_ / "dosya.sqlite", ByScript(mdb, "betik")}) {
    const std::string on = "PRAGMA foreign_keys = ON;\n";
    // Table1.otherfk1 -> Table2.id (cascading deletes), Table1.otherfk2 -> Table3.id (cascading updates).
    EXPECT_NE(Shell(file, on + "INSERT INTO Table1 (id, otherfk1, otherfk2) VALUES (99, 77, 10);").status, 0) << file;
    EXPECT_NE(Shell(file, on + "INSERT INTO Table1 (id, otherfk1, otherfk2) VALUES (99, 0, 77);").status, 0) << file;
    EXPECT_EQ(Shell(file, on + "INSERT INTO Table1 (id, otherfk1, otherfk2) VALUES (99, 0, 10);").status, 0) << file;
    EXPECT_EQ(Shell(file, on + "DELETE FROM Table2 WHERE id = 1;").status, 0) << file;
    EXPECT_EQ(One(file, "SELECT COUNT(*) FROM Table1 WHERE otherfk1 = 1;"), "0") << file;
    EXPECT_EQ(Shell(file, on + "UPDATE Table3 SET id = 30 WHERE id = 13;").status, 0) << file;
    EXPECT_EQ(One(file, "SELECT id FROM Table1 WHERE otherfk2 = 30;"), "3") << file;
    EXPECT_NE(Shell(file, on + "DELETE FROM Table3 WHERE id = 10;").status, 0) << file;
    EXPECT_EQ(One(file, "PRAGMA foreign_key_check;"), "") << file;
  }
}

TEST_F(MigrateSqlite, MultiValuedColumnsBecomeTablesOfTheirValues) {
  for (const char* name : {"mdb/accdb/V2007/complexDataTestV2007.accdb", "mdb/accdb/V2010/complexDataTestV2010.accdb"}) {
    TEZGAH_NEED_DATA(name);
    const fs::path file = dir_ / "cok.sqlite";
    fs::remove(file);
    ASSERT_EQ(WriteFile(SharedTestData() / name, file).status, 0) << name;
    EXPECT_EQ(One(file, "SELECT t.id || ':' || coalesce((SELECT group_concat(Value, '; ') FROM (SELECT Value FROM "
                        "\"Table1_multi-value-data\" v WHERE v.\"multi-value-data\" = t.\"multi-value-data\" ORDER BY "
                        "Value)), '') FROM Table1 t ORDER BY t.id;"),
              "row1:\nrow2:value1; value4\nrow3:value1; value2; value3; value4\nrow4:")
        << name;
    const std::string on = "PRAGMA foreign_keys = ON;\n";
    EXPECT_NE(Shell(file, on + "INSERT INTO \"Table1_multi-value-data\" VALUES (987654, 'yetim');").status, 0) << name;
    ASSERT_EQ(Shell(file, on + "DELETE FROM Table1 WHERE id = 'row3';").status, 0) << name;
    EXPECT_EQ(One(file, "SELECT COUNT(*) FROM \"Table1_multi-value-data\";"), "2") << name;
  }
}

// An attachment column becomes a table of its files tied to the row; the
// bytes are the file's own, as mdb-reader unwraps them, in the file and by script.
TEST_F(MigrateSqlite, AttachmentsArriveAsMdbReaderUnwrapsThem) {
  TEZGAH_NEED(MdbReaderMissing());
  std::size_t n = 0;
  for (const char* name : kAttachmentFiles) {
    TEZGAH_NEED_DATA(name);
    const fs::path mdb = SharedTestData() / name;
    const auto expected = AttachmentsByMdbReader(mdb);
    ASSERT_EQ(expected.size(), 3u) << name;
    const std::string stem = "ekler" + std::to_string(++n);
    const fs::path written = dir_ / (stem + "-out.sqlite");
    const auto r = WriteFile(mdb, written);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    for (const fs::path& file : {written, ByScript(mdb, stem)})
      EXPECT_EQ(SortedLines(One(file, "SELECT t.id, a.FileName, a.FileType, hex(a.FileData) FROM Table1 t "
                                      "JOIN \"Table1_attach-data\" a USING (\"attach-data\");")),
                expected)
          << name << " " << file;
  }
}

// The AutoNumber key is the rowid and goes on past the highest row; two
// indexes of one Access name get names of their own.
TEST_F(MigrateSqlite, CountersGoOnAndIndexNamesStayApart) {
  const fs::path mdb = dir_ / "sayac.mdb";
  ASSERT_TRUE(MakeAccessFile(mdb, {"CREATE TABLE Kisi (No COUNTER PRIMARY KEY, Ad TEXT(20), CONSTRAINT Ad UNIQUE (Ad))",
                                   "CREATE TABLE Yer (Ad TEXT(20), CONSTRAINT Ad UNIQUE (Ad))",
                                   "INSERT INTO Kisi (Ad) VALUES ('a')", "INSERT INTO Kisi (Ad) VALUES ('b')",
                                   "INSERT INTO Kisi (No, Ad) VALUES (9, 'c')", "INSERT INTO Yer (Ad) VALUES ('x')"}));
  ASSERT_EQ(WriteFile(mdb, dir_ / "dosya.sqlite").status, 0);
  for (const fs::path& file : {dir_ / "dosya.sqlite", ByScript(mdb, "betik")}) {
    EXPECT_EQ(One(file, "INSERT INTO Kisi (Ad) VALUES ('d'); SELECT No, rowid FROM Kisi WHERE Ad = 'd';"), "10\t10") << file;
    EXPECT_EQ(One(file, "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_schema WHERE type = 'index' "
                        "AND sql IS NOT NULL ORDER BY name);"),
              "Kisi_Ad,Yer_Ad")
        << file;
    EXPECT_NE(Shell(file, "INSERT INTO Yer VALUES ('x');").status, 0) << file;
  }
}

// An existing file is refused unless --replace, and a failed run leaves it
// as it was with nothing beside it; --replace puts the new file in its
// place only once it is complete.
TEST_F(MigrateSqlite, AnExistingFileIsReplacedOnlyWhenAskedAndOnlyWhole) {
  const fs::path mdb = dir_ / "kucuk.mdb";
  ASSERT_TRUE(MakeAccessFile(mdb, {"CREATE TABLE Olcum (No LONG PRIMARY KEY, Deger DOUBLE)"}));
  const fs::path out = dir_ / "hedef.sqlite";
  std::ofstream(out) << "önceki içerik";
  auto beside = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  auto r = WriteFile(mdb, out);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("hedef.sqlite zaten var; hiçbir şey değiştirilmedi (--replace ile yerine konur)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFileBytes(out), "önceki içerik");
  // The window has no option to name: its refusal names its box.
  migrate::MigrationRequest request;
  request.to = migrate::MigrationTargetKind::Sqlite;
  request.file = mdb;
  request.sqliteFile = out;
  request.askedInWindow = true;
  EXPECT_EQ(migrate::RunMigration(request).done.status().message,
            out.string() + " zaten var; hiçbir şey değiştirilmedi (\"Aynı adlı dosyanın yerine koy\" seçilirse yerine konur)");
  EXPECT_EQ(ReadFileBytes(out), "önceki içerik");
  {
    auto db = jet::JetDatabase::Open(mdb, true);
    db->insertRow("Olcum", {std::int64_t{1}, 2.5});
    db->insertRow("Olcum", {std::int64_t{2}, std::numeric_limits<double>::quiet_NaN()});
    db->close();
  }
  r = WriteFile(mdb, out, "--replace");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("'Olcum' tablosunun 2. kaydının 'Deger' sütunu SQLite'a yazılamıyor: NaN"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFileBytes(out), "önceki içerik");
  EXPECT_EQ(beside(), (std::vector<std::string>{"hedef.sqlite", "kucuk.mdb"}));
  ASSERT_TRUE(MakeAccessFile(dir_ / "iyi.mdb", {"CREATE TABLE Olcum (No LONG PRIMARY KEY, Deger DOUBLE)",
                                                "INSERT INTO Olcum (No, Deger) VALUES (1, 2.5)"}));
  r = WriteFile(dir_ / "iyi.mdb", out, "--replace");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Olcum\t1 kayıt\nTablo\tAccess\tDosya\tSonuç\nOlcum\t1\t1\taynı\n");
  EXPECT_EQ(One(out, "SELECT No, Deger FROM Olcum;"), "1\t2.5");
}

// The verification reads what the file holds: a changed value, a value
// of another storage class, a lost row are each seen in their columns.
TEST_F(MigrateSqlite, VerificationSeesWhatChangedInTheFile) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  const fs::path mdb = SharedTestData() / "mdb/access/V2003/testV2003.mdb";
  const fs::path file = dir_ / "dogrula.sqlite";
  ASSERT_EQ(WriteFile(mdb, file, "--tables Table1").status, 0);
  auto [db, plan, refused] = Plan(mdb, {"Table1"});
  ASSERT_TRUE(db) << refused.message;
  const migrate::SqliteTarget target(plan);
  const struct {
    std::string change;
    std::vector<std::string> columns;
    std::uint64_t rows;
  } cases[] = {
      {"", {}, 2},
      {"UPDATE Table1 SET B = B || ' ' WHERE A = 'a'", {"B"}, 2},
      {"UPDATE Table1 SET H = CAST(H AS REAL) WHERE A = 'a'", {"B", "H"}, 2},  // 0.0000 as a number: not what it was
      {"UPDATE Table1 SET F = F + 1e-9 WHERE A = 'a'", {"B", "F", "H"}, 2},
      {"DELETE FROM Table1 WHERE A = 'a'", {"A", "B", "C", "D", "E", "F", "G", "H", "I"}, 1},
  };
  for (const auto& c : cases) {
    if (!c.change.empty()) ASSERT_EQ(Shell(file, c.change + ";").status, 0) << c.change;
    auto checks = migrate::VerifySqlite(*db, plan, target, file);
    ASSERT_TRUE(checks.ok()) << checks.status().message;
    ASSERT_EQ(checks->size(), 1u);
    EXPECT_EQ(checks->front().targetRows, c.rows) << c.change;
    EXPECT_EQ(checks->front().differingColumns, c.columns) << c.change;
  }
}

// A file the sqlite3 shell made from the script is verified afterwards,
// with the same table and exit status as after a write; a value changed
// in the file is seen, and a file that is not there is said.
TEST_F(MigrateSqlite, AFileTheShellMadeFromTheScriptIsVerifiedAfterwards) {
  TEZGAH_NEED_DATA("mdb/access/V2003/indexTestV2003.mdb");
  const fs::path mdb = SharedTestData() / "mdb/access/V2003/indexTestV2003.mdb";
  const fs::path file = ByScript(mdb, "betik");
  auto verify = [&](const fs::path& out) {
    return RunCommand(Tezgah("migrate " + Quote(mdb.string()) + " --to sqlite --verify --out " + Quote(out.string())));
  };
  const auto same = verify(file);
  EXPECT_EQ(same.status, 0) << same.err << same.out;
  EXPECT_EQ(same.out.find("kayıt\n"), std::string::npos) << "nothing is moved: " << same.out;
  EXPECT_NE(same.out.find("Table1\t4\t4\taynı\n"), std::string::npos) << same.out;
  ASSERT_EQ(Shell(file, "UPDATE Table1 SET data = 'baz14' WHERE id = 3;").status, 0);
  const auto changed = verify(file);
  EXPECT_EQ(changed.status, 1) << changed.out;
  EXPECT_NE(changed.out.find("Table1\t4\t4\tFARKLI (sütunlar: data)\n"), std::string::npos) << changed.out;
  EXPECT_NE(changed.err.find("Doğrulama: 1 tablo SQLite dosyasında Access dosyasındaki gibi değil"), std::string::npos)
      << changed.err;
  const auto absent = verify(dir_ / "yok.sqlite");
  EXPECT_EQ(absent.status, 1);
  EXPECT_NE(absent.err.find("yok.sqlite SQLite dosyası açılamadı"), std::string::npos) << absent.err;
  EXPECT_FALSE(fs::exists(dir_ / "yok.sqlite"));
}

// A cancel (the window's button answers the progress call with false)
// stops the write at once and says so.
TEST_F(MigrateSqlite, ACancelledWriteStops) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  auto [db, plan, refused] = Plan(SharedTestData() / "mdb/access/V2003/testV2003.mdb");
  ASSERT_TRUE(db) << refused.message;
  migrate::ScriptOptions options;
  std::vector<std::string> seen;
  options.progress = [&](const std::string& table, std::uint64_t) {
    seen.push_back(table);
    return false;
  };
  std::vector<std::uint64_t> rows;
  const Status st = migrate::WriteSqliteFile(*db, plan, migrate::SqliteTarget(plan), dir_ / "iptal.sqlite", options, &rows);
  EXPECT_TRUE(st.Is(ErrorKind::Refused)) << st.message;
  EXPECT_EQ(st.message, "Taşıma iptal edildi");
  EXPECT_EQ(seen, (std::vector<std::string>{"Table1"}));
}

}  // namespace
}  // namespace tezgah::test
