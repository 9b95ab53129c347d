// Which key seals and opens when a keyring may or may not be there: the rule
// the windows and the command line share, with a keyring that does what
// each case says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "secrets/key_file_secrets.h"
#include "secrets/keyring_secrets.h"
#include "secrets/secret_box.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {
// Where the values of these tests belong (bound into their sealing).
constexpr std::string_view kPlace = "SF1/B_KULLANICI_SIFRE";
namespace fs = std::filesystem;

struct FakeKeyring : KeyStore {
  bool runs = true;
  bool writable = true;
  std::string kept;  // empty: keeps none
  int reads = 0;
  Result<std::optional<std::string>> ReadKey() override {
    ++reads;
    if (!runs) return Status::NotSupported("anahtarlık yok");
    if (kept.empty()) return std::optional<std::string>();
    return std::optional<std::string>(kept);
  }
  Status WriteKey(std::string_view key) override {
    if (!runs || !writable) return Status::Refused("yazılamadı");
    kept = key;
    return Status::Ok();
  }
};

class KeyringRule : public ::testing::Test {
 protected:
  void SetUp() override { keyFile_ = test::FreshTempDir("keyring-rule") / "tezgah/secret.key"; }
  // A KeyringSecrets over a keyring that starts as `start`; `ring` sees it.
  std::unique_ptr<KeyringSecrets> Secrets(const FakeKeyring& start, FakeKeyring*& ring) {
    auto owned = std::make_unique<FakeKeyring>(start);
    ring = owned.get();
    return std::make_unique<KeyringSecrets>(std::move(owned), keyFile_);
  }
  std::string FileKey() { return *KeyFromFile(keyFile_, true); }
  bool KeyFileThere() const { return fs::exists(keyFile_); }
  fs::path keyFile_;
};

TEST_F(KeyringRule, TheKeyUsedForEachStateOfKeyringAndKeyFile) {
  const std::string ringKey(kSecretKeyBytes, 'R');
  const struct {
    const char* what;
    bool runs, writable, keyringHasKey, fileBefore;
    // After sealing: which key opens it, what the keyring keeps, whether a key file is there.
    bool opensWithRingKey, opensWithFileKey, keyringKeepsFileKey, fileAfter;
  } cases[] = {
      {"keyring holds the key", true, true, true, false, true, false, false, false},
      {"keyring holds the key, a key file too", true, true, true, true, true, false, false, true},
      {"keyring empty, key file there: moved in", true, true, false, true, false, true, true, true},
      {"keyring empty, no key file: a new key in the keyring only", true, true, false, false, false, false, false, false},
      {"keyring refuses to store: the key file", true, false, false, false, false, true, false, true},
      {"no keyring: the key file", false, true, false, false, false, true, false, true},
      {"no keyring, key file there", false, true, false, true, false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::string fileKey;
    if (c.fileBefore) fileKey = FileKey();
    FakeKeyring start;
    start.runs = c.runs;
    start.writable = c.writable;
    if (c.keyringHasKey) start.kept = ringKey;
    FakeKeyring* ring = nullptr;
    auto secrets = Secrets(start, ring);
    auto sealed = secrets->Seal("gizli şifre", kPlace);
    ASSERT_TRUE(sealed) << sealed.status().message;
    EXPECT_EQ(KeyFileThere(), c.fileAfter);
    if (KeyFileThere()) fileKey = FileKey();
    EXPECT_EQ(OpenWithKey(ringKey, *sealed, kPlace).ok(), c.opensWithRingKey);
    EXPECT_EQ(!fileKey.empty() && OpenWithKey(fileKey, *sealed, kPlace).ok(), c.opensWithFileKey);
    if (c.keyringKeepsFileKey) {
      EXPECT_EQ(ring->kept, fileKey);
    }
    if (c.runs && !c.keyringHasKey && !c.fileBefore && c.writable) {
      // The new key is the keyring's: it alone opens the value.
      ASSERT_EQ(ring->kept.size(), kSecretKeyBytes);
      EXPECT_TRUE(OpenWithKey(ring->kept, *sealed, kPlace));
    }
    // The same object, and a later one over the same keyring, open it.
    EXPECT_EQ(*secrets->Open(*sealed, kPlace), "gizli şifre");
    FakeKeyring* later = nullptr;
    auto again = Secrets(*ring, later);
    auto opened = again->Open(*sealed, kPlace);
    ASSERT_TRUE(opened) << opened.status().message;
    EXPECT_EQ(*opened, "gizli şifre");
  }
}

TEST_F(KeyringRule, ValuesSealedWhileTheKeyringWasAwayStillOpen) {
  // Sealed under the key file in a session without a keyring...
  KeyFileSecrets withoutKeyring(keyFile_);
  auto sealed = withoutKeyring.Seal("eski", kPlace);
  ASSERT_TRUE(sealed);
  // ...then the keyring comes with a key of its own.
  FakeKeyring start;
  start.kept = std::string(kSecretKeyBytes, 'K');
  FakeKeyring* ring = nullptr;
  auto secrets = Secrets(start, ring);
  auto opened = secrets->Open(*sealed, kPlace);
  ASSERT_TRUE(opened) << opened.status().message;
  EXPECT_EQ(*opened, "eski");
  // New values are sealed with the keyring's key.
  auto fresh = secrets->Seal("yeni", kPlace);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(OpenWithKey(ring->kept, *fresh, kPlace));
  EXPECT_EQ(ring->reads, 1);  // asked once for both
}

TEST_F(KeyringRule, FailuresAreReportedAndNothingIsReplaced) {
  FakeKeyring* ring = nullptr;
  // Opening with no key anywhere makes none.
  auto empty = Secrets(FakeKeyring{}, ring);
  auto none = empty->Open(*SealWithKey(std::string(kSecretKeyBytes, 'x'), "a", kPlace), kPlace);
  EXPECT_TRUE(none.status().Is(ErrorKind::NotFound)) << none.status().message;
  EXPECT_TRUE(ring->kept.empty());
  EXPECT_FALSE(KeyFileThere());
  // Another key's value does not open.
  FakeKeyring start;
  start.kept = std::string(kSecretKeyBytes, 'K');
  auto other = Secrets(start, ring);
  auto foreign = other->Open(*SealWithKey(std::string(kSecretKeyBytes, 'x'), "a", kPlace), kPlace);
  EXPECT_TRUE(foreign.status().Is(ErrorKind::Refused)) << foreign.status().message;
  // A damaged value is reported as such before any key is looked for.
  FakeKeyring* asked = nullptr;
  auto unread = Secrets(start, asked);
  auto damaged = unread->Open("TZS1:kısa", kPlace);
  EXPECT_TRUE(damaged.status().Is(ErrorKind::Damaged));
  EXPECT_EQ(asked->reads, 0);
  // A key file others can read is refused, never replaced by a keyring key.
  const std::string fileKey = FileKey();
  ASSERT_EQ(::chmod(keyFile_.c_str(), 0644), 0);
  auto overFile = Secrets(FakeKeyring{}, ring);
  auto refused = overFile->Seal("a", kPlace);
  EXPECT_TRUE(refused.status().Is(ErrorKind::Refused)) << refused.status().message;
  EXPECT_TRUE(ring->kept.empty());
  // An entry that is not a key counts as no keyring: the key file serves.
  ASSERT_EQ(::chmod(keyFile_.c_str(), 0600), 0);
  FakeKeyring odd;
  odd.kept = "kısa";
  auto notAKey = Secrets(odd, ring);
  auto sealed = notAKey->Seal("a", kPlace);
  ASSERT_TRUE(sealed) << sealed.status().message;
  EXPECT_TRUE(OpenWithKey(fileKey, *sealed, kPlace));
  EXPECT_EQ(ring->kept, "kısa");
}

}  // namespace
}  // namespace tezgah
