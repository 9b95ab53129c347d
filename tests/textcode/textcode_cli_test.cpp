// `tezgah code ...` and `tezgah dizi ...` as a user runs them.
#include <gtest/gtest.h>

#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

using namespace tezgah::test;

namespace fs = std::filesystem;

class TextCodeCli : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshTempDir("textcode_cli"); }
  CommandResult Tez(const std::string& args) {
    return RunCommand("cd '" + dir_.string() + "' && '" + TezgahBinary().string() + "' " + args);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen((dir_ / name).c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  fs::path dir_;
};

TEST_F(TextCodeCli, ConvertPrintsWindows1254OrUtf8) {
  Write("şehir.txt", "\xDE" "EH\xDD" "R \"x\"\r\n");  // ŞEHİR "x"
  const auto cp = Tez("code convert '" + (dir_ / "şehir.txt").string() + "' --as collection");
  ASSERT_EQ(cp.status, 0) << cp.err;
  EXPECT_EQ(cp.out, "sub COL_SEHIR(LISTE)\r\ndim p1 as new collection\r\np1.add \"\xDE" "EH\xDD" "R \"\"x\"\"\"\r\n"
                    "SET LISTE=P1\r\nend sub\r\n");
  const auto u = Tez("code convert şehir.txt --as writer --utf8");
  ASSERT_EQ(u.status, 0) << u.err;
  EXPECT_EQ(u.out.substr(0, u.out.find("\r\n")), "SUB YAZ_sehir_txt(OPTIONAL DOSYAADI=\"şehir.txt\")");
  EXPECT_NE(u.out.find("PRINT #1,\"ŞEHİR \"\"x\"\"\"\r\n"), std::string::npos);
}

TEST_F(TextCodeCli, AllAndUtf8) {
  Write("a.txt", "bir\r\n");
  Write("b.doc", "yok\r\n");
  const auto all = Tez("code all . --prefix OUT");
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out.substr(0, all.out.find("SUB YAZ_a_txt(")),
            "SUB YAZ_RUN\r\nYAZ_a_txt App.Path & \"\\OUT\\a.txt\"\r\nEND SUB\r\n\r\n");
  const auto utf8 = Tez("code utf8 .");
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(ReadFileBytes(dir_ / "UTF8.TXT").substr(0, 33), "Function utf8_to_turkce2(metin)\r\n");
}

TEST_F(TextCodeCli, DiziReadsStandardInputOrAFile) {
  const auto fromStdin = RunCommand("printf 'A=\"ANKARA\"\\r\\n\\r\\n' | '" + TezgahBinary().string() + "' dizi new");
  ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, "SUB DIZI_OLUSTUR(LISTE)\r\nDIM P1 AS NEW COLLECTION\r\nP1.Add \"A=\"\"ANKARA\"\"\"\r\n"
                           "SET LISTE=P1\r\nEND SUB\r\n");
  Write("src.txt", "ESK\xDD\xDE" "EH\xDD" "R\r\n");
  const auto writer = Tez("dizi writer src.txt --file OUT.TXT");
  ASSERT_EQ(writer.status, 0) << writer.err;
  EXPECT_EQ(writer.out, "SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"OUT.TXT\")\r\nOPEN DOSYAADI FOR OUTPUT AS #1\r\n"
                        "PRINT #1, \"ESK\xDD\xDE" "EH\xDD" "R\"\r\nCLOSE #1\r\nEND SUB\r\n");
  const auto utf8 = RunCommand("printf 'ş\\n' | '" + TezgahBinary().string() + "' dizi append --utf8");
  EXPECT_EQ(utf8.out, "SUB DIZIYE_EKLE(P1)\r\nP1.Add \"ş\"\r\nEND SUB\r\n");
  const auto snippet = Tez("dizi snippet");
  EXPECT_EQ(snippet.status, 0);
  EXPECT_EQ(snippet.out.substr(0, 38), "Sub DOSYAYA_COL_YAZ(LISTE, DOSYAADI)\r\n");
}

TEST_F(TextCodeCli, BadInputFailsWithAMessage) {
  for (const char* args : {"code convert yok.txt", "code all yokklasor", "code utf8 yokklasor",
                           "dizi new yok.txt", "code convert a --as nothing"}) {
    const auto r = Tez(args);
    EXPECT_NE(r.status, 0) << args;
    EXPECT_FALSE(r.err.empty()) << args;
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

}  // namespace
}  // namespace tezgah
