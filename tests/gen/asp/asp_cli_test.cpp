// tezgah asp show|save: the bytes printed, exit statuses and what is written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;


// Runs the real program through a shell, with a directory and a settings file for each test, so
// that neither the user's settings nor another test's output can change a result.
class AspCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the name of the running test, which keeps the tests of this fixture
    // apart.
    dir_ = FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only the path is set here. A test that needs a setting writes the file itself; the others
    // run with the defaults.
    settings_ = dir_ / "settings.ini";
  }
  // Runs tezgah with a private settings file, in dir_.
  CommandResult Tezgah(const std::string& args) {
    // The paths are quoted here but args goes to the shell as it is, so a test must quote values
    // with blanks or special characters itself.
    return RunCommand("cd '" + dir_.string() + "' && TEZGAH_SETTINGS_FILE='" + settings_.string() +
                      "' '" + TezgahBinary().string() + "' " + args);
  }
  // The expected page, kept in the source tree. Encoding and line ends count in the comparison.
  std::string Golden(const std::string& page) {
    return ReadFileBytes(SourceDir() / "tests/gen/asp/golden" / page);
  }
  fs::path dir_, settings_;
};

TEST_F(AspCli, ShowPrintsTheGoldenBytesForTheDefaults) {
  for (const char* page : {"ekle.asp", "oku.asp", "del.asp", "form.asp", "kontrol.asp", "update.asp",
                           "default.asp", "anket.asp", "ekle_anket.asp"}) {
    const CommandResult r = Tezgah(std::string("asp show ") + page);
    EXPECT_EQ(r.status, 0) << page << r.err;
    // The output must match exactly, with no line end added after the page; asp save does add one.
    EXPECT_EQ(r.out, Golden(page)) << page;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(AspCli, ShowInUtf8AndUnencodableCharacters) {
  CommandResult r = Tezgah("asp show ekle.asp --utf8");
  ASSERT_EQ(r.status, 0);
  // The literal is UTF-8 in this source, so finding it shows that the output was not written in
  // the Windows code page.
  EXPECT_NE(r.out.find("Teşekkür"), std::string::npos);
  EXPECT_NE(r.out.find("\r\n"), std::string::npos);

  r = Tezgah("asp show kontrol.asp --prefix 'alanŠ' --last 1");  // Š is 0x8A in Windows-1254
  EXPECT_EQ(r.status, 0);
  // The literal is split after \x8A because a hex escape takes as many hex digits as follow, and
  // the 1 would become part of it.
  EXPECT_NE(r.out.find("basvuru.alan\x8A" "1.value"), std::string::npos);

  // The read password is a setting, not a name: any text, but one the code
  // page cannot hold is written only as UTF-8.
  std::ofstream(settings_) << "[asp]\nreadPassword=名\n";
  r = Tezgah("asp show oku.asp");
  // The page is refused as a whole: status 1 and no partial output. The same setting works below
  // with --utf8.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Windows-1254"), std::string::npos) << r.err;
  EXPECT_EQ(Tezgah("asp show oku.asp --utf8").status, 0);
}

TEST_F(AspCli, StrictReadFailureIsStatusTwoWithNothingOnStdout) {
  // On these pages a box that does not start with a number, or holds only blanks, is an error and
  // not 0.
  for (const char* args : {"form.asp --first x", "default.asp --last ''", "anket.asp --first ' '"}) {
    const CommandResult r = Tezgah(std::string("asp show ") + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find("üretilemedi"), std::string::npos) << r.err;
  }
  // The leading-number pages read the same box as 0.
  const CommandResult r = Tezgah("asp show kontrol.asp --first x --last 2");
  EXPECT_EQ(r.status, 0);
  // The x was read as 0, so the fields run from adres0 to adres2.
  EXPECT_NE(r.out.find("basvuru.adres0.value"), std::string::npos);
}

TEST_F(AspCli, OptionsActAsTheWindowsBoxes) {
  // An empty prefix on ekle.asp gets the fallback T, and the database follows it.
  CommandResult r = Tezgah("asp show ekle.asp --prefix '' --utf8");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("& \"\\T.mdb\")\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("INSERT INTO T(T1,"), std::string::npos);

  r = Tezgah("asp show del.asp --prefix musteri");
  // The table is named after the database file, and without --db that name follows the prefix.
  EXPECT_NE(r.out.find("DELETE FROM musteri\""), std::string::npos);
  r = Tezgah("asp show del.asp --prefix musteri --db kayit.mdb");
  // A given --db wins over the prefix, and the table is its name without the extension: kayit.mdb
  // gives kayit.
  EXPECT_NE(r.out.find("DELETE FROM kayit\""), std::string::npos);
  r = Tezgah("asp show ekle.asp --first 5 --last 2");
  // From 5 to 2 there is no numbered field, so zaman is the only column left.
  EXPECT_NE(r.out.find("INSERT INTO adres(zaman)"), std::string::npos);
}

TEST_F(AspCli, NamesThatAreNoNamesAreRefusedWithStatusTwoBeforeAnythingIsWritten) {
  struct Case {
    const char* args;
    const char* said;
  };
  // The single quotes are for the shell and let double quotes, brackets and % reach the program
  // unchanged. The names break the rule in different ways: a quote, a tag, a blank, a digit in
  // front.
  const Case cases[] = {
      {"show ekle.asp --prefix 'a\"):x=1:y=(\"'", "Alan adı öneki \"a\"):x=1:y=(\"\" olamaz"},
      {"show default.asp --prefix '<script>'", "Alan adı öneki \"<script>\" olamaz"},
      {"show oku.asp --db 'x%>.mdb'", "Veri tabanı dosyasının adı \"x%>.mdb\" olamaz"},
      {"show del.asp --db 'a b.mdb'", "Veri tabanı dosyasının adı \"a b.mdb\" olamaz"},
      {"save --prefix '1a'", "Alan adı öneki \"1a\" olamaz"},
      {"save --prefix 'a\"b' --db adres.mdb", "Alan adı öneki \"a\"b\" olamaz"},
      {"save --db 'adres.m\"db'", "Veri tabanı dosyasının adı \"adres.m\"db\" olamaz"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Tezgah(std::string("asp ") + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
  // Some of the cases are saves, so this shows that the names are checked before the folder is
  // made.
  EXPECT_FALSE(fs::exists(dir_ / "asp"));
}

TEST_F(AspCli, ReadPasswordIsTheSetting) {
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the program reads it.
  std::ofstream(settings_) << "[asp]\nreadPassword=73\n";
  const CommandResult r = Tezgah("asp show oku.asp");
  // Only the first line is compared, up to its CRLF.
  EXPECT_EQ(r.out.substr(0, r.out.find("\r\n")), "<% if Request.Form(\"T1\")<>\"73\" then %>");
}

TEST_F(AspCli, UnknownPageAndHelp) {
  CommandResult r = Tezgah("asp show liste.asp");
  // An unknown page gives status 1, while a bad option value gives 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ekle_anket.asp"), std::string::npos) << "the message lists the pages";
  r = Tezgah("asp --help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("show"), std::string::npos);
  EXPECT_NE(r.out.find("save"), std::string::npos);
  r = Tezgah("asp save --help");
  for (const char* option : {"--prefix", "--first", "--last", "--db", "--workspace", "--open"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

TEST_F(AspCli, SaveWritesTheSetAndPrintsThePaths) {
  const fs::path ws = dir_ / "calisma";
  fs::create_directories(ws);
  const CommandResult r = Tezgah("asp save --workspace '" + ws.string() + "'");
  const fs::path folder = ws / "asp" / "adres";
  std::string expected;
  for (const char* page : {"ekle.asp", "oku.asp", "del.asp", "form.asp", "kontrol.asp", "update.asp",
                           "default.asp", "anket.asp", "ekle_anket.asp"}) {
    // The paths must come out in the order of this list, one to a line.
    expected += (folder / page).string() + "\n";
    // A saved page has one CRLF more at its end than the golden bytes that asp show prints.
    EXPECT_EQ(ReadFileBytes(folder / page), Golden(page) + "\r\n") << page;
  }
  // The database's line follows the pages'.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected + (folder / "adres.mdb").string() + "\n");
}

TEST_F(AspCli, SaveOpensTheFolderOnlyWhenAsked) {
  // A stand-in for the desktop's opener records what it was given.
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  // The script appends one line for each argument, so a second call would show up as a second
  // line.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << (dir_ / "opened").string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The folder goes in front of the old PATH so that this xdg-open is found first. Tezgah() has no
  // place for another variable, so the commands are put together by hand.
  const std::string path = "PATH='" + bin.string() + "':\"$PATH\" ";
  // This first save runs without --open. Had it opened the folder, the file compared at the end
  // would hold two lines.
  CommandResult r = RunCommand("cd '" + dir_.string() + "' && " + path + "TEZGAH_SETTINGS_FILE='" +
                               settings_.string() + "' '" + TezgahBinary().string() + "' asp save --last 2");
  EXPECT_EQ(r.status, 0) << r.err;
  r = RunCommand("cd '" + dir_.string() + "' && " + path + "TEZGAH_SETTINGS_FILE='" + settings_.string() +
                 "' '" + TezgahBinary().string() + "' asp save --last 2 --open");
  EXPECT_EQ(r.status, 0) << r.err;
  // The opener runs on after the command has ended, so its file may come late: wait up to 100
  // times 20 ms, about two seconds.
  for (int k = 0; k < 100 && !fs::exists(dir_ / "opened"); ++k) ::usleep(20000);  // not waited for
  ::usleep(50000);
  EXPECT_EQ(ReadFileBytes(dir_ / "opened"), (dir_ / "asp" / "adres").string() + "\n") << "opened once, the set's folder";
}

TEST_F(AspCli, SaveDefaultsToTheCurrentFolder) {
  Tezgah("asp save --prefix musteri --last 2");
  // Without --workspace the set goes under the current folder, which Tezgah() makes dir_. The
  // set's folder is musteri because the database name follows the prefix.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "asp" / "musteri" / "ekle_anket.asp"));
}

TEST_F(AspCli, SaveRefusesBeforeWritingAnything) {
  CommandResult r = Tezgah("asp save --first x");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(dir_ / "asp"));

  // A path is not accepted as a file name, and neither is an extension with nothing before it.
  for (const char* db : {"'../disari.mdb'", "'a/b.mdb'", "'.mdb'", "''"}) {
    r = Tezgah(std::string("asp save --db ") + db);
    EXPECT_EQ(r.status, 2) << db;
    EXPECT_FALSE(r.err.empty());
    EXPECT_FALSE(fs::exists(dir_ / "asp")) << db;
    // Taken from the current folder, '../disari.mdb' would land beside dir_, so that place is
    // checked as well.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "disari.mdb"));
  }
  // A key release on an emptied prefix gives ".mdb": no table name.
  r = Tezgah("asp save --prefix ''");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("tablonun adı"), std::string::npos) << r.err;
}

// The pages are written and their database is not: the command says both
// and fails (status 1), naming the engine's reason.
TEST_F(AspCli, SaveFailsAfterThePagesWhenTheDatabaseCannotBeMade) {
  const std::string name(70, 't');  // a name, but longer than a table's 64 characters
  const CommandResult r = Tezgah("asp save --last 2 --db " + name + ".mdb");
  EXPECT_EQ(r.status, 1) << r.err;
  // The set's folder takes its name from --db without the extension, not from the prefix.
  const fs::path folder = dir_ / "asp" / name;
  std::string pages;
  for (const char* page : {"ekle.asp", "oku.asp", "del.asp", "form.asp", "kontrol.asp", "update.asp",
                           "default.asp", "anket.asp", "ekle_anket.asp"})
    pages += (folder / page).string() + "\n";
  EXPECT_EQ(r.out, pages) << "the pages, and no database";
  EXPECT_FALSE(fs::exists(folder / (name + ".mdb")));
  // rfind with position 0 can match only at the very start, so a result of 0 means that the
  // message begins with this text.
  EXPECT_EQ(r.err.rfind("tezgah: Sayfalar yazıldı, ancak veri tabanı oluşturulamadı:\n  Veri tabanı oluşturulamadı: " +
                            (folder / (name + ".mdb")).string() + ": ",
                        0),
            0u)
      << r.err;
  EXPECT_NE(r.err.find("64 karakter"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tezgah::test
