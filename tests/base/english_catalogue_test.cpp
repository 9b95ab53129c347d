// The language the program speaks and the catalogue of its English: the
// choice follows the locale as gettext's does, and a message put together
// from pieces reads in English with its values in place.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "base/english_catalogue.h"
#include "base/localized_stream.h"
#include "base/ui_language.h"

namespace tezgah::test {
namespace {

TEST(UiLanguage, FollowsTheLocaleAsGettextDoes) {
  using Env = std::map<std::string, std::string>;
  const struct {
    Env env;
    UiLanguage expected;
  } cases[] = {
      {{}, UiLanguage::Turkish},
      {{{"LANG", "en_US.UTF-8"}}, UiLanguage::English},
      {{{"LANG", "en_GB.UTF-8"}}, UiLanguage::English},
      {{{"LANG", "en"}}, UiLanguage::English},
      {{{"LANG", "tr_TR.UTF-8"}}, UiLanguage::Turkish},
      {{{"LANG", "de_DE.UTF-8"}}, UiLanguage::Turkish},  // no catalogue: the program's own language
      {{{"LANG", "C.UTF-8"}}, UiLanguage::Turkish},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, UiLanguage::English},
      {{{"LANG", "C"}, {"LANGUAGE", "en"}}, UiLanguage::Turkish},  // gettext ignores LANGUAGE in the C locale
      {{{"LANG", "POSIX"}, {"LANGUAGE", "en"}}, UiLanguage::Turkish},
      {{{"LANG", "tr_TR.UTF-8"}, {"LANGUAGE", "en_GB:tr"}}, UiLanguage::English},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "tr"}}, UiLanguage::Turkish},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:fr"}}, UiLanguage::English},  // none spoken: the locale's
      {{{"LANG", "tr_TR.UTF-8"}, {"LANGUAGE", "de:en"}}, UiLanguage::English},  // the first one spoken
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, UiLanguage::English},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "tr_TR.UTF-8"}}, UiLanguage::Turkish},
      {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, UiLanguage::English},
      {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "tr_TR.UTF-8"}}, UiLanguage::Turkish},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "tr_TR.UTF-8"}}, UiLanguage::English},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en"}}, UiLanguage::Turkish},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.env) shown += name + "=" + value + " ";
    const auto read = [&c](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(LanguageFromEnvironment(read), c.expected) << shown;
  }
}

TEST(UiLanguage, TheSettingNamesALanguageOrLeavesItToTheSystem) {
  EXPECT_EQ(LanguageFromSetting("tr"), UiLanguage::Turkish);
  EXPECT_EQ(LanguageFromSetting("en"), UiLanguage::English);
  EXPECT_EQ(LanguageFromSetting("system"), std::nullopt);
  EXPECT_EQ(LanguageFromSetting(""), std::nullopt);
  EXPECT_EQ(LanguageFromSetting("fr"), std::nullopt);
}

// Speaks English for the span of a test, whatever the language was.
class InEnglish : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = ProgramLanguage();
    SetProgramLanguage(UiLanguage::English);
  }
  void TearDown() override { SetProgramLanguage(before_); }

 private:
  UiLanguage before_ = UiLanguage::Turkish;
};

TEST_F(InEnglish, MessagesPutTogetherFromPiecesReadInEnglish) {
  const std::pair<std::string, std::string> cases[] = {
      {"DOSYA gerekli.", "DOSYA is required."},
      {"x.mdb dosyası yok", "x.mdb: no such file"},
      // A reason inside a reason: each part in English, the values as they were.
      {"a b.mdb açılamadı: a b.mdb dosyası okunamadı: erişim izni yok",
       "cannot open a b.mdb: cannot read a b.mdb: permission denied"},
      // Values out of order in the English.
      {"TUTAR alanına yazılan 'x' değeri sayıya çevrilemiyor",
       "the value 'x' for field TUTAR cannot be turned into a number"},
      // Digits alone: a name with blanks stays whole before the count.
      {"veri/a b.txt.php 3 kayıt içeriyor; korundu, boş olanıyla değiştirilmedi (değiştirmek için --replace-data)",
       "veri/a b.txt.php holds 3 records; it was kept, not replaced with an empty one (to replace it: "
       "--replace-data)"},
      {"tezgah: bilinmeyen komut: frob", "tezgah: unknown command: frob"},
      {"'T' tablosu bir ilişkide yer alıyor (R); önce ilişkiyi silin",
       "table 'T' takes part in a relationship (R); delete the relationship first"},
      // The engine's damage details inside its words, a reason inside a reason inside a reason.
      {"Bozuk Access dosyası: 12. sayfa dosyanın dışında", "damaged Access file: page 12 lies outside the file"},
      {"a.mdb açılamadı: Dizin bozuk: ağaç çok derin.", "cannot open a.mdb: damaged index: the tree is too deep."},
      {"Veritabanı salt okunur açıldı (Access dosyası açılamadı: g.mdb: disk salt okunur)",
       "the database was opened read-only (cannot open the Access file: g.mdb: the disk is read-only)"},
      // What failed, then the system's or the keyring's reason: each part that is an entry in English.
      {"x/a b.key: erişim izni yok", "x/a b.key: permission denied"},
      {"OKUMA ŞİFRESİ: korunmuş değer bozuk", "READ PASSWORD: the protected value is damaged"},
      // A failure in general words beside one in particular: the particular one's English.
      {"g.mdb yazılamadı: Dosyaya yazılamadı: disk kotası doldu", "cannot write g.mdb: cannot write to the file: disk quota exceeded"},
      {"Eklenen kayıtlar dosyaya yazılamadı: Dosyaya yazılamadı: disk kotası doldu",
       "the added records could not be written to the file: cannot write to the file: disk quota exceeded"},
      // A server's own words stay as the server said them.
      {"'ali' kullanıcısının girişi kabul edilmedi (kullanıcı adı ya da şifre) (Access denied for user 'ali')",
       "user 'ali' could not log in (user name or password) (Access denied for user 'ali')"},
  };
  for (const auto& [turkish, english] : cases) EXPECT_EQ(Localized(turkish), english) << turkish;
}

TEST_F(InEnglish, AnIndentedLineKeepsItsIndent) {
  EXPECT_EQ(LocalizedLines("Sayfalar yazıldı, ancak veri tabanı oluşturulamadı:\n"
                           "  Veri tabanı oluşturulamadı: a.mdb: diskte yer kalmadı\n"),
            "The pages were written, but the database could not be created:\n"
            "  cannot create the database: a.mdb: no space left on the disk\n");
}

TEST_F(InEnglish, AMessageThatGoesOnInTheNextLinesIsReadWhole) {
  const std::pair<std::string, std::string> cases[] = {
      // A name with a line break in it.
      {"tezgah: Tablo adı (TABLO) \"a\nb\" olamaz: \"[\", \"]\" ya da satır sonu gibi denetim karakterleri içeremez.\n",
       "tezgah: The table name (TABLE) cannot be \"a\nb\": it cannot hold \"[\", \"]\" or control characters such as a "
       "line break.\n"},
      // A server's reason of several lines, its own words kept.
      {"tezgah: h:1 PostgreSQL sunucusu ile bağlantı kurulamadı (connection refused\n\tIs the server running?)\n"
       "Ayrıntılar için: tezgah --help\n",
       "tezgah: no connection could be made to PostgreSQL server h:1 (connection refused\n\tIs the server running?)\n"
       "For details: tezgah --help\n"},
      // Left open to the end: each line as it reads by itself.
      {"tezgah: \"x dosyası yok\nAyrıntılar için: tezgah --help\n", "tezgah: \"x: no such file\nFor details: tezgah --help\n"},
  };
  for (const auto& [turkish, english] : cases) EXPECT_EQ(LocalizedLines(turkish), english) << turkish;
}

TEST_F(InEnglish, ATextWithoutAnEntryStaysAsItIs) {
  EXPECT_EQ(EnglishFor("bu cümle katalogda yok"), std::nullopt);
  EXPECT_EQ(Localized("bu cümle katalogda yok"), "bu cümle katalogda yok");
  EXPECT_EQ(Localized("  `ADSOYAD` VARCHAR(50)"), "  `ADSOYAD` VARCHAR(50)");
  EXPECT_EQ(Localized("a.mdb: bilinmeyen bir neden"), "a.mdb: bilinmeyen bir neden");
}

TEST_F(InEnglish, AVeryLongLineIsLeftAsItIsAndQuickly) {
  const std::string statement = "tezgah: SQL deyiminde hata (1. karakter, metin): " + std::string(1 << 20, 'x');
  EXPECT_EQ(Localized(statement), statement);
  const std::string message = "tezgah: " + std::string(1500, 'a') + " dosyası yok";
  EXPECT_EQ(Localized(message), "tezgah: " + std::string(1500, 'a') + ": no such file");
}

TEST_F(InEnglish, AStreamPassesEachLineThroughTheCatalogue) {
  std::ostringstream target;
  {
    LocalizedStream err(target);
    err << "tezgah: " << "x.mdb" << " dosyası yok\n" << "Ayrıntılar için: tezgah mdb --help\n";
    err << "satır sonu olmayan";
  }
  EXPECT_EQ(target.str(), "tezgah: x.mdb: no such file\nFor details: tezgah mdb --help\nsatır sonu olmayan");
}

TEST(EnglishCatalogue, TurkishLeavesEveryTextAsItIs) {
  ASSERT_EQ(ProgramLanguage(), UiLanguage::Turkish);
  EXPECT_EQ(Localized("x.mdb dosyası yok"), "x.mdb dosyası yok");
  EXPECT_EQ(LocalizedLines("DOSYA gerekli.\nAyrıntılar için: tezgah --help\n"),
            "DOSYA gerekli.\nAyrıntılar için: tezgah --help\n");
  std::ostringstream target;
  {
    LocalizedStream err(target);
    err << "x.mdb dosyası yok\n";
  }
  EXPECT_EQ(target.str(), "x.mdb dosyası yok\n");
}

TEST(EnglishCatalogue, EveryEntryHasItsEnglishAndEachTurkishTextOneEntry) {
  std::map<std::string, int> seen;
  for (const auto catalogue : {HelpCatalogue(), MessageCatalogue()}) {
    for (const CatalogueEntry& entry : catalogue) {
      EXPECT_STRNE(entry.english, "") << entry.turkish;
      EXPECT_EQ(++seen[entry.turkish], 1) << "twice in the catalogue: " << entry.turkish;
    }
  }
}

}  // namespace
}  // namespace tezgah::test
