// tezgah mysql ...: each command prints what the window writes, in
// Windows-1254 unless --utf8, and fails with a message and a non-zero
// status where the window would refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mysql/mysql_test_files.h"
#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;


// Runs the built program through the shell, the way a user would, and checks what comes back: exit
// status, standard output and error text, and the files left on disk. Each test gets a fresh
// folder holding fabrika.mdb, made by the program's own sample command, and turler.mdb, made by a
// test helper. Run enters that folder first, so the relative names in the commands and the paths
// built from dir_ meet the same files. Conversions are compared byte for byte with what the
// printing commands show, and refusals are checked for leaving nothing behind.
class MysqlCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("mysql-cli");
    // These are fatal checks: if a database cannot be made, the test body does not run at all, so
    // its failures would not hide the real cause.
    ASSERT_EQ(Run("mysql sample fabrika").status, 0);
    ASSERT_EQ(MakeAllTypesFile(dir_ / "turler.mdb"), "");
  }
  // The arguments go to the shell unquoted, so each test quotes them itself; that is also what
  // lets a test use command substitution. SetUp must have set dir_ before the first call.
  CommandResult Run(const std::string& args) {
    return RunCommand("cd '" + dir_.string() + "' && '" + TezgahBinary().string() + "' " + args);
  }
  fs::path dir_;
};

TEST_F(MysqlCli, ReadingCommands) {
  const auto tables = Run("mysql tables turler.mdb");
  EXPECT_EQ(tables.status, 0) << tables.err;
  EXPECT_EQ(tables.out, "TÜR TABLO\n");
  const auto fields = Run("mysql fields fabrika.mdb ELEMANLAR");
  EXPECT_EQ(fields.out, "ELEMANLAR\tfabrika\t\nADSOYAD\t10\t50\nSEHIR\t10\t50\nTELEFON\t10\t50\nYAS\t10\t50\n"
                        "MAAS\t10\t50\nGIRIS\t10\t50\n");
  const auto structure = Run("mysql structure turler.mdb 'TÜR TABLO'");
  EXPECT_EQ(structure.status, 0) << structure.err;
  // 42 is the length of this line in Windows-1254, where Ü is one byte; in UTF-8 it would be 43.
  EXPECT_EQ(structure.out.substr(0, 42), *cp1254::Encode("dbs.Execute \"CREATE TABLE TÜR TABLO\" & _\r\n"));
}

TEST_F(MysqlCli, EachFileOfTheSetAsConvertWritesIt) {
  const auto convert = Run("mysql convert fabrika.mdb ELEMANLAR --workspace . --hide --in-table");
  ASSERT_EQ(convert.status, 0) << convert.err;
  // The command prints resolved paths for "--workspace .", so the expected ones are made canonical
  // too; a symbolic link in the temporary path would otherwise make them differ.
  const fs::path folder = fs::canonical(dir_) / "fabrika" / "ELEMANLAR";
  EXPECT_EQ(convert.out, (folder.parent_path() / "ELEMANLARSQL.TXT").string() + "\n" + (folder / "index.htm").string() +
                             "\n" + (folder / "ekleform.php").string() + "\n" + (folder / "oku.php").string() + "\n");
  struct Case { const char* command; const char* file; };
  // The files are named relative to the pages' folder, hence "../" for the script, which lies one
  // level above it.
  for (const Case& c : {Case{"script", "../ELEMANLARSQL.TXT"}, Case{"entry", "index.htm"},
                        Case{"insert", "ekleform.php"}, Case{"read", "oku.php"}}) {
    SCOPED_TRACE(c.command);
    // The options must be the same as in the conversion above, or the bytes would rightly differ.
    const auto shown = Run(std::string("mysql ") + c.command + " fabrika.mdb ELEMANLAR --hide --in-table");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, ReadFileBytes(folder / c.file));
  }
  // The text searched for is UTF-8, so it is found only because of --utf8; in Windows-1254 the ç
  // would be a single byte.
  const auto utf8 = Run("mysql read fabrika.mdb ELEMANLAR --utf8");
  EXPECT_NE(utf8.out.find("Bilgileri okumak için"), std::string::npos);
  // The shell's single quotes pass p"$ through untouched, and the page must hold it as "p\"\$",
  // since PHP would otherwise end the string at the quote.
  const auto options = Run("mysql insert fabrika.mdb ELEMANLAR --user u --password 'p\"$' --mysql-db d --utf8");
  EXPECT_NE(options.out.find("mysqli_connect(\"localhost\",\"u\",\"p\\\"\\$\");"), std::string::npos) << options.out;
  EXPECT_NE(options.out.find("mysqli_select_db($con, \"d\");"), std::string::npos);
}

TEST_F(MysqlCli, FailuresSayWhyAndWriteNothing) {
  struct Case { const char* args; int status; const char* says; };
  // Status 1 is expected where the file or table is not found, 2 where the argument itself is
  // refused.
  const Case cases[] = {
      {"mysql tables yok.mdb", 1, "yok.mdb"},
      {"mysql fields fabrika.mdb YOK", 1, "YOK"},
      {"mysql convert fabrika.mdb ELEMANLAR --workspace . --mysql-table ../x", 2, ".."},
      {"mysql convert fabrika.mdb ELEMANLAR --workspace . --mysql-table 'a\\b'", 2, "\\"},
      {"mysql sample bilinmeyen", 2, "fabrika, kayit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = Run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "x"));
  // Script paths use the backslash as separator, so a name like a\b could have become a folder "a"
  // here.
  EXPECT_FALSE(fs::exists(dir_ / "fabrika" / "a"));
}

// Names that cannot become the pages' code are refused (status 2) before
// anything is written; tables that fold to one name get distinct folders.
TEST_F(MysqlCli, NamesAreCheckedWhereTheyBecomeCode) {
  ASSERT_EQ(RunSql(dir_ / "adlar.mdb", std::vector<std::string>{"CREATE TABLE SAYILAR ([2024] TEXT(5), AD TEXT(5))",
                                                                 "CREATE TABLE [a/b] (AD TEXT(5))",
                                                                 "CREATE TABLE [a\\b] (AD TEXT(5))"}),
            "");
  // The printf runs in the shell and puts a real line break into the table name, which a C++ "\n"
  // reaching the program as two characters would not do.
  struct Case { const char* args; const char* says; };
  for (const Case& c : {Case{"mysql convert adlar.mdb SAYILAR --workspace .", "\"2024\" olamaz"},
                        Case{"mysql entry adlar.mdb SAYILAR", "\"2024\" olamaz"},
                        Case{"mysql convert fabrika.mdb ELEMANLAR --workspace . --mysql-table \"$(printf 'A\\nB')\"",
                             "denetim karakter"}}) {
    SCOPED_TRACE(c.args);
    const auto r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "adlar"));
  EXPECT_FALSE(fs::exists(dir_ / "fabrika"));
  EXPECT_EQ(Run("mysql script adlar.mdb SAYILAR").status, 0);  // the script alone has no JavaScript

  // Both names fold to A_B; the one listed second gets A_B_2, as the loop below expects.
  for (const char* table : {"a/b", "a\\b"}) EXPECT_EQ(Run(std::string("mysql convert adlar.mdb '") + table + "' --workspace .").status, 0);
  for (const char* T : {"A_B", "A_B_2"}) {
    SCOPED_TRACE(T);
    EXPECT_TRUE(fs::exists(dir_ / "adlar" / T / "ekleform.php"));
    // The suffix has to reach the script as well as the path, or the second table's script would
    // drop and replace the first one's table.
    EXPECT_NE(ReadFileBytes(dir_ / "adlar" / (std::string(T) + "SQL.TXT")).find(std::string("CREATE TABLE `") + T + "`"),
              std::string::npos);
  }
}

TEST_F(MysqlCli, SamplesReplaceTheOldFile) {
  // The last name shows that letter case and the .mdb ending do not matter, and it meets the
  // fabrika.mdb that SetUp has already made.
  for (const char* name : {"kayit", "stajkayit", "mesaj", "FABRIKA.MDB"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Run(std::string("mysql sample ") + name + " --workspace .").status, 0);
  }
  EXPECT_EQ(Run("mysql tables KAYIT.mdb").out, "BASVURU\n");
  EXPECT_EQ(Run("mysql tables STAJKAYIT.mdb").out, "STAJ\n");
  EXPECT_EQ(Run("mysql tables MESAJ.mdb").out, "ZIYARET\n");
  for (const auto& entry : fs::directory_iterator(dir_))  // no working file stays behind
    EXPECT_EQ(entry.path().filename().string().find("tezgah-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tezgah::test
