// The whole-database migration against the real thing: scripts written by
// `tezgah migrate` load into a private MariaDB server, and what the server
// gives back is what our engine reads from the Access file, column by
// column; mdb-export finds as many rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "migrate/migration_fixtures.h"
#include "migrate/migration_plan.h"
#include "migrate/mysql_connection.h"
#include "migrate/mysql_loader.h"
#include "migrate/mysql_target.h"
#include "migrate/mysql_verifier.h"
#include "migrate/script_writer.h"
#include "mysql/mariadb_server.h"
#include "engine/access_engine.h"
#include "engine/jet/jet_database.h"
#include "engine/locale_format.h"
#include "base/text_file.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;
using jet::ColumnType;
using migrate::ColumnPlan;

// What the server is asked for a column: a text that cannot hold a tab or
// a line break, so that the batch output splits cleanly.
std::string ServerExpression(const ColumnPlan& c) {
  const std::string n = "`" + c.name + "`";
  switch (c.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Binary:
    case ColumnType::OLE: return "HEX(" + n + ")";
    case ColumnType::DateTime: return "CONCAT(DATEDIFF(" + n + ",'1899-12-30'),' ',TIME_TO_SEC(" + n + "))";
    case ColumnType::DateTimeExtended: return "DATE_FORMAT(" + n + ",'%Y-%m-%d %H:%i:%s.%f')";
    case ColumnType::Single: return "CAST(" + n + " AS DOUBLE)";  // a FLOAT shows only 6 digits
    default: return n;
  }
}

class MigrateMariaDb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    missing_ = MariaDbServer::Missing();
    if (!missing_.empty()) return;
    server_ = new MariaDbServer;
    startError_ = server_->Start();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    TEZGAH_NEED(missing_);
    ASSERT_TRUE(startError_.empty()) << startError_;
    dir_ = FreshTempDir("migrate-mariadb");
  }

  static CommandResult Sql(const std::string& database, const std::string& statements) {
    const fs::path file = fs::temp_directory_path() / ("tezgah-migrate-" + std::to_string(::getpid()) + ".sql");
    std::ofstream(file, std::ios::binary) << statements;
    return RunCommand(server_->Client("utf8mb4", database) + " < '" + file.string() + "'");
  }
  // The private server's root over its socket, into `database`.
  static migrate::ServerLogin Login(const std::string& database) {
    migrate::ServerLogin login;
    login.host = server_->Socket();
    login.user = "root";
    login.database = database;
    return login;
  }
  static std::string NewDatabase() {
    static int next = 0;
    const std::string name = "hedef" + std::to_string(++next);
    const auto made = Sql("", "CREATE DATABASE `" + name + "`;");
    EXPECT_EQ(made.status, 0) << made.err;
    return name;
  }
  // Writes the script with the command line and loads it into a new database.
  std::string MigrateByScript(const fs::path& mdb, const std::string& extra = "") {
    const fs::path script = dir_ / "betik.sql";
    const auto written = RunCommand(Tezgah("migrate " + Quote(mdb.string()) + " --to mysql --script " +
                                           Quote(script.string()) + " " + extra));
    EXPECT_EQ(written.status, 0) << mdb << ": " << written.err;
    const std::string database = NewDatabase();
    const auto loaded = RunCommand(server_->Client("utf8mb4", database) + " < " + Quote(script.string()));
    EXPECT_EQ(loaded.status, 0) << mdb << ": " << loaded.err;
    return database;
  }

  // `migrate --load` into a new database over the server's socket.
  static CommandResult LoadCommand(const fs::path& mdb, const std::string& database, const std::string& extra = "") {
    return RunCommand("TEZGAH_DB_PASSWORD= " + Tezgah("migrate " + Quote(mdb.string()) + " --to mysql --load --host " +
                                                      Quote(server_->Socket()) + " --user root --database " +
                                                      Quote(database) + " " + extra));
  }

  // Every column of every planned table: the server's values against the
  // engine's, as sorted lists (row order is the server's business).
  static void ExpectSameTables(Database& db, const migrate::MigrationPlan& plan, const std::string& database,
                               const std::string& what) {
    for (const auto& table : plan.tables) {
      const auto source = ReadSourceColumns(db, table, FromAccess, what);
      if (!source) return;
      const auto count = Sql(database, "SELECT COUNT(*) FROM `" + table.name + "`;");
      ASSERT_EQ(count.status, 0) << what << " " << table.name << ": " << count.err;
      EXPECT_EQ(std::stoul(count.out), source->rows) << what << " " << table.name;
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnPlan& c = table.columns[i];
        if (!migrate::MysqlTarget{}.ColumnDefinition(table, c)) continue;  // a type the server has not: listed as not moved
        const auto r = Sql(database, "SELECT " + ServerExpression(c) + " FROM `" + table.name + "`;");
        ASSERT_EQ(r.status, 0) << what << " " << table.name << "." << c.name << ": " << r.err;
        std::vector<std::string> target;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) target.push_back(FromServerText(c, line));
        ExpectSameValues(target, source->values[i], what + " " + table.name + "." + c.name);
      }
    }
  }

  static std::string One(const std::string& database, const std::string& query) {
    auto r = Sql(database, query);
    EXPECT_EQ(r.status, 0) << query << ": " << r.err;
    while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

  static inline MariaDbServer* server_ = nullptr;
  static inline std::string missing_, startError_;
  fs::path dir_;
};

// A file our engine refuses (an encrypted .accdb) is refused by the command too.
CommandResult DryRun(const fs::path& file) {
  return RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to mysql --dry-run"));
}

TEST_F(MigrateMariaDb, EveryReadableFileOfTheCorpusArrivesWhole) {
  TEZGAH_NEED_DATA("mdb");
  const bool haveMdbExport = ProgramMissing("mdb-export").empty();
  const std::size_t moved = ForEachCorpusFile(DryRun, [&](const fs::path& file, Database& db, const migrate::MigrationPlan& plan) {
    const std::string database = MigrateByScript(file);
    ExpectSameTables(db, plan, database, file.filename().string());
    if (haveMdbExport)
      for (const auto& t : plan.tables)
        if (!t.valuesOf)  // a multi-valued column's values: no table of mdbtools' list
          EXPECT_EQ(std::to_string(MdbExportRows(file, t.name)), One(database, "SELECT COUNT(*) FROM `" + t.name + "`;"))
              << file << " " << t.name;
  });
  EXPECT_GT(moved, 50u);
}

TEST_F(MigrateMariaDb, EveryReadableFileLoadsDirectlyAndVerifies) {
  TEZGAH_NEED_DATA("mdb");
  ForEachCorpusFile(DryRun, [&](const fs::path& file, Database& db, const migrate::MigrationPlan& plan) {
    const std::string database = NewDatabase();
    const auto r = LoadCommand(file, database);
    EXPECT_EQ(r.status, 0) << file << ": " << r.err << r.out;
    EXPECT_NE(r.out.find("Tablo\tAccess\tSunucu\tSonuç\n"), std::string::npos) << file << r.out;
    EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << file << r.out;
    ExpectSameTables(db, plan, database, "load " + file.filename().string());
  });
}

// What the server does not let in stops the load, names the table and the
// row, and takes away the tables the load made; a table that is there
// already is refused unless --replace.
TEST_F(MigrateMariaDb, DirectLoadRefusalsLeaveTheDatabaseAsItWas) {
  const fs::path file = dir_ / "kucuk.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {
                             "CREATE TABLE Ilk (No LONG PRIMARY KEY)",
                             "CREATE TABLE Ikinci (Ad TEXT(10))",
                             "INSERT INTO Ilk (No) VALUES (1)"}));
  const std::string database = NewDatabase();
  // A user who may create tables but not fill them.
  ASSERT_EQ(Sql("", "CREATE USER 'kurucu'@'%' IDENTIFIED BY 'k'; GRANT CREATE, DROP, SELECT ON `" + database +
                        "`.* TO 'kurucu'@'%';").status, 0);
  auto r = RunCommand("TEZGAH_DB_PASSWORD=k " + Tezgah("migrate " + Quote(file.string()) +
                                                       " --to mysql --load --host 127.0.0.1 --port " +
                                                       std::to_string(server_->Port()) + " --user kurucu --database " +
                                                       database));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find("'Ilk' tablosunun kayıtlarını sunucu kabul etmedi: INSERT command denied"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("oluşturulan tablolar kaldırıldı"), std::string::npos) << r.err;
  EXPECT_EQ(One(database, "SHOW TABLES;"), "");

  ASSERT_EQ(Sql(database, "CREATE TABLE Ilk (x INT); INSERT INTO Ilk VALUES (7);").status, 0);
  r = LoadCommand(file, database);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Veri tabanında aynı adlı tablo var: 'Ilk'; hiçbir şey değiştirilmedi"), std::string::npos)
      << r.err;
  EXPECT_EQ(One(database, "SHOW TABLES;"), "Ilk");
  EXPECT_EQ(One(database, "SELECT x FROM Ilk;"), "7");
  r = LoadCommand(file, database, "--tables Ilk --replace");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Ilk\t1 kayıt\nTablo\tAccess\tSunucu\tSonuç\nIlk\t1\t1\taynı\n");
  EXPECT_EQ(One(database, "SELECT No FROM Ilk;"), "1");
}

// A server that takes no local files gets the rows as INSERTs.
TEST_F(MigrateMariaDb, DirectLoadFallsBackToInsertsWithoutLocalFiles) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/testV2003.mdb";
  ASSERT_EQ(Sql("", "SET GLOBAL local_infile = 0;").status, 0);
  const std::string database = NewDatabase();
  const auto r = LoadCommand(file, database);
  ASSERT_EQ(Sql("", "SET GLOBAL local_infile = 1;").status, 0);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << r.out;
  const auto [db, plan, refused] = Plan(file);
  ASSERT_TRUE(db) << refused.message;
  ExpectSameTables(*db, plan, database, "inserts");
  // Access's plain defaults are the server's.
  ASSERT_EQ(Sql(database, "INSERT INTO Table1 (A) VALUES ('yeni');").status, 0);
  EXPECT_EQ(One(database, "SELECT C, D, E, F, H, I, G FROM Table1 WHERE A = 'yeni';"), "0\t0\t0\t0\t0.0000\t0\tNULL");
}

// A cancel (the window's button answers the progress call with false)
// drops what the load created.
TEST_F(MigrateMariaDb, ACancelledLoadDropsWhatItCreated) {
  TEZGAH_NEED_DATA("mdb/access/V2003/overflowTestV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/overflowTestV2003.mdb";
  const auto [db, plan, refused] = Plan(file);
  ASSERT_TRUE(db) << refused.message;
  const std::string database = NewDatabase();
  auto server = migrate::MysqlConnection::Open(Login(database));
  ASSERT_TRUE(server.ok()) << server.status().message;
  for (bool bulk : {true, false}) {
    migrate::LoadOptions options;
    options.bulk = bulk;
    options.statements.progress = [](const std::string&, std::uint64_t) { return false; };
    const Status st = migrate::LoadMigration(*db, plan, migrate::MysqlTarget{}, **server, options, nullptr);
    EXPECT_TRUE(st.Is(ErrorKind::Refused)) << st.message;
    EXPECT_EQ(st.message, "Taşıma iptal edildi; oluşturulan tablolar kaldırıldı") << bulk;
    EXPECT_EQ(One(database, "SHOW TABLES;"), "") << bulk;
  }
}

TEST_F(MigrateMariaDb, DirectLoadLogsInOnlyWithTheRightPassword) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/testV2003.mdb";
  const std::string database = NewDatabase();
  ASSERT_EQ(Sql("", "CREATE USER 'tasiyici'@'%' IDENTIFIED BY 'gizli şifre'; GRANT ALL ON `" + database +
                        "`.* TO 'tasiyici'@'%';").status, 0);
  const fs::path passwordFile = dir_ / "sifre";
  std::ofstream(passwordFile) << "gizli şifre\n";
  const fs::path wrongFile = dir_ / "yanlis";
  std::ofstream(wrongFile) << "yanlış\n";
  const std::string tcp = "--host 127.0.0.1 --port " + std::to_string(server_->Port()) + " --user tasiyici ";
  const std::string load = Tezgah("migrate " + Quote(file.string()) + " --to mysql --load " + tcp);
  const struct {
    std::string command;
    int status;
    std::string message;
  } cases[] = {
      {load + "--database " + database + " --password-file " + Quote(wrongFile.string()), 1,
       "'tasiyici' kullanıcısının girişi kabul edilmedi"},
      {"TEZGAH_DB_PASSWORD='gizli şifre' " + load + "--database yok_boyle", 1, "veri tabanına erişim izni yok"},
      {"TEZGAH_DB_PASSWORD=x " + Tezgah("migrate " + Quote(file.string()) + " --to mysql --load --host 127.0.0.1 --port " +
                                        std::to_string(FreeLoopbackPort()) + " --user u --database d"),
       1, "sunucusu ile bağlantı kurulamadı"},
      {"TEZGAH_DB_PASSWORD='gizli şifre' " + load + "--database " + database + " --no-verify --tables Table1", 0, ""},
      {load + "--database " + database + " --password-file " + Quote(passwordFile.string()) + " --tables Table2", 0,
       ""},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(c.command);
    EXPECT_EQ(r.status, c.status) << c.command << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.command << ": " << r.err;
  }
  EXPECT_EQ(One(database, "SELECT COUNT(*) FROM Table1;"), "2");
}

// The verification reads what the server holds: a changed value, a lost
// row, a changed float are each seen in their own table and column.
TEST_F(MigrateMariaDb, VerificationSeesWhatChangedOnTheServer) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/testV2003.mdb";
  const std::string database = NewDatabase();
  ASSERT_EQ(LoadCommand(file, database, "--tables Table1").status, 0);
  const auto [db, plan, refused] = Plan(file, {"Table1"});
  ASSERT_TRUE(db) << refused.message;
  auto server = migrate::MysqlConnection::Open(Login(database));
  ASSERT_TRUE(server.ok()) << server.status().message;
  const struct {
    std::string change;
    std::vector<std::string> columns;
    std::uint64_t rows;
  } cases[] = {
      {"", {}, 2},
      {"UPDATE Table1 SET B = CONCAT(B, ' ') LIMIT 1", {"B"}, 2},
      {"UPDATE Table1 SET F = F + 1e-9 LIMIT 1", {"B", "F"}, 2},
      {"UPDATE Table1 SET H = H + 0.0001 LIMIT 1", {"B", "F", "H"}, 2},
      {"DELETE FROM Table1 LIMIT 1", {"A", "B", "C", "D", "E", "F", "G", "H", "I"}, 1},
  };
  for (const auto& c : cases) {
    if (!c.change.empty()) ASSERT_TRUE((*server)->Execute(c.change).ok) << (*server)->LastError();
    auto checks = migrate::VerifyMigration(*db, plan, migrate::MysqlTarget{}, **server);
    ASSERT_TRUE(checks.ok()) << checks.status().message;
    ASSERT_EQ(checks->size(), 1u);
    EXPECT_EQ(checks->front().targetRows, c.rows) << c.change;
    EXPECT_EQ(checks->front().differingColumns, c.columns) << c.change;
  }
}

// A large table is read back over several connections at once, its columns
// shared out among them: a change in any share is still seen.
TEST_F(MigrateMariaDb, VerificationOverSeveralConnectionsSeesEveryChange) {
  const fs::path file = dir_ / "buyuk.mdb";
  constexpr std::int64_t kRows = 25000;
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE Buyuk (No LONG PRIMARY KEY, Ad TEXT(40), Para CURRENCY, "
                                    "Tarih DATE, Sayi SHORT, Cift DOUBLE)"}));
  {
    auto db = jet::JetDatabase::Open(file, true);
    for (std::int64_t i = 0; i < kRows; ++i)
      db->insertRow("Buyuk", {i, "Ad " + std::to_string(i), jet::Currency{i * 12345}, jet::DateTime{30000.0 + i % 5000},
                              std::int64_t(i % 300), i * 0.25});
    db->close();
  }
  const std::string database = NewDatabase();
  const auto loaded = LoadCommand(file, database);
  ASSERT_EQ(loaded.status, 0) << loaded.err << loaded.out;
  const auto [db, plan, refused] = Plan(file);
  ASSERT_TRUE(db) << refused.message;
  auto server = migrate::MysqlConnection::Open(Login(database));
  ASSERT_TRUE(server.ok()) << server.status().message;
  const struct {
    std::string change;
    std::vector<std::string> columns;
    std::uint64_t rows;
  } cases[] = {
      {"", {}, kRows},
      {"UPDATE Buyuk SET Ad = 'Ad x' WHERE No = 24000", {"Ad"}, kRows},
      {"UPDATE Buyuk SET Para = Para + 0.0001 WHERE No = 3", {"Ad", "Para"}, kRows},
      {"UPDATE Buyuk SET Tarih = Tarih + INTERVAL 1 SECOND WHERE No = 12000", {"Ad", "Para", "Tarih"}, kRows},
      {"UPDATE Buyuk SET Cift = Cift + 1e-9 WHERE No = 7", {"Ad", "Para", "Tarih", "Cift"}, kRows},
      {"UPDATE Buyuk SET Sayi = 301 WHERE No = 0", {"Ad", "Para", "Tarih", "Sayi", "Cift"}, kRows},
      {"DELETE FROM Buyuk WHERE No = 5", {"No", "Ad", "Para", "Tarih", "Sayi", "Cift"}, kRows - 1},
  };
  for (const auto& c : cases) {
    if (!c.change.empty()) {
      ASSERT_TRUE((*server)->Execute(c.change).ok) << (*server)->LastError();
    }
    auto checks = migrate::VerifyMigration(*db, plan, migrate::MysqlTarget{}, **server);
    ASSERT_TRUE(checks.ok()) << checks.status().message;
    ASSERT_EQ(checks->size(), 1u);
    EXPECT_EQ(checks->front().targetRows, c.rows) << c.change;
    EXPECT_EQ(checks->front().differingColumns, c.columns) << c.change;
  }
}

// A table our engine writes with every value another exporter gets wrong.
class MigrateAwkward : public MigrateMariaDb, public ::testing::WithParamInterface<bool> {};

TEST_P(MigrateAwkward, ValuesArriveExactly) {
  const fs::path file = dir_ / "zor.mdb";
  const AwkwardTable awkward;
  ASSERT_TRUE(awkward.Write(file));
  const auto& texts = awkward.texts;
  const auto& megabyte = awkward.megabyte;
  std::string database;
  if (GetParam()) {
    database = NewDatabase();
    const auto r = LoadCommand(file, database);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("FARKLI"), std::string::npos) << r.out;
  } else {
    database = MigrateByScript(file);
  }
  const std::string t = "`Değerler 'x`";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string expected = texts[i] == "\x01" ? "NULL\tNULL" : Hex(texts[i]) + "\t" + Hex(texts[i]);
    EXPECT_EQ(One(database, "SELECT HEX(Metin), HEX(Notlar) FROM " + t + " WHERE No = " + std::to_string(i) + ";"),
              expected)
        << "text case " << i;
  }
  struct Row {
    int no;
    std::string expected;
  };
  const std::string query = "SELECT Para, Tarih, HEX(Kisa), Ondalik, Cift, CAST(Tek AS DOUBLE), LENGTH(Ikili), MD5(Ikili) FROM " + t;
  const std::string md5 = RunCommand("printf '' | md5sum").out.substr(0, 32);
  // Floats read back as the doubles they widen to: 0.1f, the largest float, the smallest.
  // The server shows a negative zero as 0.
  const Row rows[] = {
      {100, "-922337203685477.5808\t1899-12-30 00:00:00\t00275CFF\t-999999999999999999.9999999999\t0.1\t0.10000000149011612\t0\t" + md5},
      {101, "922337203685477.5807\t1753-01-01 00:00:00\tNULL\t0.0000000001\t1e300\t3.4028234663852886e38\t1048576\t"},
      {102, "-0.0001\t1899-12-29 06:00:00\tNULL\tNULL\t0\t1.401298464324817e-45\tNULL\tNULL"},
  };
  for (const Row& r : rows) {
    std::string got = One(database, query + " WHERE No = " + std::to_string(r.no) + ";");
    if (r.no == 101) got = got.substr(0, got.rfind('\t') + 1);  // the megabyte's digest below
    EXPECT_EQ(got, r.expected) << "row " << r.no;
  }
  const fs::path bytes = dir_ / "megabyte";
  std::ofstream(bytes, std::ios::binary) << megabyte;
  EXPECT_EQ(One(database, "SELECT MD5(Ikili) FROM " + t + " WHERE No = 101;"),
            RunCommand("md5sum " + Quote(bytes.string())).out.substr(0, 32));
}

INSTANTIATE_TEST_SUITE_P(ScriptAndLoad, MigrateAwkward, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DirectLoad" : "Script"; });

// --normalise-names: the converter's rule for every name, unique.
TEST_F(MigrateMariaDb, NormalisedNamesCarryTheSameRows) {
  const fs::path file = dir_ / "adlar.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {
                             "CREATE TABLE [Müşteri Listesi] ([Ad Soyad] TEXT(20), [ad-soyad] LONG, [Şehir] TEXT(9), "
                             "CONSTRAINT [İlk Anahtar] UNIQUE ([Ad Soyad]))",
                             "INSERT INTO [Müşteri Listesi] ([Ad Soyad], [ad-soyad], [Şehir]) VALUES ('Ayşe', 1, 'İzmir')"}));
  const auto plan = RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to mysql --dry-run --normalise-names"));
  EXPECT_EQ(plan.out, "Tablo `MUSTERI_LISTESI`: 1 kayıt\n  `AD_SOYAD` VARCHAR(20)\n  `AD_SOYAD_2` INT\n"
                      "  `SEHIR` VARCHAR(9)\n  UNIQUE KEY `ILK_ANAHTAR` (`AD_SOYAD`)\n");
  const std::string database = MigrateByScript(file, "--normalise-names");
  EXPECT_EQ(One(database, "SELECT AD_SOYAD, AD_SOYAD_2, SEHIR FROM MUSTERI_LISTESI;"), "Ayşe\t1\tİzmir");
  auto [db, normalised, refused] = Plan(file);
  ASSERT_TRUE(db) << refused.message;
  migrate::NormaliseNames(normalised);
  ExpectSameTables(*db, normalised, database, "normalised");
}

// A multi-valued column becomes a table of its values tied to the row by
// the key the row holds: the values per row are those `mdb rows` shows,
// an orphan value is refused, and a row's values go with it.
TEST_F(MigrateMariaDb, MultiValuedColumnsBecomeTablesOfTheirValues) {
  for (const char* name : {"mdb/accdb/V2007/complexDataTestV2007.accdb", "mdb/accdb/V2010/complexDataTestV2010.accdb"}) {
    TEZGAH_NEED_DATA(name);
    const fs::path file = SharedTestData() / name;
    std::map<std::string, std::string> expected;  // id -> its values, sorted, "; " between
    std::istringstream rows(RunCommand(Tezgah("mdb rows " + Quote(file.string()) + " Table1")).out);
    std::string line;
    std::getline(rows, line);  // the names
    while (std::getline(rows, line)) {
      std::vector<std::string> cells;
      std::istringstream split(line);
      for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
      cells.resize(5);
      std::vector<std::string> values;
      for (std::size_t at = 0, end; at < cells[4].size(); at = end + 2) {
        end = cells[4].find("; ", at);
        if (end == std::string::npos) end = cells[4].size();
        values.push_back(cells[4].substr(at, end - at));
      }
      std::sort(values.begin(), values.end());
      std::string joined;
      for (const auto& v : values) joined += (joined.empty() ? "" : "; ") + v;
      expected[cells[0]] = joined;
    }
    ASSERT_EQ(expected.size(), 4u) << name;
    const std::string database = NewDatabase();
    const auto r = LoadCommand(file, database);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream got(One(database, "SELECT t.id, COALESCE(GROUP_CONCAT(v.Value ORDER BY v.Value SEPARATOR '; '), '') "
                                         "FROM Table1 t LEFT JOIN `Table1_multi-value-data` v USING (`multi-value-data`) "
                                         "GROUP BY t.id;"));
    std::map<std::string, std::string> server;
    while (std::getline(got, line)) server[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
    EXPECT_EQ(server, expected) << name;
    EXPECT_NE(Sql(database, "INSERT INTO `Table1_multi-value-data` VALUES (987654, 'yetim');").status, 0) << name;
    ASSERT_EQ(Sql(database, "DELETE FROM Table1 WHERE id = 'row3';").status, 0) << name;
    EXPECT_EQ(One(database, "SELECT COUNT(*) FROM `Table1_multi-value-data`;"), "2") << name;
  }
}

// An attachment column becomes a table of its files (the row's key, the
// name, the type, the bytes), tied to the row by a foreign key; the bytes
// are the file's own, as mdb-reader unwraps them, by script and by load.
// A memo's version history becomes a table of its earlier texts and dates.
TEST_F(MigrateMariaDb, AttachmentsAndVersionHistoryBecomeTablesOfTheirOwn) {
  TEZGAH_NEED(MdbReaderMissing());
  for (const char* name : kAttachmentFiles) {
    TEZGAH_NEED_DATA(name);
    const fs::path file = SharedTestData() / name;
    const auto expected = AttachmentsByMdbReader(file);
    ASSERT_EQ(expected.size(), 3u) << name;
    const std::string loaded = NewDatabase();
    const auto r = LoadCommand(file, loaded);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.out.find("ek dosyalar"), std::string::npos) << r.out;
    for (const std::string& database : {loaded, MigrateByScript(file)}) {
      EXPECT_EQ(SortedLines(One(database, "SELECT t.id, a.FileName, a.FileType, HEX(a.FileData) FROM Table1 t "
                                          "JOIN `Table1_attach-data` a USING (`attach-data`);")),
                expected)
          << name << " " << database;
      EXPECT_NE(Sql(database, "INSERT INTO `Table1_attach-data` VALUES (987654, 'yetim.txt', 'txt', 'x');").status, 0);
      // Every earlier text of the memo, as the engine's hidden table holds them.
      EXPECT_EQ(One(database, "SELECT COUNT(*) FROM `Table1_VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880` h "
                              "JOIN Table1 t USING (`VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880`) "
                              "WHERE h.`append-memo-data` LIKE CONCAT(t.id, '%');"),
                "5")
          << name;
    }
  }
}

TEST_F(MigrateMariaDb, RelationshipsAreEnforcedAfterTheData) {
  TEZGAH_NEED_DATA("mdb/access/V2003/indexTestV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/indexTestV2003.mdb";
  const std::string database = MigrateByScript(file);
  // Table1.otherfk1 -> Table2.id (cascading deletes), Table1.otherfk2 -> Table3.id (cascading updates).
  EXPECT_NE(Sql(database, "INSERT INTO Table1 (id, otherfk1, otherfk2) VALUES (99, 77, 10);").status, 0);
  EXPECT_NE(Sql(database, "INSERT INTO Table1 (id, otherfk1, otherfk2) VALUES (99, 0, 77);").status, 0);
  EXPECT_EQ(Sql(database, "INSERT INTO Table1 (id, otherfk1, otherfk2) VALUES (99, 0, 10);").status, 0);
  EXPECT_EQ(Sql(database, "DELETE FROM Table2 WHERE id = 1;").status, 0);
  EXPECT_EQ(One(database, "SELECT COUNT(*) FROM Table1 WHERE otherfk1 = 1;"), "0");
  EXPECT_EQ(Sql(database, "UPDATE Table3 SET id = 30 WHERE id = 13;").status, 0);
  EXPECT_EQ(One(database, "SELECT id FROM Table1 WHERE otherfk2 = 30;"), "3");
  // Deletes do not cascade where Access does not cascade them.
  EXPECT_NE(Sql(database, "DELETE FROM Table3 WHERE id = 10;").status, 0);
}

// A relationship over two columns is one foreign key over both, in order.
TEST_F(MigrateMariaDb, ARelationshipOverTwoColumnsIsOneForeignKey) {
  const fs::path file = dir_ / "iki.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {
                             "CREATE TABLE Ana (A LONG, B TEXT(10), CONSTRAINT PrimaryKey PRIMARY KEY (A, B))",
                             "CREATE TABLE Cocuk (No LONG PRIMARY KEY, X TEXT(10), Y LONG)",
                             "INSERT INTO Ana (A, B) VALUES (1, 'bir')",
                             "INSERT INTO Cocuk (No, X, Y) VALUES (1, 'bir', 1)"}));
  auto [db, plan, refused] = Plan(file);
  ASSERT_TRUE(db) << refused.message;
  // Access would keep this in MSysRelationships; the engine writes none, so it is added here.
  plan.relationships.push_back({"CocukAna", "Cocuk", "Ana", {"Y", "X"}, {"A", "B"}, false, false, false});
  std::string script;
  ASSERT_TRUE(migrate::WriteMigrationScript(*db, plan, migrate::MysqlTarget{}, [&](std::string_view s) {
                script += s;
                return Status::Ok();
              }).ok);
  const std::string database = NewDatabase();
  const auto loaded = Sql(database, script);
  ASSERT_EQ(loaded.status, 0) << loaded.err << script;
  EXPECT_EQ(One(database, "SELECT GROUP_CONCAT(COLUMN_NAME, '>', REFERENCED_COLUMN_NAME ORDER BY ORDINAL_POSITION) "
                          "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = '" + database +
                          "' AND CONSTRAINT_NAME = 'CocukAna';"),
            "Y>A,X>B");
  EXPECT_NE(Sql(database, "INSERT INTO Cocuk (No, X, Y) VALUES (2, 'iki', 1);").status, 0);
  EXPECT_EQ(Sql(database, "INSERT INTO Cocuk (No, X, Y) VALUES (2, NULL, 1);").status, 0);  // MATCH SIMPLE
}

}  // namespace
}  // namespace tezgah::test

namespace tezgah::test {
namespace {

// A script made with --replace drops the tables it makes (the referring
// ones first) and loads again over itself; a database loaded from a
// script is verified after the fact, and a change on the server is seen.
TEST_F(MigrateMariaDb, AReplacingScriptLoadsTwiceAndIsVerifiedAfterwards) {
  TEZGAH_NEED_DATA("mdb/access/V2003/indexTestV2003.mdb");
  const fs::path file = SharedTestData() / "mdb/access/V2003/indexTestV2003.mdb";
  const fs::path plain = dir_ / "duz.sql", replacing = dir_ / "yerine.sql";
  for (const auto& [script, extra] : {std::pair{plain, ""}, std::pair{replacing, " --replace"}}) {
    const auto r = RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to mysql --script " +
                                     Quote(script.string()) + extra));
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const std::string database = NewDatabase();
  auto load = [&](const fs::path& script) {
    return RunCommand(server_->Client("utf8mb4", database) + " < " + Quote(script.string()));
  };
  ASSERT_EQ(load(plain).status, 0);
  EXPECT_NE(load(plain).status, 0) << "a plain script does not load over its own tables";
  for (int twice = 0; twice < 2; ++twice) {
    const auto again = load(replacing);
    ASSERT_EQ(again.status, 0) << again.err;
  }
  // Table1 refers to Table2 and Table3: it is dropped before them.
  std::string script;
  ASSERT_TRUE(ReadBytesFile(replacing, script).ok);
  const auto drop1 = script.find("DROP TABLE IF EXISTS `Table1`;"), drop2 = script.find("DROP TABLE IF EXISTS `Table2`;");
  ASSERT_NE(drop1, std::string::npos);
  ASSERT_NE(drop2, std::string::npos);
  EXPECT_LT(drop1, drop2);

  auto verify = [&] {
    return RunCommand("TEZGAH_DB_PASSWORD= " + Tezgah("migrate " + Quote(file.string()) + " --to mysql --verify --host " +
                                                      Quote(server_->Socket()) + " --user root --database " + database));
  };
  const auto same = verify();
  EXPECT_EQ(same.status, 0) << same.err << same.out;
  EXPECT_EQ(same.out.find("kayıt\n"), std::string::npos) << "nothing is moved: " << same.out;
  EXPECT_NE(same.out.find("Table1\t"), std::string::npos) << same.out;
  EXPECT_EQ(same.out.find("FARKLI"), std::string::npos) << same.out;
  ASSERT_EQ(Sql(database, "DELETE FROM Table1 WHERE id = 3;").status, 0);
  const auto changed = verify();
  EXPECT_EQ(changed.status, 1) << changed.out;
  EXPECT_NE(changed.out.find("Table1\t"), std::string::npos);
  EXPECT_NE(changed.out.find("FARKLI"), std::string::npos) << changed.out;
  EXPECT_NE(changed.err.find("Doğrulama: 1 tablo"), std::string::npos) << changed.err;
}

// A row longer alone than the server takes in one statement (17 MiB over
// the usual 16): the bulk load takes it whole; sent as INSERTs, the load
// stops naming the table and the row and leaves nothing behind; the script
// route writes the script but says which row a usual server refuses.
TEST_F(MigrateMariaDb, ARowOverThePacketLimitIsNamed) {
  const fs::path file = dir_ / "buyuk.mdb";
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE Belge (No LONG PRIMARY KEY, Icerik LONGBINARY)"}));
  {
    auto db = jet::JetDatabase::Open(file, true);
    for (std::int64_t no : {1, 2, 3})
      db->insertRow("Belge", {no, jet::Bytes(no == 2 ? (17 << 20) : 10, static_cast<std::uint8_t>('a' + no))});
    db->close();
  }
  const fs::path script = dir_ / "buyuk.sql";
  const auto written = RunCommand(Tezgah("migrate " + Quote(file.string()) + " --to mysql --script " + Quote(script.string())));
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.out.find("Uyarı: 'Belge' tablosunun 2. kaydı tek başına"), std::string::npos) << written.out;
  EXPECT_TRUE(fs::exists(script));

  const std::string bulk = NewDatabase();
  const auto whole = LoadCommand(file, bulk);
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(One(bulk, "SELECT LENGTH(Icerik) FROM Belge WHERE No = 2;"), std::to_string(17 << 20));

  ASSERT_EQ(Sql("", "SET GLOBAL local_infile = 0;").status, 0);
  const std::string inserts = NewDatabase();
  const auto loaded = LoadCommand(file, inserts);
  ASSERT_EQ(Sql("", "SET GLOBAL local_infile = 1;").status, 0);
  EXPECT_EQ(loaded.status, 1) << loaded.out;
  EXPECT_NE(loaded.err.find("'Belge' tablosunun 2. kaydı tek başına"), std::string::npos) << loaded.err;
  EXPECT_NE(loaded.err.find("max_allowed_packet"), std::string::npos) << loaded.err;
  EXPECT_EQ(One(inserts, "SHOW TABLES;"), "");
}

}  // namespace
}  // namespace tezgah::test
