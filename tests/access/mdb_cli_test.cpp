#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/jet/file_store.h"
#include "engine/jet/file_store.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using test::ShellQuote;


class MdbCli : public ::testing::Test {
 protected:
  void SetUp() override { UseLocale("tr"); }

  // The locale comes from the settings file, not from the machine.
  void UseLocale(const std::string& name) {
    std::ofstream(dir_ / "settings.ini") << "[General]\nlocale=" << name << "\n";
  }

  test::CommandResult Tezgah(const std::string& args) {
    return test::RunCommand("LC_ALL=C TEZGAH_SETTINGS_FILE=" + ShellQuote((dir_ / "settings.ini").string()) + " " +
                            ShellQuote(test::TezgahBinary().string()) + " mdb " + args);
  }

  void Ok(const std::string& args) {
    const auto r = Tezgah(args);
    ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
  }

  std::string Path(const std::string& name) { return ShellQuote((dir_ / name).string()); }

  fs::path dir_ = test::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The same commands on a file that exec makes as Access 2000-2003 and, with
// --kind 1, as Access 97.
TEST_F(MdbCli, ExecCreatesTheFileAndTablesFieldsRowsShowIt) {
  struct Kind {
    const char* file;
    const char* option;
    std::uint8_t version;
  };
  for (const Kind& kind : {Kind{"fabrika.mdb", "", 1}, Kind{"fabrika97.mdb", " --kind 1", 0}}) {
    SCOPED_TRACE(kind.file);
    UseLocale("tr");
    const std::string db = Path(kind.file);
    Ok("exec " + db + " " +
       ShellQuote("CREATE TABLE ELEMANLAR(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS "
                  "CURRENCY,GIRIS DATE)") + kind.option);
    Ok("exec " + db + " " +
       ShellQuote("INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS)VALUES('ŞÜKRÜ ÇAĞLAR','IĞDIR',"
                  "'212 37 08','20','1500,5','22.12.2026')"));
    Ok("exec " + db + " " + ShellQuote("INSERT INTO ELEMANLAR(ADSOYAD,SEHIR)VALUES('a\tb\\c\r\nd',NULL)"));
    Ok("exec " + db + " " + ShellQuote("CREATE TABLE [Boş Tablo] (A SHORT)"));

    const auto tables = Tezgah("tables " + db);
    EXPECT_EQ(tables.status, 0) << tables.err;
    EXPECT_EQ(tables.out, "ELEMANLAR\nBoş Tablo\n");

    const auto fields = Tezgah("fields " + db + " ELEMANLAR");
    EXPECT_EQ(fields.status, 0) << fields.err;
    EXPECT_EQ(fields.out,
              "ADSOYAD\t10\t50\nSEHIR\t10\t50\nTELEFON\t10\t9\nYAS\t3\t2\nMAAS\t5\t8\nGIRIS\t8\t8\n");

    const auto rows = Tezgah("rows " + db + " ELEMANLAR");
    EXPECT_EQ(rows.status, 0) << rows.err;
    EXPECT_EQ(rows.out,
              "ADSOYAD\tSEHIR\tTELEFON\tYAS\tMAAS\tGIRIS\n"
              "ŞÜKRÜ ÇAĞLAR\tIĞDIR\t212 37 08\t20\t1500,5\t22.12.2026\n"
              "a\\tb\\\\c\\r\\nd\t\t\t\t\t\n");

    const auto empty = Tezgah("rows " + db + " " + ShellQuote("BOŞ tablo"));
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, "A\n");

    // The same file in the English locale.
    UseLocale("en");
    const auto english = Tezgah("rows " + db + " ELEMANLAR");
    EXPECT_NE(english.out.find("\t1500.5\t12/22/2026\n"), std::string::npos) << english.out;
    // and typed values are read in it as well
    Ok("exec " + db + " " + ShellQuote("INSERT INTO ELEMANLAR(ADSOYAD,MAAS,GIRIS)VALUES('X','2.25','1/5/2026')"));
    UseLocale("tr");
    EXPECT_NE(Tezgah("rows " + db + " ELEMANLAR").out.find("X\t\t\t\t2,25\t05.01.2026\n"), std::string::npos);
    EXPECT_EQ(jet::FileStore::Open(dir_ / kind.file, false)->format().version, kind.version);
  }
}

TEST_F(MdbCli, CreateFromADefinitionFile) {
  // The definition file is Windows-1254: "ŞEHİR" is DE DD in it.
  std::ofstream(dir_ / "tanim.txt", std::ios::binary)
      << "ADSOYAD TEXT(50) NOT NULL PRIMARY KEY\r\n\r\n  \xDE" "EH\xDD" "R   TEXT(50)\r\nYAS SHORT\r\n";
  const auto made = Tezgah("create " + Path("kisi.mdb") + " KISI " + Path("tanim.txt"));
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, (dir_ / "kisi.mdb").string() + "\nOLARAK KAYDEDİLDİ\n");
  EXPECT_NE(jet::FileStore::Open(dir_ / "kisi.mdb", false)->header().databaseKey, 0u)
      << "a missing file is created encoded";
  const auto fields = Tezgah("fields " + Path("kisi.mdb") + " KISI");
  EXPECT_EQ(fields.out, "ADSOYAD\t10\t50\nŞEHİR\t10\t50\nYAS\t3\t2\n");

  if (test::OutsideCheckRuns(test::MdbToolsMissing())) {
    EXPECT_EQ(test::ReadWithMdbTools(dir_ / "kisi.mdb").Table("KISI")->PrimaryKey(),
              std::vector<std::string>{"ADSOYAD"});
  }

  // The same table again: refused, the file unchanged.
  const std::string before = test::ReadFileBytes(dir_ / "kisi.mdb");
  const auto again = Tezgah("create " + Path("kisi.mdb") + " KISI " + Path("tanim.txt"));
  EXPECT_NE(again.status, 0);
  EXPECT_FALSE(again.err.empty());
  EXPECT_EQ(test::ReadFileBytes(dir_ / "kisi.mdb"), before);
}

TEST_F(MdbCli, FailuresGoToStandardErrorAndTouchNothing) {
  std::ofstream(dir_ / "bos.txt", std::ios::binary) << "  \r\n\r\n";
  std::ofstream(dir_ / "tanim.txt", std::ios::binary) << "A TEXT(5)\r\n";
  std::ofstream(dir_ / "metin.mdb", std::ios::binary) << "Access dosyası değil";
  const std::string foreign = test::ReadFileBytes(dir_ / "metin.mdb");

  struct Case {
    std::string args;
    std::string inError;
  } cases[] = {
      {"tables " + Path("yok.mdb"), "yok"},
      {"tables " + Path("metin.mdb"), "açılamadı"},
      {"rows " + Path("metin.mdb") + " T", "açılamadı"},
      {"exec " + Path("metin.mdb") + " " + ShellQuote("CREATE TABLE T (A SHORT)"), "açılamadı"},
      {"create " + Path("a.mdb") + " T " + Path("bos.txt"), "alan tanımı yok"},
      {"create " + Path("b.mdb") + " T " + Path("tanim.txt") + " --kind 4", "kind"},
      {"create " + Path("c.mdb") + " T " + Path("yok.txt"), "okunamadı"},
      {"exec " + Path("d.mdb") + " " + ShellQuote("SELECT * FROM T"), "desteklenmeyen"},
  };
  for (const auto& c : cases) {
    const auto r = Tezgah(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.err.find(c.inError), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
  EXPECT_EQ(test::ReadFileBytes(dir_ / "metin.mdb"), foreign);
  for (const char* never : {"a.mdb", "b.mdb", "c.mdb", "d.mdb"}) EXPECT_FALSE(fs::exists(dir_ / never)) << never;

  Ok("exec " + Path("e.mdb") + " " + ShellQuote("CREATE TABLE T (A TEXT(3))"));
  const auto missingTable = Tezgah("rows " + Path("e.mdb") + " U");
  EXPECT_NE(missingTable.status, 0);
  EXPECT_NE(missingTable.err.find("U adında tablo yok"), std::string::npos) << missingTable.err;
  const auto tooLong = Tezgah("exec " + Path("e.mdb") + " " + ShellQuote("INSERT INTO T VALUES ('abcd')"));
  EXPECT_NE(tooLong.status, 0);
  EXPECT_NE(tooLong.err.find("çok uzun"), std::string::npos) << tooLong.err;
}

// A table the engine refuses (too many columns, a name it does not take)
// is refused before a new file is made: nothing is left behind, and a file
// that was there stays as it was.
TEST_F(MdbCli, RefusedCreationsLeaveNoFileAndChangeNoFile) {
  std::string wide = "CREATE TABLE GENIS (", definition;
  for (int i = 0; i < 300; ++i) {
    wide += (i ? ", C" : "C") + std::to_string(i) + " TEXT(5)";
    definition += "C" + std::to_string(i) + " TEXT(5)\r\n";
  }
  wide += ")";
  std::ofstream(dir_ / "genis.txt", std::ios::binary) << definition;
  const struct {
    std::string command;  // FILE stands for the file's path
    std::string inError;
  } cases[] = {
      {"exec FILE " + ShellQuote(wide), "en çok 255 sütun"},
      {"exec FILE " + ShellQuote("CREATE TABLE T (A TEXT(5), a TEXT(5))"), "aynı adla"},
      {"exec FILE " + ShellQuote("CREATE TABLE T (A TEXT(300))"), "1 ile 255"},
      {"exec FILE " + ShellQuote("CREATE TABLE [a.b] (A TEXT(5))"), "geçersiz"},
      {"create FILE GENIS " + Path("genis.txt"), "en çok 255 sütun"},
  };
  Ok("exec " + Path("var.mdb") + " " + ShellQuote("CREATE TABLE ESKI (A TEXT(3))"));
  const std::string before = test::ReadFileBytes(dir_ / "var.mdb");
  for (const auto& c : cases) {
    for (const char* file : {"yeni.mdb", "var.mdb"}) {
      std::string args = c.command;
      args.replace(args.find("FILE"), 4, Path(file));
      const auto r = Tezgah(args);
      EXPECT_EQ(r.status, 1) << args;
      EXPECT_NE(r.err.find(c.inError), std::string::npos) << args << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "yeni.mdb")) << c.command;
    EXPECT_EQ(test::ReadFileBytes(dir_ / "var.mdb"), before) << c.command;
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 3u);  // settings.ini, genis.txt, var.mdb: no leftovers
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Every reading command takes Access 97 and Access 2000-2003 files alike;
// `tables` lists what mdb-tables lists: no MSys tables, and none of the
// tables Access flags as system objects under another name.
TEST_F(MdbCli, TablesListsWhatMdbToolsListsForEveryCorpusFile) {
  TEZGAH_NEED_DATA("mdb/access");
  TEZGAH_NEED(test::MdbToolsMissing());
  const fs::path root = test::SharedTestData();
  int files = 0;
  for (const char* sub : {"mdb/access/V1997", "mdb/access/V2000", "mdb/access/V2003"})
    for (const auto& e : fs::directory_iterator(root / sub)) {
      SCOPED_TRACE(e.path().string());
      const auto theirs = test::RunCommand("mdb-tables -1 " + ShellQuote(e.path().string()));
      ASSERT_EQ(theirs.status, 0);
      const auto ours = Tezgah("tables " + ShellQuote(e.path().string()));
      ASSERT_EQ(ours.status, 0) << ours.err;
      // The same names; the order of a catalogue read is not compared.
      EXPECT_EQ(SortedLines(ours.out), SortedLines(theirs.out));
      ++files;
    }
  EXPECT_GT(files, 30);
}

// Statements from a script file or standard input run as one change: all of
// them reach the file, or a failing one is named by its line and the file
// stays byte for byte as it was.
TEST_F(MdbCli, ExecRunsAScriptOrStandardInputAsOneChange) {
  const std::string db = Path("betik.mdb");
  // Windows-1254, CR LF; a memo that runs over lines with ";" at their ends.
  std::ofstream(dir_ / "kur.sql", std::ios::binary)
      << "CREATE TABLE t (A TEXT(20), B MEMO);\r\n\r\n"
         "INSERT INTO t VALUES ('\xDE\xFE\xF0', 'bir;\r\niki;');\r\n"
         "INSERT INTO t (A) VALUES ('son')  ;  \r\n"
         "CREATE TABLE k (N LONG PRIMARY KEY, M MEMO);\r\n";
  Ok("exec " + db + " --script " + Path("kur.sql"));
  const auto rows = Tezgah("rows " + db + " t");
  EXPECT_EQ(rows.out, "A\tB\nŞşğ\tbir;\\r\\niki;\n" "son\t\n") << rows.err;

  // A memo longer than one command-line argument may be, through standard input.
  const std::string memo(300 * 1024, 'm');
  std::ofstream(dir_ / "uzun.sql", std::ios::binary) << "INSERT INTO t VALUES ('uzun', '" << memo << "')\n";
  Ok("exec " + db + " - --utf8 < " + Path("uzun.sql"));
  EXPECT_NE(Tezgah("rows " + db + " t").out.find(memo), std::string::npos);

  const std::string before = test::ReadFileBytes(dir_ / "betik.mdb");
  struct Case {
    std::string script;
    std::string inError;
  } cases[] = {
      {"INSERT INTO t (A) VALUES ('a');\nCREATE TABLE u (X SHORT);\n\nINSERT INTO yok (A) VALUES ('b');\n",
       "4. satır"},
      {"DROP TABLE t;\nINSERT INTO t (A) VALUES ('c');\n", "2. satır"},
      {"INSERT INTO t (A) VALUES ('d');\nINSERT INTO t (A) VALUES ('çok uzun bir metin, yirmi harften uzun');\n",
       "2. satır"},
      {"INSERT INTO t (A) VALUES ('e');\nSELECT * FROM t;\n", "2. satır"},
      {"  \n\n", "deyimi yok"},
      // Fails in the middle of its own writes (the row is there, its key is not unique).
      {"INSERT INTO k VALUES ('1', '" + std::string(9000, 'u') + "');\nINSERT INTO k VALUES ('1', 'x');\n", "2. satır"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::ofstream(dir_ / "bozuk.sql", std::ios::binary) << c.script;
    for (const std::string& how : {" --utf8 --script " + Path("bozuk.sql"), " - --utf8 < " + Path("bozuk.sql")}) {
      const auto r = Tezgah("exec " + db + how);
      EXPECT_NE(r.status, 0) << how;
      EXPECT_NE(r.err.find(c.inError), std::string::npos) << how << "\n" << r.err;
      EXPECT_EQ(test::ReadFileBytes(dir_ / "betik.mdb"), before) << how;
    }
  }
  // A script that does not parse makes no file.
  std::ofstream(dir_ / "bozuk.sql", std::ios::binary) << "CREATE TABLE t (A TEXT(5));\nINSERT INTO t VALUES ('x'\n";
  EXPECT_NE(Tezgah("exec " + Path("yeni.mdb") + " --script " + Path("bozuk.sql")).status, 0);
  EXPECT_FALSE(fs::exists(dir_ / "yeni.mdb"));
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir_), {}).size(), 5u) << "nothing left beside the files";
}

// The system tables are the engine's: no statement changes them or makes
// one, and the refused statement leaves the file byte for byte as it was.
TEST_F(MdbCli, StatementsOnSystemTablesAreRefusedAndTouchNothing) {
  const std::string db = Path("sistem.mdb");
  Ok("exec " + db + " " + ShellQuote("CREATE TABLE t (A TEXT(5))"));
  const std::string before = test::ReadFileBytes(dir_ / "sistem.mdb");
  for (const std::string sql :
       {"INSERT INTO MSysObjects (Id, ParentId, Name, Type, Flags) VALUES (99, 251658251, 'ghost', 1, 0)",
        "INSERT INTO [msysaces] VALUES ('x')", "CREATE TABLE MSysFoo (a LONG)", "CREATE TABLE msysBAR (a LONG)",
        "DROP TABLE MSysQueries", "DROP TABLE MSysObjects"}) {
    SCOPED_TRACE(sql);
    const auto r = Tezgah("exec " + db + " " + ShellQuote(sql));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("sistem tablosu"), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadFileBytes(dir_ / "sistem.mdb"), before);
  }
  std::ofstream(dir_ / "s.sql") << "INSERT INTO t VALUES ('a');\nCREATE TABLE MSysYeni (a LONG);\n";
  EXPECT_NE(Tezgah("exec " + db + " --script " + Path("s.sql")).status, 0);
  EXPECT_EQ(test::ReadFileBytes(dir_ / "sistem.mdb"), before);
  EXPECT_EQ(Tezgah("tables " + db).out, "t\n");
  const test::MdbDump dump = test::ReadWithMdbReader(dir_ / "sistem.mdb");
  if (test::MdbReaderMissing().empty()) {
    EXPECT_TRUE(dump.ok()) << dump.error;
  }
}


// A table large enough to be read on several threads: its rows come out in
// the order they were added, every value escaped wherever its tab, line
// end or backslash falls (inside the first eight bytes or past them), long
// notes followed to their pages. Output that cannot be written ends the
// command with status 1 and the reason, not with success.
TEST_F(MdbCli, RowsOfALargeTableComeInOrderEscapedAndAFailedWriteIsReported) {
  const std::string specials[] = {"\t", "\\", "\r\n", "\n", "\r"};
  std::string script = "CREATE TABLE B (NO LONG, METIN TEXT(120), NOTLAR MEMO, TUTAR CURRENCY);\n";
  std::string expected = "NO\tMETIN\tNOTLAR\tTUTAR\n";
  auto escaped = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\\' ? "\\\\" : std::string(1, c);
    return out;
  };
  const int rows = 6000;
  for (int i = 0; i < rows; ++i) {
    const std::string special = specials[i % 5];
    // Odd rows end in a long clean run, so that a special byte is followed
    // by more than eight bytes without one.
    const std::string text = std::string(i % 19, 'x') + special + "Şü" + std::to_string(i) + special + "son" +
                             (i % 2 ? " ve uzun bir kuyruk" : "");
    const std::string note = i % 50 == 0 ? std::string(2500, 'n') + special : "not " + std::to_string(i);
    script += "INSERT INTO B VALUES (" + std::to_string(i) + ", '" + text + "', '" + note + "', '" + std::to_string(i) +
              ",5');\n";
    expected += std::to_string(i) + "\t" + escaped(text) + "\t" + escaped(note) + "\t" + std::to_string(i) + ",5\n";
  }
  std::ofstream(dir_ / "b.sql", std::ios::binary) << script;
  Ok("exec " + Path("b.mdb") + " --utf8 --script " + Path("b.sql"));
  const auto r = Tezgah("rows " + Path("b.mdb") + " B");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == expected) << "the output differs from the rows as added";

  const auto full = Tezgah("rows " + Path("b.mdb") + " B > /dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("standart çıktıya yazılamadı"), std::string::npos) << full.err;
}

}  // namespace
}  // namespace tezgah
