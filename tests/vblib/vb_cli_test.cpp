/*
 * Runs the program's vb command as a separate process and judges it from outside, by exit status,
 * standard output, standard error and the files it leaves. Each test makes its own temporary
 * folder and passes it to Vb, which also places the settings file there. Written forms are
 * compared byte for byte with golden files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using test::ShellQuote;

test::CommandResult Vb(const fs::path& dir, const std::string& args) {
  return test::RunCommand("TEZGAH_SETTINGS_FILE=" + ShellQuote((dir / "settings.ini").string()) + " " +
                          ShellQuote(test::TezgahBinary().string()) + " vb " + args);
}

TEST(VbCli, ListsAndPrintsSnippets) {
  const fs::path dir = test::FreshTempDir("vb_cli");
  const auto list = Vb(dir, "list");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 33);
  // 14 is the 13 characters of the name plus its newline, so a longer name that merely starts this
  // way fails.
  EXPECT_EQ(list.out.substr(0, 14), "DEBUG_VAR_VAR\n");

  const auto array = Vb(dir, "snippet ARRAY_EKLE");
  ASSERT_EQ(array.status, 0) << array.err;
  EXPECT_EQ(array.out,
            "Sub ARRAY_EKLE(LISTE, EKLENECEK_LISTE)\r\nIf TypeName(LISTE) = \"Empty\" Then ReDim LISTE(0)\r\n"
            "ReDim Preserve LISTE(UBound(LISTE) + 1)\r\nLISTE(UBound(LISTE)) = EKLENECEK_LISTE\r\nEnd Sub\r\n");

  // Both ends of the range count: codes 65 to 70 give the six letters A to F.
  const auto run = Vb(dir, "snippet KARAKTERLER --from 65 --to 70");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "ABCDEF\r\n");

  // A code of 300 lies past a single byte, snippet names are case-sensitive, and YOK is unknown.
  // Each failure must leave standard output empty, so redirected output never holds half a result.
  for (const std::string args : {"snippet KARAKTERLER --from 65 --to 300", "snippet array_ekle", "snippet YOK"}) {
    const auto bad = Vb(dir, args);
    EXPECT_NE(bad.status, 0) << args;
    EXPECT_TRUE(bad.out.empty()) << args;
    EXPECT_FALSE(bad.err.empty()) << args;
  }
}

TEST(VbCli, WritesFormsAndTheProject) {
  const fs::path dir = test::FreshTempDir("vb_cli_write");
  for (const auto& [form, file] : {std::pair<std::string, std::string>{"dosyasec", "DOSYASEC.frm"},
                                   {"yazdir", "YAZDIR.frm"},
                                   {"mdbsec", "MDBSEC.FRM"}}) {
    const auto r = Vb(dir, "write " + form + " " + ShellQuote((dir / "f").string()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (dir / "f" / file).string() + "\n");
    EXPECT_EQ(test::ReadFileBytes(dir / "f" / file),
              test::ReadFileBytes(test::SourceDir() / "tests/vblib/golden" / file));
  }
  EXPECT_NE(Vb(dir, "write baska " + ShellQuote(dir.string())).status, 0);

  const auto p = Vb(dir, "project " + ShellQuote((dir / "p").string()) + " --name KISILER --table REHBER");
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 7);
  EXPECT_NE(p.out.find((dir / "p" / "KISILER.MDB").string()), std::string::npos);

  // The single quotes keep the blank inside one argument. The name must be refused before the
  // target folder is made.
  const auto refused = Vb(dir, "project " + ShellQuote((dir / "q").string()) + " --name '1 X'");
  EXPECT_EQ(refused.status, 2);
  EXPECT_FALSE(fs::exists(dir / "q"));
}

}  // namespace
}  // namespace tezgah
