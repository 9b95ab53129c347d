// The connection settings files and the per-user key that protects their
// passwords.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/key_file_secrets.h"
#include "shell/cp1254.h"
#include "shell/text_file.h"
#include "support/test_paths.h"
#include "webpages/settings_file.h"

namespace tezgah::webpages {
namespace {
namespace fs = std::filesystem;
using test::FreshTempDir;
using test::ReadFileBytes;

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("webpages-settings");
    mine_ = std::make_unique<KeyFileSecrets>(dir_ / "ben/tezgah/secret.key");
  }
  fs::path dir_;
  PageInputs Typed() const {
    PageInputs in;
    in.server = "SUNUCU\\ÖRNEK";
    in.database = "veri tabanı";
    in.user = "kullanıcı";
    in.password = "gizli\"şifre%>";
    in.readPassword = "47";
    in.table = "İŞLER";
    return in;
  }
  void Write(const fs::path& file, const std::string& utf8) { ASSERT_TRUE(WriteBytesFile(file, *cp1254::Encode(utf8)).ok); }
  std::unique_ptr<KeyFileSecrets> mine_;
};

TEST_F(SettingsFiles, SaveThenLoadRestoresEveryBoxAndNoPasswordIsInTheClear) {
  for (Backend backend : {Backend::SqlServer, Backend::Access}) {
    const fs::path file = dir_ / (backend == Backend::SqlServer ? "ŞİFRE.SF1" : "ŞİFRE.SF2");
    const PageInputs typed = Typed();
    ASSERT_TRUE(SaveSettingsFile(file, backend, typed, *mine_).ok);
    const std::string bytes = ReadFileBytes(file);
    EXPECT_EQ(bytes.find(*cp1254::Encode("şifre")), std::string::npos);
    EXPECT_EQ(bytes.find("\t47\t"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\t'), backend == Backend::SqlServer ? 5 : 2);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);

    auto loaded = LoadSettingsFile(file, backend, PageInputs{}, *mine_);
    ASSERT_TRUE(loaded) << loaded.status().message;
    EXPECT_TRUE(loaded->problems.empty());
    const PageInputs& v = loaded->values;
    EXPECT_EQ(v.database, typed.database);
    EXPECT_EQ(v.readPassword, typed.readPassword);
    EXPECT_EQ(v.table, typed.table);
    if (backend == Backend::SqlServer) {
      EXPECT_EQ(v.server, typed.server);
      EXPECT_EQ(v.user, typed.user);
      EXPECT_EQ(v.password, typed.password);
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "ben/tezgah/secret.key").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsFiles, AnotherUsersKeyOrAChangedValueLeavesThePasswordEmpty) {
  const fs::path file = dir_ / "a.SF1";
  ASSERT_TRUE(SaveSettingsFile(file, Backend::SqlServer, Typed(), *mine_).ok);
  KeyFileSecrets other(dir_ / "baska/tezgah/secret.key");
  ASSERT_TRUE(other.Seal("x"));  // that user has a key of their own
  auto foreign = LoadSettingsFile(file, Backend::SqlServer, Typed(), other);
  ASSERT_TRUE(foreign) << foreign.status().message;
  EXPECT_EQ(foreign->values.password, "");
  EXPECT_EQ(foreign->values.readPassword, "");
  EXPECT_EQ(foreign->values.server, Typed().server);
  EXPECT_EQ(foreign->problems.size(), 2u);

  auto sealed = mine_->Seal("abc");
  ASSERT_TRUE(sealed);
  std::string changed = *sealed;
  changed[changed.size() - 3] = changed[changed.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(mine_->Open(changed));
  EXPECT_FALSE(mine_->Open("TZS1:kısa"));
  EXPECT_EQ(sealed->find_first_of("\t\r\n"), std::string::npos);
}

TEST_F(SettingsFiles, AKeyFileOthersCanReadIsRefused) {
  ASSERT_TRUE(mine_->Seal("x"));
  ::chmod((dir_ / "ben/tezgah/secret.key").c_str(), 0644);
  EXPECT_FALSE(mine_->Seal("x"));
}

TEST_F(SettingsFiles, EdgeCasesOfTheFileForm) {
  const fs::path file = dir_ / "f.SF1";
  const struct {
    const char* text;
    Backend backend;
    bool valid;
    const char* table;  // B_TABLO after loading
  } cases[] = {
      {"\t\t\t\t\t\r\n", Backend::SqlServer, true, ""},               // five TABs: six empty values
      {"S\tD\tU\tP\tR\tT\r\nikinci\tsatır\r\n", Backend::SqlServer, true, "T"},  // only the first line
      {"D\tR\tT\r\n", Backend::SqlServer, false, "ESKİ"},              // an SF2 file in the SQL Server window
      {"S\tD\tU\tP\tR\tT\r\n", Backend::Access, true, "U"},           // an SF1 file in the Access window
      {"", Backend::Access, false, "ESKİ"},
      {"D\tR\tT\tfazla", Backend::Access, true, "T"},                   // extra fields ignored, no line end needed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write(file, c.text);
    PageInputs current;
    current.table = "ESKİ";
    auto loaded = LoadSettingsFile(file, c.backend, current, *mine_);
    EXPECT_EQ(loaded.status().ok, c.valid);
    if (!loaded) {
      EXPECT_EQ(loaded.status().message, kNotASettingsFile);
      continue;
    }
    EXPECT_EQ(loaded->values.table, c.table);
  }
  // A plain password loads as it is.
  Write(file, "S\tD\tU\tdüz\t12\tT\r\n");
  auto plain = LoadSettingsFile(file, Backend::SqlServer, PageInputs{}, *mine_);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->values.password, "düz");
  EXPECT_EQ(plain->values.readPassword, "12");
}

TEST_F(SettingsFiles, UnwritableOrShiftingValuesAreRefusedAndTheOldFileStays) {
  const fs::path file = dir_ / "eski.SF2";
  Write(file, "eski\tR\tT\r\n");
  const std::string before = ReadFileBytes(file);
  for (const char* bad : {"a\tb", "a\r\nb", "a\nb"}) {
    PageInputs in = Typed();
    in.table = bad;
    const Status saved = SaveSettingsFile(file, Backend::Access, in, *mine_);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("TABLO"), std::string::npos) << saved.message;
    EXPECT_EQ(ReadFileBytes(file), before);
  }
  EXPECT_FALSE(SaveSettingsFile(dir_ / "yok/klasor.SF2", Backend::Access, Typed(), *mine_).ok);
  EXPECT_FALSE(LoadSettingsFile(dir_ / "yok.SF2", Backend::Access, PageInputs{}, *mine_));
  for (const auto& entry : fs::directory_iterator(dir_))  // no half-written file left beside it
    EXPECT_EQ(entry.path().filename().string().find(".yeni"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tezgah::webpages
