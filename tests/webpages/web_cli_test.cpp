// tezgah web ...: the texts of both page windows on standard output, their
// save-all, and a clear failure where the window could not build a text.
#include <gtest/gtest.h>

#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

class WebCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("web-cli");
    ASSERT_EQ(Run("mysql sample fabrika").status, 0);
  }
  CommandResult Run(const std::string& args) {
    return RunCommand("cd '" + dir_.string() + "' && '" + TezgahBinary().string() + "' " + args);
  }
  fs::path dir_;
};

TEST_F(WebCli, TextsComeOutInWindows1254WithCrLf) {
  const auto fields = Run("web sqlserver fields fabrika.mdb ELEMANLAR");
  ASSERT_EQ(fields.status, 0) << fields.err;
  EXPECT_EQ(fields.out.substr(0, 42), "ADSOYAD varchar(50) NOT NULL PRIMARY KEY\r\n");
  const auto query = Run("web access query fabrika.mdb ELEMANLAR --table YENI");
  EXPECT_EQ(query.out.rfind("CREATE TABLE YENI(ADSOYAD", 0), 0u) << query.out;
  EXPECT_EQ(query.out.substr(query.out.size() - 2), "\r\n");
  const auto read = Run("web sqlserver read fabrika.mdb ELEMANLAR --read-password 'a\"b' --server S1");
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out.rfind("<% if request.form(\"T1\")<>\"a\"\"b\" then %>\r\n", 0), 0u);
  EXPECT_NE(read.out.find(*cp1254::Encode("Bilgileri okumak için şifreyi giriniz")), std::string::npos);
  EXPECT_NE(read.out.find("Data Source = .\\S1;"), std::string::npos);
  const auto utf8 = Run("web access insert fabrika.mdb ELEMANLAR --utf8");
  EXPECT_NE(utf8.out.find("conn.Open (Server.MapPath(\".\") & \"\\fabrika.mdb\")\r\n"), std::string::npos);
  EXPECT_NE(utf8.out.find("Teşekkür"), std::string::npos);
}

TEST_F(WebCli, FailuresSayWhyAndExitNonZero) {
  const struct {
    const char* args;
  } cases[] = {
      {"web sqlserver fields fabrika.mdb YOK"},
      {"web access index yok.mdb ELEMANLAR"},
      {"web access save fabrika.mdb ELEMANLAR --database ../disari"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.err.find("tezgah: "), std::string::npos) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "disari_MDB"));
}

TEST_F(WebCli, NamesThePagesCannotWriteAreRefusedWithStatusTwo) {
  ASSERT_EQ(Run("mdb exec fabrika.mdb \"CREATE TABLE RAKAM ([1AD] TEXT(5), B TEXT(5))\"").status, 0);
  const struct {
    const char* args;
    const char* said;
  } cases[] = {
      {"web access read fabrika.mdb ELEMANLAR --table 'a]b'", "Tablo adı (TABLO) \"a]b\" olamaz"},
      {"web sqlserver insert fabrika.mdb ELEMANLAR --table \"$(printf 'a\\nb')\"", "Tablo adı (TABLO)"},
      {"web sqlserver read fabrika.mdb ELEMANLAR --database 'master;Integrated Security=SSPI'",
       "Veri tabanı (VERİ TABANI) \"master;Integrated Security=SSPI\" olamaz"},
      {"web sqlserver insert fabrika.mdb ELEMANLAR --server 'x\"'", "Sunucu adı (SERVER ADI)"},
      {"web sqlserver read fabrika.mdb ELEMANLAR --user \"o'ne\"", "Kullanıcı adı (KULLANICI ADI)"},
      {"web access insert fabrika.mdb ELEMANLAR --database 'a/b.mdb'", "Veri tabanı (VERİ TABANI)"},
      {"web access index fabrika.mdb RAKAM", "Alan adı \"1AD\" olamaz"},
      {"web sqlserver fields fabrika.mdb RAKAM", "Alan adı \"1AD\" olamaz"},
      {"web access save fabrika.mdb ELEMANLAR --database \"$(printf 'a\\nb')\" --workspace .", "Veri tabanı (VERİ TABANI)"},
      {"web sqlserver save fabrika.mdb RAKAM --workspace .", "Alan adı \"1AD\" olamaz"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << "\n" << r.err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "SQLfabrika"));
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string().find("_MDB"), 0u) << entry.path();
}

TEST_F(WebCli, SavePrintsTheFilesItWrote) {
  const auto saved = Run("web sqlserver save fabrika.mdb ELEMANLAR --workspace .");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const fs::path folder = fs::canonical(dir_) / "SQLfabrika" / "ELEMANLAR";
  EXPECT_EQ(saved.out, (folder / "SQLTABLO.TXT").string() + "\n" + (folder / "index.html").string() + "\n" +
                           (folder / "oku.asp").string() + "\n" + (folder / "ekleform.asp").string() + "\n");
}

TEST_F(WebCli, SettingsSaveAndLoadUseTheUsersKeyFile) {
  // The key file, never the desktop's keyring.
  const std::string env = "TEZGAH_KEYRING=0 XDG_CONFIG_HOME='" + (dir_ / "ayar").string() + "' ";
  const auto save = RunCommand("cd '" + dir_.string() + "' && " + env + "'" + TezgahBinary().string() +
                               "' web settings save sqlserver s.sf1 --password 'çok gizli' --read-password 91");
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.out, "s.sf1\nBİLGİLER KAYDEDİLDİ\n");
  const std::string bytes = ReadFileBytes(dir_ / "s.sf1");
  EXPECT_EQ(bytes.find(*cp1254::Encode("çok gizli")), std::string::npos);
  // "91" may well occur inside the sealed text by chance; what must not
  // occur is a box holding it as it was typed.
  EXPECT_EQ(("\t" + bytes).find("\t91\t"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\tTZS2:"), std::string::npos) << bytes;
  const auto load = RunCommand("cd '" + dir_.string() + "' && " + env + "'" + TezgahBinary().string() +
                               "' web settings load sqlserver s.sf1 --show-passwords");
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.out,
            "B_SERVER=SQLEXPRESS\nB_VERI=master\nB_KULLANICI=velun\nB_KULLANICI_SIFRE=çok gizli\n"
            "B_OKUMA_SIFRE=91\nB_TABLO=ELEMANLAR\n");
  // Without being asked, the passwords are not shown.
  const auto masked = RunCommand("cd '" + dir_.string() + "' && " + env + "'" + TezgahBinary().string() +
                                 "' web settings load sqlserver s.sf1");
  ASSERT_EQ(masked.status, 0) << masked.err;
  EXPECT_EQ(masked.out,
            "B_SERVER=SQLEXPRESS\nB_VERI=master\nB_KULLANICI=velun\nB_KULLANICI_SIFRE=********\n"
            "B_OKUMA_SIFRE=********\nB_TABLO=ELEMANLAR\n");
  // Under another user's key the passwords stay empty and the command fails.
  const auto foreign = RunCommand("cd '" + dir_.string() + "' && TEZGAH_KEYRING=0 XDG_CONFIG_HOME='" + (dir_ / "baska").string() +
                                  "' '" + TezgahBinary().string() + "' web settings load sqlserver s.sf1");
  EXPECT_NE(foreign.status, 0);
  EXPECT_NE(foreign.out.find("B_KULLANICI_SIFRE=\n"), std::string::npos);
  EXPECT_NE(foreign.err.find("KULLANICI ŞİFRE açılamadı"), std::string::npos) << foreign.err;
}

}  // namespace
}  // namespace tezgah::test
