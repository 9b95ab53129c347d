/*
 * Runs the built program through the shell and checks what a user of its command line gets: exit
 * status, standard output and standard error. Tezgah() makes the command and RunCommand() hands
 * back the three results. The show tests compare a printed page with stored or expected text,
 * while the save tests work in a fresh temporary folder and read back the files. The record test
 * also drives the asp and mdb commands, as both kinds of set keep their records by the same rule.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "gen/php/php_test_files.h"
#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

// Only the program's path is quoted. The args go to the shell as they are, so callers quote their
// own values and may put cd or PATH= in front.
std::string Tezgah(const std::string& args) { return "'" + TezgahBinary().string() + "' " + args; }

TEST(PhpCli, ShowPrintsExactlyWhatTheWindowShows) {
  for (const char* page : {"ekle.php", "oku.php", "index.php", "indexanket.php", "ekle_anket.php"}) {
    SCOPED_TRACE(page);
    const auto r = RunCommand(Tezgah(std::string("php show ") + page));
    EXPECT_EQ(r.status, 0) << r.err;
    // Output without --utf8 is the page's bytes as the golden file holds them, in code page 1254;
    // decoding them gives the --utf8 output below.
    EXPECT_EQ(r.out, PhpGolden(page));
    EXPECT_EQ(r.err, "");
  }
  // The page name is also accepted without its .php ending.
  const auto utf8 = RunCommand(Tezgah("php show oku --utf8"));
  EXPECT_EQ(utf8.status, 0);
  EXPECT_EQ(utf8.out, cp1254::Decode(PhpGolden("oku.php")));
}

TEST(PhpCli, DataNameFollowsThePrefixUnlessGiven) {
  struct Case { const char* args; const char* fopenLine; };
  // --data wins wherever it stands: before or after --prefix, it is kayit.txt.php that gets
  // opened.
  const Case cases[] = {
      {"--prefix musteri", "$file=@fopen(\"musteri.txt.php\",\"a\");"},
      {"--prefix musteri --data kayit", "$file=@fopen(\"kayit.txt.php\",\"a\");"},
      {"--data kayit --prefix musteri", "$file=@fopen(\"kayit.txt.php\",\"a\");"},
      {"--data kayit", "$file=@fopen(\"kayit.txt.php\",\"a\");"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunCommand(Tezgah(std::string("php show ekle.php --utf8 ") + c.args));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string(c.fopenLine) + "\r\n"), std::string::npos) << r.out;
  }
  const auto fields = RunCommand(Tezgah("php show index.php --utf8 --prefix k --first 2 --last 3"));
  EXPECT_NE(fields.out.find("<form method=\"post\" name=\"k\" action=\"ekle.php\""), std::string::npos);
  // The range 2 to 3 includes its last field and nothing after it.
  EXPECT_NE(fields.out.find("name=\"k3\""), std::string::npos);
  EXPECT_EQ(fields.out.find("name=\"k4\""), std::string::npos);
}

TEST(PhpCli, StrictReadFailureGivesStatusTwoAndNothingOnStdout) {
  const char* bad[] = {"php show ekle.php --first x", "php show indexanket.php --last ''",
                       "php show index.php --first 1 --last 5a"};
  for (const char* args : bad) {
    SCOPED_TRACE(args);
    const auto r = RunCommand(Tezgah(args));
    EXPECT_EQ(r.status, 2);
    // No part of a page may come out before the failure, or a redirected file would hold half of
    // one.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("sayı olmalı"), std::string::npos) << r.err;
  }
  EXPECT_EQ(RunCommand(Tezgah("php show oku.php --first x")).status, 0);  // the listing reads no numbers
  const auto unknown = RunCommand(Tezgah("php show sil.php"));
  EXPECT_NE(unknown.status, 0);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("sil.php"), std::string::npos);
}

// The asp and php save commands keep a data file or database that holds
// records, say so, and replace it only with --replace-data.
TEST(SaveCli, KeepsFilesWithRecordsUnlessToldToReplaceThem) {
  const fs::path ws = FreshTempDir("save-cli-records");
  const std::string where = " --workspace '" + ws.string() + "'";
  ASSERT_EQ(RunCommand(Tezgah("php save" + where)).status, 0);
  ASSERT_EQ(RunCommand(Tezgah("asp save" + where)).status, 0);
  const fs::path data = ws / "php" / "adres" / "adres.txt.php", db = ws / "asp" / "adres" / "adres.mdb";
  // One line after the guard line makes one record, which is the "1 kayıt" expected below.
  std::ofstream(data, std::ios::binary | std::ios::app) << "a\t\n";
  ASSERT_EQ(RunCommand(Tezgah("mdb exec '" + db.string() + "' \"INSERT INTO adres (adres1) VALUES ('x')\"")).status, 0);
  const auto dbBefore = fs::file_size(db);

  struct Case {
    const char* command;
    fs::path file;
  } cases[] = {{"php save", data}, {"asp save", db}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const auto kept = RunCommand(Tezgah(c.command + where));
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.err.find(c.file.string() + " 1 kayıt içeriyor; korundu"), std::string::npos) << kept.err;
    EXPECT_NE(kept.err.find("--replace-data"), std::string::npos) << kept.err;
    EXPECT_EQ(kept.out.find(c.file.string()), std::string::npos) << "not listed as written";
  }
  EXPECT_EQ(ReadFileBytes(data), "<?php __halt_compiler();\na\t\n");
  EXPECT_EQ(fs::file_size(db), dbBefore);
  const auto rows = RunCommand(Tezgah("mdb rows '" + db.string() + "' adres"));
  EXPECT_NE(rows.out.find("\tx\t"), std::string::npos) << rows.out;

  // Runs after the keeping pass, so both files still hold a record that --replace-data has to
  // remove.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const auto replaced = RunCommand(Tezgah(c.command + where + " --replace-data"));
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(replaced.err, "");
    EXPECT_NE(replaced.out.find(c.file.string()), std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes(data), "<?php __halt_compiler();\n");
  EXPECT_EQ(RunCommand(Tezgah("mdb rows '" + db.string() + "' adres")).out.find("\tx\t"), std::string::npos);
}

TEST(PhpCli, SaveWritesIntoTheCurrentFolderAndPrintsThePaths) {
  const fs::path ws = FreshTempDir("php-cli-save");
  const auto r = RunCommand("cd '" + ws.string() + "' && " + Tezgah("php save --prefix kayit"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The program may learn its folder with symbolic links resolved, so the expected paths are built
  // from the canonical one.
  const fs::path folder = fs::canonical(ws) / "php" / "kayit";
  std::string expected;
  // The order counts: standard output must name the files in this order, the data file last.
  for (const char* name : {"ekle.php", "oku.php", "index.php", "indexanket.php", "ekle_anket.php", "kayit.txt.php"}) {
    expected += (folder / name).string() + "\n";
    EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
  }
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(ReadFileBytes(folder / "kayit.txt.php"), "<?php __halt_compiler();\n");
}

TEST(PhpCli, SaveRefusesWhatWouldWriteElsewhereOrWrongly) {
  const fs::path ws = FreshTempDir("php-cli-refuse");
  struct Case { const char* args; int status; };
  const Case cases[] = {
      {"--data ../kacak", 2}, {"--prefix a/b", 2}, {"--data ''", 2}, {"--last x", 2},
      {"--prefix 'a\"]??system(\"id\")?:$_POST[\"' --data d", 2}, {"--prefix ''  --data d", 2},
      {"--data 'a\nb'", 2}, {"--data 'x y'", 2}, {"--prefix '1a'", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // w is not made beforehand, so an empty ws at the end shows that a refusal comes before any
    // folder is created.
    const auto r = RunCommand(Tezgah("php save --workspace '" + (ws / "w").string() + "' " + c.args));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_TRUE(fs::is_empty(ws));
}

TEST(PhpCli, OpenStartsTheFileBrowserOnTheFolder) {
  const fs::path ws = FreshTempDir("php-cli-open");
  const fs::path bin = ws / "bin";
  fs::create_directories(bin);
  const fs::path marker = ws / "opened";
  {
    std::ofstream opener(bin / "xdg-open");
    // The script writes to a .tmp file and renames it, so the marker appears only once its text is
    // complete.
    opener << "#!/bin/sh\nprintf '%s' \"$1\" > '" << marker.string() << ".tmp' && mv '" << marker.string()
           << ".tmp' '" << marker.string() << "'\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The script's folder comes first in PATH, so the program finds it before a real xdg-open.
  const auto r = RunCommand("PATH='" + bin.string() + "':\"$PATH\" " +
                            Tezgah("php save --open --workspace '" + (ws / "w").string() + "'"));
  ASSERT_EQ(r.status, 0) << r.err;
  // The browser is not waited for; give the stand-in a moment.
  for (int k = 0; k < 100 && !fs::exists(marker); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ReadFileBytes(marker), (ws / "w" / "php" / "adres").string());
}

}  // namespace
}  // namespace tezgah::test
