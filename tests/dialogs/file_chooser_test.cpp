#include "dialogs/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

TEST(KarakterGecerli, KeepsOnlyTheValidSet) {
  const char* cases[][2] = {
      {"a b*c?.txt", "abc.txt"},
      {"x*?y", "xy"},                         // two invalid side by side, one pass
      {"ŞİFRE ğüşıöç.SF1", "ŞİFREğüşıöç.SF1"},  // Turkish letters stay, the blank goes
      {"../etc/passwd", "..etcpasswd"},         // no separator survives
      {"a\tb\"c<d>e|f:g\\h~", "abcdefgh"},
      {"!#$%&'()+-.,;=@[]^_`{}", "!#$%&'()+-.,;=@[]^_`{}"},
      {"é€ß", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KARAKTER_GECERLI(c[0]), c[1]) << c[0];
}

TEST(ChooserTypeEntries, PatternAndType) {
  struct Case {
    const char *entry, *pattern, *type;
  } cases[] = {
      {"*.SF1(ŞİFRE DOSYALARI)", "*.SF1", "SF1"},
      {"*.*(TÜM DOSYALAR)", "*.*", ""},
      {"*.TXT (Metin Dosyaları)", "*.TXT", "TXT"},
      {"*.mdb(Access 2003)", "*.mdb", "mdb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PatternOfTypeEntry(c.entry), c.pattern) << c.entry;
    EXPECT_EQ(TypeOfTypeEntry(c.entry), c.type) << c.entry;
  }
  EXPECT_TRUE(MatchesFilePattern("FABRIKA.MDB", "*.mdb"));
  EXPECT_TRUE(MatchesFilePattern("README", "*.*"));
  EXPECT_TRUE(MatchesFilePattern("a.htm", "*.txt;*.HTM"));
  EXPECT_TRUE(MatchesFilePattern("ab1.txt", "ab?.txt"));
  EXPECT_FALSE(MatchesFilePattern("rapor.txt.bak", "*.txt"));
  EXPECT_FALSE(MatchesFilePattern("x.mdbx", "*.mdb"));
}

class ChooserConfirm : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::FreshTempDir("chooser-confirm").string();
    std::ofstream(dir + "/var.mdb") << "x";
    fs::create_directory(dir + "/alt");
  }
  std::string dir;
  ChooserFields f;
};

TEST_F(ChooserConfirm, TypedTypeIsReplacedByTheListsType) {
  f.DOSYA_YONTEM = kModeSave;
  EXPECT_EQ(f.Confirm(dir, "ŞİFRE.txt", "*.SF1(ŞİFRE DOSYALARI)"), ConfirmStep::Accept);
  EXPECT_EQ(f.DOSYA_AD_TUR, "ŞİFRE.SF1");
  EXPECT_EQ(f.DOSYA_AD, "ŞİFRE");
  EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, dir + "/ŞİFRE.SF1");
  EXPECT_EQ(f.DOSYA_DIZIN_AD, dir + "/ŞİFRE");
  EXPECT_EQ(f.DOSYA_DIZIN, dir + "/");
}

TEST_F(ChooserConfirm, WithoutATypeTheNameFieldsSwap) {
  f.DOSYA_YONTEM = kModeSave;
  EXPECT_EQ(f.Confirm(dir, "rapor.txt", "*.*(TÜM DOSYALAR)"), ConfirmStep::Accept);
  EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, dir + "/rapor.txt");
  EXPECT_EQ(f.DOSYA_AD_TUR, "rapor");
  EXPECT_EQ(f.DOSYA_AD, "rapor.txt");
  EXPECT_EQ(f.DOSYA_DIZIN_AD, dir + "/rapor");
}

TEST_F(ChooserConfirm, ModeChecks) {
  f.DOSYA_YONTEM = kModeOpen;
  EXPECT_EQ(f.Confirm(dir, "yok", "*.mdb(Access 2003)"), ConfirmStep::NoValidFile);
  EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, dir + "/yok.mdb");  // written although refused
  EXPECT_EQ(f.DOSYA_TAMAM, 0);
  EXPECT_EQ(f.Confirm(dir, "alt", "*.*(TÜM DOSYALAR)"), ConfirmStep::NoValidFile);  // a folder is no file
  EXPECT_EQ(f.Confirm(dir, "var", "*.mdb(Access 2003)"), ConfirmStep::Accept);

  f.DOSYA_YONTEM = kModeSave;
  EXPECT_EQ(f.Confirm(dir, "var.txt", "*.mdb(Access 2003)"), ConfirmStep::AskOverwrite);
  EXPECT_EQ(chooser_text::Overwrite(f.DOSYA_AD_TUR), "var.mdb\r\nDOSYASI ZATEN VAR!\r\n\r\nÜZERİNE YAZILSIN MI?");
  EXPECT_EQ(f.Confirm(dir, "yeni", "*.mdb(Access 2003)"), ConfirmStep::Accept);

  f.DOSYA_YONTEM = kModeFolder;
  EXPECT_EQ(f.Confirm(dir + "/alt", "", "*.*(TÜM DOSYALAR)"), ConfirmStep::Accept);
  EXPECT_EQ(f.DOSYA_DIZIN, dir + "/alt/");
  EXPECT_EQ(f.Confirm(dir + "/silindi", "", "*.*(TÜM DOSYALAR)"), ConfirmStep::AskNotAFolder);
  EXPECT_EQ(chooser_text::NotAFolder(f.DOSYA_AD_TUR), "\r\nGEÇERLİ BİR KLASÖR SEÇİLMEDİ!");
}

TEST_F(ChooserConfirm, ANameDifferingOnlyInCaseFindsTheExistingFile) {
  std::ofstream(dir + "/b.MDB") << "x";
  std::ofstream(dir + "/İçerik.txt") << "x";
  struct Case {
    int mode;
    const char *typed, *entry;
    ConfirmStep step;
    const char *path, *adTur, *ad;
  } cases[] = {
      {kModeSave, "b.MDB", "*.mdb(Access 2003)", ConfirmStep::AskOverwrite, "/b.MDB", "b.MDB", "b"},
      {kModeSave, "B", "*.mdb(Access 2003)", ConfirmStep::AskOverwrite, "/b.MDB", "b.MDB", "b"},
      {kModeSave, "VAR", "*.MDB(METİN DOSYALARI)", ConfirmStep::AskOverwrite, "/var.mdb", "var.mdb", "var"},
      {kModeOpen, "b.mdb", "*.*(TÜM DOSYALAR)", ConfirmStep::Accept, "/b.MDB", "b", "b.MDB"},
      {kModeOpen, "içerik.TXT", "*.*(TÜM DOSYALAR)", ConfirmStep::Accept, "/İçerik.txt", "İçerik", "İçerik.txt"},
      {kModeSave, "c.mdb", "*.mdb(Access 2003)", ConfirmStep::Accept, "/c.mdb", "c.mdb", "c"},
  };
  for (const Case& c : cases) {
    f.DOSYA_YONTEM = c.mode;
    EXPECT_EQ(f.Confirm(dir, c.typed, c.entry), c.step) << c.typed;
    EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, dir + c.path) << c.typed;
    EXPECT_EQ(f.DOSYA_AD_TUR, c.adTur) << c.typed;
    EXPECT_EQ(f.DOSYA_AD, c.ad) << c.typed;
  }
  // Of two files that differ in case, the one picked is the one asked about.
  std::ofstream(dir + "/b.mdb") << "x";
  f.DOSYA_YONTEM = kModeSave;
  EXPECT_EQ(f.Confirm(dir, "b.MDB", "*.mdb(Access 2003)"), ConfirmStep::AskOverwrite);
  EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, dir + "/b.MDB");
  EXPECT_EQ(f.Confirm(dir, "b.mdb", "*.mdb(Access 2003)"), ConfirmStep::AskOverwrite);
  EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, dir + "/b.mdb");
  EXPECT_TRUE(SameFileName("FABRİKA.mdb", "fabrika.MDB"));
  EXPECT_TRUE(SameFileName("ŞEHİR", "şehir"));
  EXPECT_FALSE(SameFileName("a.mdb", "a.mdbx"));
}

TEST_F(ChooserConfirm, SavingNeedsANameAndNoFolderOfThatName) {
  f.DOSYA_YONTEM = kModeSave;
  for (const char* name : {"", "  ", ".mdb", ".gizli"}) {
    EXPECT_EQ(f.Confirm(dir, name, "*.mdb(Access 2003)"), ConfirmStep::NoName) << name;
    EXPECT_EQ(f.Confirm(dir, name, "*.*(TÜM DOSYALAR)"), ConfirmStep::NoName) << name;
  }
  EXPECT_EQ(f.Confirm(dir, "alt", "*.*(TÜM DOSYALAR)"), ConfirmStep::IsAFolder);
  EXPECT_EQ(chooser_text::IsAFolder(f.DOSYA_AD_TUR),
            "alt\r\nBİR KLASÖRÜN ADI; DOSYA OLARAK KAYDEDİLEMEZ!\r\nBAŞKA BİR DOSYA ADI YAZINIZ.");
  EXPECT_EQ(f.Confirm(dir, "alt", "*.mdb(Access 2003)"), ConfirmStep::Accept);  // alt.mdb is no folder
}

TEST_F(ChooserConfirm, TheRootEndsInOneSeparator) {
  f.DOSYA_YONTEM = kModeFolder;
  EXPECT_EQ(f.Confirm("/", "", "*.*(TÜM DOSYALAR)"), ConfirmStep::Accept);
  EXPECT_EQ(f.DOSYA_DIZIN, "/");
  f.DOSYA_YONTEM = kModeSave;
  f.Confirm("/", "x.txt", "*.*(TÜM DOSYALAR)");
  EXPECT_EQ(f.DOSYA_DIZIN_AD_TUR, "/x.txt");
}

TEST_F(ChooserConfirm, CancelAfterAnEarlierConfirmation) {
  f.DOSYA_YONTEM = kModeSave;
  ASSERT_EQ(f.Confirm(dir, "yeni", "*.mdb(Access 2003)"), ConfirmStep::Accept);
  f.Accept();
  EXPECT_EQ(f.DOSYA_TAMAM, 1);
  f.Cancel();
  EXPECT_EQ(f.DOSYA_TAMAM, 0);
}

TEST(ChooserFolders, ListingDeletingAndClimbingBack) {
  const std::string dir = test::FreshTempDir("chooser-folders").string();
  std::ofstream(dir + "/b.TXT") << "x";
  std::ofstream(dir + "/a.txt") << "x";
  std::ofstream(dir + "/c.mdb") << "x";
  std::ofstream(dir + "/.gizli.txt") << "x";
  fs::create_directory(dir + "/şehir");
  fs::create_directory(dir + "/sayfa");
  fs::create_directory(dir + "/dolu");
  std::ofstream(dir + "/dolu/içerik.txt") << "x";

  const FolderListing listing = ListFolder(dir, "*.txt");
  EXPECT_EQ(listing.files, (std::vector<std::string>{"a.txt", "b.TXT"}));
  EXPECT_EQ(listing.folders, (std::vector<std::string>{"dolu", "sayfa", "şehir"}));

  // A folder with anything in it is never removed, and a folder is no file.
  EXPECT_FALSE(RemoveEmptyFolder(dir + "/dolu").ok);
  EXPECT_TRUE(fs::exists(dir + "/dolu/içerik.txt"));
  EXPECT_FALSE(DeleteOneFile(dir + "/dolu").ok);
  EXPECT_TRUE(fs::exists(dir + "/dolu/içerik.txt"));
  EXPECT_TRUE(DeleteOneFile(dir + "/a.txt").ok);
  EXPECT_FALSE(fs::exists(dir + "/a.txt"));
  EXPECT_TRUE(RemoveEmptyFolder(dir + "/sayfa").ok);
  EXPECT_FALSE(fs::exists(dir + "/sayfa"));

  EXPECT_EQ(ExistingPartOf(dir + "/sayfa"), dir);
  EXPECT_EQ(ExistingPartOf(dir + "/şehir"), dir + "/şehir");

  std::string created;
  EXPECT_TRUE(CreateFolderIn(dir + "/şehir", "yeni klasör", &created).ok);
  EXPECT_EQ(created, dir + "/şehir/yeni klasör");
  EXPECT_TRUE(fs::is_directory(created));
  for (const char* bad : {"", ".", "..", "a/b", "../dışarı"}) {
    EXPECT_FALSE(CreateFolderIn(dir, bad, nullptr).ok) << bad;
  }
  EXPECT_FALSE(fs::exists(fs::path(dir).parent_path() / "dışarı"));

  EXPECT_EQ(ParentFolder("/a/b"), "/a");
  EXPECT_EQ(ParentFolder("/a"), "/");
  EXPECT_EQ(JoinFolder("/", "x"), "/x");
}

}  // namespace
}  // namespace tezgah
