// The connection settings files and the per-user key that protects their
// passwords.
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "secrets/key_file_secrets.h"
#include "secrets/secret_box.h"
#include "base/cp1254.h"
#include "base/text_file.h"
#include "support/test_paths.h"
#include "webpages/settings_file.h"

namespace tezgah::webpages {
namespace {
// The place under which the tests seal and open values directly. Seal and Open have to be given
// the same place, so the failures expected below come from the text or the key and not from a
// different place.
constexpr std::string_view kPlace = "SF1/B_KULLANICI_SIFRE";
namespace fs = std::filesystem;
using test::FreshTempDir;
using test::ReadFileBytes;

// Each test gets a folder of its own and a key store inside it. The constructor is only given a
// path; the tests that need the key file itself call Seal first, because that is what makes it.
class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("webpages-settings");
    mine_ = std::make_unique<KeyFileSecrets>(dir_ / "ben/tezgah/secret.key");
  }
  fs::path dir_;
  // The texts are chosen to be awkward: a backslash, Turkish letters, and a quote with %> in the
  // password. The read password is short and plain, so that a search between TABs can find it if
  // it is written unsealed.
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
  // Settings files are in cp1254, so literals in UTF-8 are converted here. The result of Encode is
  // used unchecked, so the text must have a form in cp1254. A failed ASSERT leaves this helper
  // only, and the calling test goes on.
  void Write(const fs::path& file, const std::string& utf8) { ASSERT_TRUE(WriteBytesFile(file, *cp1254::Encode(utf8)).ok); }
  std::unique_ptr<KeyFileSecrets> mine_;
};

TEST_F(SettingsFiles, SaveThenLoadRestoresEveryBoxAndNoPasswordIsInTheClear) {
  for (Backend backend : {Backend::SqlServer, Backend::Access}) {
    const fs::path file = dir_ / (backend == Backend::SqlServer ? "ŞİFRE.SF1" : "ŞİFRE.SF2");
    const PageInputs typed = Typed();
    ASSERT_TRUE(SaveSettingsFile(file, backend, typed, *mine_).ok);
    const std::string bytes = ReadFileBytes(file);
    // The search text is in cp1254 like the file. In UTF-8 the letter ş has other bytes and the
    // search would pass even on an open password.
    EXPECT_EQ(bytes.find(*cp1254::Encode("şifre")), std::string::npos);
    // The read password lies between two TABs in both kinds of file. Searching for 47 alone could
    // hit the same two characters by chance inside a sealed value.
    EXPECT_EQ(bytes.find("\t47\t"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // An .SF1 holds six values and so five TABs, an .SF2 three values and two TABs. The exact
    // count also shows that sealing adds no separator.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\t'), backend == Backend::SqlServer ? 5 : 2);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);

    // Loading over empty inputs means that each value compared below must have come from the file.
    auto loaded = LoadSettingsFile(file, backend, PageInputs{}, *mine_);
    ASSERT_TRUE(loaded) << loaded.status().message;
    EXPECT_TRUE(loaded->problems.empty());
    const PageInputs& v = loaded->values;
    EXPECT_EQ(v.database, typed.database);
    EXPECT_EQ(v.readPassword, typed.readPassword);
    EXPECT_EQ(v.table, typed.table);
    // An .SF2 keeps only the database, the read password and the table, so these three boxes are
    // compared for an .SF1 alone.
    if (backend == Backend::SqlServer) {
      EXPECT_EQ(v.server, typed.server);
      EXPECT_EQ(v.user, typed.user);
      EXPECT_EQ(v.password, typed.password);
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "ben/tezgah/secret.key").c_str(), &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsFiles, AnotherUsersKeyOrAChangedValueLeavesThePasswordEmpty) {
  const fs::path file = dir_ / "a.SF1";
  ASSERT_TRUE(SaveSettingsFile(file, Backend::SqlServer, Typed(), *mine_).ok);
  KeyFileSecrets other(dir_ / "baska/tezgah/secret.key");
  ASSERT_TRUE(other.Seal("x", kPlace));  // that user has a key of their own
  // The current inputs already hold both passwords. Finding them empty afterwards shows that a
  // value that does not open clears its box instead of leaving the earlier text there.
  auto foreign = LoadSettingsFile(file, Backend::SqlServer, Typed(), other);
  ASSERT_TRUE(foreign) << foreign.status().message;
  EXPECT_EQ(foreign->values.password, "");
  EXPECT_EQ(foreign->values.readPassword, "");
  EXPECT_EQ(foreign->values.server, Typed().server);
  // One problem for each of the two sealed values; the rest of the line still loads.
  EXPECT_EQ(foreign->problems.size(), 2u);

  auto sealed = mine_->Seal("abc", kPlace);
  ASSERT_TRUE(sealed);
  std::string changed = *sealed;
  // An A becomes B and anything else becomes A, so the text surely differs while its length and
  // prefix stay the same.
  changed[changed.size() - 3] = changed[changed.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(mine_->Open(changed, kPlace));
  EXPECT_FALSE(mine_->Open("TZS1:kısa", kPlace));
  // Both known prefixes are tried with a body too short to hold a nonce and a tag, so a damaged
  // value must give a failure under either form.
  EXPECT_FALSE(mine_->Open("TZS2:kısa", kPlace));
  // TAB separates the values and a line break ends them, so a sealed value holding one of these
  // would shift the fields after it.
  EXPECT_EQ(sealed->find_first_of("\t\r\n"), std::string::npos);
}

// Splits the first line without decoding it. The list starts with one empty field and each TAB
// opens another, so "D\t\tT\r\n" gives "D", "" and "T". Without a CR the whole text is taken.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields{""};
  for (char c : line.substr(0, line.find('\r')))
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  return fields;
}

// The reverse of Fields: a TAB goes before each field except the first, and CR LF closes the line.
// Together they let a test rearrange sealed values without touching their bytes.
std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
  return line + "\r\n";
}

// A sealed value is bound to its field and its kind of file: moved to
// another field, or into the other kind of file, it does not open, and the
// message says it was moved rather than that it is another user's.
TEST_F(SettingsFiles, SwappedOrMovedSealedValuesAreRefusedAndSaySo) {
  const fs::path sf1 = dir_ / "a.SF1", sf2 = dir_ / "a.SF2";
  ASSERT_TRUE(SaveSettingsFile(sf1, Backend::SqlServer, Typed(), *mine_).ok);
  ASSERT_TRUE(SaveSettingsFile(sf2, Backend::Access, Typed(), *mine_).ok);
  // In an .SF1 the order is server, database, user, login password, read password, table, so
  // one[3] and one[4] are the sealed ones. In an .SF2 it is database, read password, table, so
  // two[1] is.
  const auto one = Fields(ReadFileBytes(sf1)), two = Fields(ReadFileBytes(sf2));
  ASSERT_EQ(one.size(), 6u);
  ASSERT_EQ(two.size(), 3u);
  const fs::path file = dir_ / "degismis";
  const struct {
    const char* what;
    Backend backend;
    std::vector<std::string> fields;
    std::vector<std::string> problems;  // the fields refused, each with where its value belongs
  } cases[] = {
      {"the two passwords of an .SF1 swapped", Backend::SqlServer, {one[0], one[1], one[2], one[4], one[3], one[5]},
       {"KULLANICI ŞİFRE açılamadı: korunmuş değer bu alanın değil; .SF1 dosyasının OKUMA ŞİFRESİ alanı için korunmuş",
        "OKUMA ŞİFRESİ açılamadı: korunmuş değer bu alanın değil; .SF1 dosyasının KULLANICI ŞİFRE alanı için korunmuş"}},
      {"the login password copied over the read password", Backend::SqlServer,
       {one[0], one[1], one[2], one[3], one[3], one[5]},
       {"OKUMA ŞİFRESİ açılamadı: korunmuş değer bu alanın değil; .SF1 dosyasının KULLANICI ŞİFRE alanı için korunmuş"}},
      {"an .SF1 read password moved into an .SF2", Backend::Access, {two[0], one[4], two[2]},
       {"OKUMA ŞİFRESİ açılamadı: korunmuş değer bu alanın değil; .SF1 dosyasının OKUMA ŞİFRESİ alanı için korunmuş"}},
      {"an .SF2 read password moved into an .SF1", Backend::SqlServer, {one[0], one[1], one[2], one[3], two[1], one[5]},
       {"OKUMA ŞİFRESİ açılamadı: korunmuş değer bu alanın değil; .SF2 dosyasının OKUMA ŞİFRESİ alanı için korunmuş"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fields were read from a file and are in cp1254 already, so they are written as bytes;
    // Write would encode them a second time.
    ASSERT_TRUE(WriteBytesFile(file, Line(c.fields)).ok);
    auto loaded = LoadSettingsFile(file, c.backend, Typed(), *mine_);
    ASSERT_TRUE(loaded) << loaded.status().message;
    // Must be an ASSERT, since the loop below indexes both lists by the expected count.
    ASSERT_EQ(loaded->problems.size(), c.problems.size());
    // The order counts too: the login password is reported before the read password. rfind from
    // position 0 matches only at the start, so a message may carry more text after the expected
    // part.
    for (std::size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_EQ(loaded->problems[i].rfind(c.problems[i], 0), 0u) << loaded->problems[i];
    // A refused value leaves its box empty; one in its own place opens.
    if (c.backend == Backend::SqlServer) {
      EXPECT_EQ(loaded->values.readPassword, "");
      // Two problems occur only in the swapped case, where the login password is refused as well.
      // In the other .SF1 cases it is in its own field and opens.
      EXPECT_EQ(loaded->values.password, c.problems.size() == 2 ? "" : Typed().password);
    } else {
      EXPECT_EQ(loaded->values.readPassword, "");
    }
  }
}

// Files that the program wrote before values were bound to their place
// (TZS1: with the prefix alone as associated data) still load.
TEST_F(SettingsFiles, AFileOfTheOlderUnboundFormStillLoads) {
  ASSERT_TRUE(mine_->Seal("x", kPlace));  // makes the user's key
  const std::string key = ReadFileBytes(dir_ / "ben/tezgah/secret.key");
  // The key file holds the raw key and nothing else, which is why its bytes can be given to
  // libsodium directly.
  ASSERT_EQ(key.size(), kSecretKeyBytes);
  // sodium_init returns 1 when the library is already set up, which is no failure; only a negative
  // result is.
  ASSERT_GE(sodium_init(), 0);
  // Builds the prefix followed by unpadded base64 of nonce, ciphertext and tag. "eski şifre" is 11
  // bytes in UTF-8, so the box is 24 + 11 + 16 = 51 bytes and its text 68 characters.
  auto oldForm = [&](const std::string& secret) {
    const std::string prefix = "TZS1:";
    std::string box(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + secret.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(bytes, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long length = 0;
    // The nonce stays in front of the ciphertext because opening needs it. The null argument is
    // the secret nonce, which this cipher does not use.
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &length,
                                               reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                                               reinterpret_cast<const unsigned char*>(prefix.data()), prefix.size(), nullptr,
                                               bytes, reinterpret_cast<const unsigned char*>(key.data()));
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_encoded_len(box.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, box.size(), variant);
    // The encoded length counts the closing zero byte. Going through c_str() leaves it out, where
    // adding the string itself would put a zero into the file.
    return prefix + text.c_str();
  };
  const fs::path file = dir_ / "eski.SF1";
  // Sealed texts are plain ASCII and pass through the cp1254 step unchanged, so the secret inside
  // them remains UTF-8.
  Write(file, "S\tD\tU\t" + oldForm("eski şifre") + "\t" + oldForm("12") + "\tT\r\n");
  auto loaded = LoadSettingsFile(file, Backend::SqlServer, PageInputs{}, *mine_);
  ASSERT_TRUE(loaded) << loaded.status().message;
  EXPECT_TRUE(loaded->problems.empty()) << loaded->problems.front();
  EXPECT_EQ(loaded->values.password, "eski şifre");
  EXPECT_EQ(loaded->values.readPassword, "12");
  // Saved again, the values take the bound form.
  ASSERT_TRUE(SaveSettingsFile(file, Backend::SqlServer, loaded->values, *mine_).ok);
  const auto fields = Fields(ReadFileBytes(file));
  EXPECT_EQ(fields[3].rfind("TZS2:", 0), 0u);
  EXPECT_EQ(fields[4].rfind("TZS2:", 0), 0u);
  // An old value turned into the new form by its prefix does not open.
  std::string relabelled = oldForm("x");
  // Both prefixes are five characters, so the body stays intact. Its tag was computed with the old
  // prefix as associated data and cannot match under the new form.
  relabelled.replace(0, 5, "TZS2:");
  EXPECT_FALSE(mine_->Open(relabelled, kPlace));
}

TEST_F(SettingsFiles, AKeyFileOthersCanReadIsRefused) {
  ASSERT_TRUE(mine_->Seal("x", kPlace));
  ::chmod((dir_ / "ben/tezgah/secret.key").c_str(), 0644);
  // The same store object sealed a moment ago, so the mode of the key file must be looked at on
  // each use and not just on the first.
  EXPECT_FALSE(mine_->Seal("x", kPlace));
}

TEST_F(SettingsFiles, EdgeCasesOfTheFileForm) {
  const fs::path file = dir_ / "f.SF1";
  const struct {
    const char* text;
    Backend backend;
    bool valid;
    // Compared only for rows that load. The table is the sixth value for SQL Server and the third
    // for Access, hence U when an .SF1 line is read in the Access window.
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
    // A value no row writes, so a box left alone can be told from one the file set, even when it
    // was set to empty.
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
  // A TAB would start an extra field and a line break would end the line early, as only the first
  // line is read back. Saving must refuse these rather than write a file that loads differently.
  for (const char* bad : {"a\tb", "a\r\nb", "a\nb"}) {
    PageInputs in = Typed();
    in.table = bad;
    const Status saved = SaveSettingsFile(file, Backend::Access, in, *mine_);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("TABLO"), std::string::npos) << saved.message;
    EXPECT_EQ(ReadFileBytes(file), before);
  }
  // The folder yok does not exist, and saving does not make it. The key store differs here: it
  // creates the folders above its key file.
  EXPECT_FALSE(SaveSettingsFile(dir_ / "yok/klasor.SF2", Backend::Access, Typed(), *mine_).ok);
  EXPECT_FALSE(LoadSettingsFile(dir_ / "yok.SF2", Backend::Access, PageInputs{}, *mine_));
  for (const auto& entry : fs::directory_iterator(dir_))  // no half-written file left beside it
    EXPECT_EQ(entry.path().filename().string().find(".yeni"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tezgah::webpages
