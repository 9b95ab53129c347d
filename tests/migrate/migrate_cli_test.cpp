// `tezgah migrate` on the command line: what it refuses, with which status,
// and that a failed run leaves the output file as it was and nothing beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/access_engine.h"
#include "engine/jet/jet_database.h"
#include "migrate/migration_fixtures.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

// Runs the migrate command and judges it by its exit status, its output and error text, and the
// files it leaves. The fixture gives each test a fresh folder holding one database with two empty
// tables; a test that needs rows adds them and closes the database before the command opens it.
// Status 2 stands for a wrong command line, 1 for a run that failed, 0 for success. The listing of
// the folder afterwards shows any file that should not be there. The last test uses shared sample
// databases instead of the fixture.
class MigrateCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("migrate-cli");
    mdb_ = dir_ / "kayitlar.mdb";
    AccessEngine engine;
    ASSERT_TRUE(engine.CreateDatabase(mdb_, GeneralLocale, dbopt::Version40).ok);
    Status st;
    auto db = tezgah::test::OrNull(engine.OpenDatabase(mdb_), &st);
    ASSERT_TRUE(st.ok) << st.message;
    // Olcum has the DOUBLE column that can be given a NaN, Kisi a text column with a length. Both
    // stay empty, hence the "0 kayıt" in the plans below.
    ASSERT_TRUE(db->Execute("CREATE TABLE Olcum (No LONG PRIMARY KEY, Deger DOUBLE)").ok);
    ASSERT_TRUE(db->Execute("CREATE TABLE Kisi (Ad TEXT(20))").ok);
    // Closed before any command opens the same file.
    ASSERT_TRUE(db->Close().ok);
  }
  std::vector<std::string> Beside() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted and expected lists must be
    // alphabetical.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_, mdb_;
};

TEST_F(MigrateCli, WrongCommandLinesEndWithStatusTwo) {
  // Single quotes keep the path one argument on the command line.
  const std::string file = "'" + mdb_.string() + "'";
  // The database exists and is readable in each case, so status 2 can come only from the options.
  // The message is a fragment looked for in the error text: "postgres", for one, is refused by
  // name because the target is called "postgresql".
  const struct {
    std::string args, message;
  } cases[] = {
      {"migrate " + file + " --script x.sql", "--to"},
      {"migrate " + file + " --to postgres --script x.sql", "postgres"},
      {"migrate " + file + " --to mysql", "--script DOSYA, --load, --verify ya da --dry-run verilmeli"},
      {"migrate " + file + " --to mysql --verify --user root", "--verify için --user ve --database verilmeli"},
      {"migrate " + file + " --to mysql --verify --user u --database d --script x.sql", "birlikte verilemez"},
      {"migrate " + file + " --to mysql --load --user root", "--load için --user ve --database verilmeli"},
      {"migrate " + file + " --to mysql --load --user u --database d --script x.sql", "birlikte verilemez"},
      {"migrate " + file + " --to postgresql --load --database d", "--load için --user ve --database verilmeli"},
      {"migrate " + file + " --to postgresql --verify --user u", "--verify için --user ve --database verilmeli"},
      {"migrate " + file + " --to postgresql --verify --user u --database d --load", "birlikte verilemez"},
      {"migrate " + file + " --to sqlite", "--out DOSYA, --script DOSYA, --verify ya da --dry-run verilmeli"},
      {"migrate " + file + " --to sqlite --verify", "--verify için --out DOSYA verilmeli"},
      {"migrate " + file + " --to sqlite --verify --out a.sqlite --script x.sql", "--script ile --verify birlikte verilemez"},
      {"migrate " + file + " --to sqlite --load --user u --database d", "SQLite dosyası --out DOSYA ile yazılır"},
      {"migrate " + file + " --to sqlite --out a.sqlite --script x.sql", "--script ile --out birlikte verilemez"},
      {"migrate " + file + " --to mysql --out a.sqlite", "--out yalnız --to sqlite ile verilir"},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(Tezgah(c.args));
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
}

TEST_F(MigrateCli, FailuresEndWithStatusOneAndLeaveTheOutputAsItWas) {
  {
    // The rows go in through JetDatabase, which takes the NaN as a double and not as SQL text.
    auto db = jet::JetDatabase::Open(mdb_, true);
    // A row that can be written comes first, so the run fails at record 2, which the message has
    // to name.
    db->insertRow("Olcum", {std::int64_t{1}, 2.5});
    db->insertRow("Olcum", {std::int64_t{2}, std::numeric_limits<double>::quiet_NaN()});
    db->close();
  }
  const fs::path out = dir_ / "eski.sql";
  std::ofstream(out) << "önceki içerik";
  // The three cases fail at different points: the database is missing, a named table is missing, a
  // value cannot be written. The old output must survive each of them.
  const struct {
    std::string args, message;
  } cases[] = {
      {"migrate '" + (dir_ / "yok.mdb").string() + "' --to mysql --script '" + out.string() + "'", "yok.mdb"},
      {"migrate '" + mdb_.string() + "' --to mysql --tables Kisi,Yok --script '" + out.string() + "'",
       "'Yok' adında bir kullanıcı tablosu yok"},
      {"migrate '" + mdb_.string() + "' --to mysql --script '" + out.string() + "'",
       "'Olcum' tablosunun 2. kaydının 'Deger' sütunu MariaDB/MySQL'e yazılamıyor"},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(Tezgah(c.args));
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(ReadFileBytes(out), "önceki içerik") << c.args;
    // Exactly the two files from before: no half-written script or temporary file, and the missing
    // yok.mdb has not been created by trying to open it.
    EXPECT_EQ(Beside(), (std::vector<std::string>{"eski.sql", "kayitlar.mdb"})) << c.args;
  }
}

TEST_F(MigrateCli, TablesAndDryRunShowThePlanWithoutWriting) {
  const struct {
    std::string to, plan;
  } cases[] = {
      {"mysql", "Tablo `Kisi`: 0 kayıt\n  `Ad` VARCHAR(20)\n"},
      {"postgresql", "Tablo \"Kisi\": 0 kayıt\n  \"Ad\" varchar(20)\n"},
      {"sqlite", "Tablo \"Kisi\": 0 kayıt\n  \"Ad\" VARCHAR(20)\n"},
  };
  for (const auto& c : cases) {
    // "kisi" finds the table Kisi, so --tables ignores case, and the plan shows the stored
    // spelling. The whole output is compared, so Olcum must not appear.
    const auto r = RunCommand(Tezgah("migrate '" + mdb_.string() + "' --to " + c.to + " --dry-run --tables kisi"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.plan);
  }
  EXPECT_EQ(Beside(), (std::vector<std::string>{"kayitlar.mdb"}));
}

// The plan shows each target's own words for an index: MariaDB's keys of
// the table, the indexes PostgreSQL and SQLite create.
TEST_F(MigrateCli, TheDryRunShowsEachTargetsOwnIndexWords) {
  const fs::path file = dir_ / "dizin.mdb";
  // The constraint has the same name as its column, so in `Ad` (`Ad`) the first is the index and
  // the second the column.
  ASSERT_TRUE(MakeAccessFile(file, {"CREATE TABLE Yer (No LONG PRIMARY KEY, Ad TEXT(20), CONSTRAINT Ad UNIQUE (Ad))"}));
  const struct {
    std::string to, indexes;
  } cases[] = {
      {"mysql", "  PRIMARY KEY (`No`)\n  UNIQUE KEY `Ad` (`Ad`)\n"},
      {"postgresql", "  PRIMARY KEY (\"No\")\n  UNIQUE INDEX \"Ad\" (\"Ad\")\n"},
      {"sqlite", "  PRIMARY KEY (\"No\")\n  UNIQUE INDEX \"Ad\" (\"Ad\")\n"},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(Tezgah("migrate '" + file.string() + "' --to " + c.to + " --dry-run"));
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the end is compared: the index lines close the table's plan, after its columns.
    EXPECT_TRUE(r.out.ends_with(c.indexes)) << c.to << ": " << r.out;
  }
}

// The PostgreSQL and SQLite scripts refuse a value as the MySQL one does,
// and leave nothing behind.
TEST_F(MigrateCli, EveryTargetsScriptLeavesNothingWhenAValueIsRefused) {
  {
    auto db = jet::JetDatabase::Open(mdb_, true);
    // The NaN sits in the first record this time, so the message says "1.".
    db->insertRow("Olcum", {std::int64_t{1}, std::numeric_limits<double>::quiet_NaN()});
    db->close();
  }
  // PostgreSQL is left out of the loop because its double type has a NaN; it is run below and must
  // succeed.
  for (const char* to : {"mysql", "sqlite"}) {
    const auto r = RunCommand(Tezgah("migrate '" + mdb_.string() + "' --to " + to + " --script '" +
                                     (dir_ / "x.sql").string() + "'"));
    EXPECT_EQ(r.status, 1) << to;
    EXPECT_NE(r.err.find("'Olcum' tablosunun 1. kaydının 'Deger' sütunu"), std::string::npos) << to << ": " << r.err;
    // No x.sql existed before, so the refused run must not leave even an empty or partial one.
    EXPECT_EQ(Beside(), (std::vector<std::string>{"kayitlar.mdb"})) << to;
  }
  // PostgreSQL keeps a NaN.
  const auto r = RunCommand(Tezgah("migrate '" + mdb_.string() + "' --to postgresql --script '" +
                                   (dir_ / "x.sql").string() + "'"));
  EXPECT_EQ(r.status, 0) << r.err;
  // Tab-separated fields and a closing "\." line are the text form of PostgreSQL's COPY. The row
  // "1", NaN stands directly before the end mark, so it is the table's last and was not dropped.
  EXPECT_NE(ReadFileBytes(dir_ / "x.sql").find("\n1\tNaN\n\\.\n"), std::string::npos);
}

// What stays behind is listed: a linked table, a relationship Access does
// not enforce, a default that is an expression; an attachment column
// becomes a table of its files; plain defaults move; and the columns come in the order Access shows
// them, which here is not the order they are stored in.
TEST(MigrateCorpus, ThePlanSaysWhatStaysBehindAndKeepsTheDisplayOrder) {
  TEZGAH_NEED_DATA("mdb/accdb/V2007");
  const fs::path root = SharedTestData() / "mdb/accdb/V2007";
  // A file is listed once for each fragment looked for, so a failure points at one statement. The
  // fragments of several lines also fix the order: LogPath, KiddeArkivPath and BackEnd must follow
  // one another directly.
  const struct {
    std::string file, expected;
  } cases[] = {
      {"linkerTestV2007.accdb", "Taşınmıyor: 'Table2' bağlı bir tablo: kayıtları başka bir veri tabanında\n"},
      {"linkerTestV2007.accdb", "Taşınmıyor: 'Table1Table2' ilişkisi: Access onu zorlamıyor (bilgi tutarlılığı kapalı)\n"},
      {"complexDataTestV2007.accdb",
       "Tablo `Table1_attach-data`: 3 kayıt\n  `attach-data` INT NOT NULL\n  `FileName` VARCHAR(255)\n"
       "  `FileType` VARCHAR(255)\n  `FileData` LONGBLOB\n"},
      {"odbcLinkerTestV2007.accdb", "  `LogPath` VARCHAR(255)\n  `KiddeArkivPath` VARCHAR(255)\n  `BackEnd` BOOLEAN NOT NULL DEFAULT 0\n"},
      {"testV2007.accdb", "  `C` TINYINT UNSIGNED DEFAULT 0\n"},
      {"testV2007.accdb", "Taşınmıyor: 'Table4' tablosunun 'data' sütununun varsayılan değeri bir ifade (GenGUID())\n"},
  };
  for (const auto& c : cases) {
    const auto r = RunCommand(Tezgah("migrate '" + (root / c.file).string() + "' --to mysql --dry-run"));
    // Things that stay behind are reported in the plan and do not make the run fail.
    EXPECT_EQ(r.status, 0) << c.file << ": " << r.err;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.file << ":\n" << r.out;
  }
}

}  // namespace
}  // namespace tezgah::test
