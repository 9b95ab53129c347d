// The command line of the desktop build keeps the user's key in a real
// keyring (gnome-keyring-daemon on a private session bus, inspected from
// outside with secret-tool), and falls back to the key file in time.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "support/private_keyring.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class DesktopKeyring : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef TEZGAH_DESKTOP_BUILD
    GTEST_SKIP() << "the command-line-only build has no keyring: it always uses the key file";
#endif
    TEZGAH_NEED(PrivateKeyring::Missing());
    dir_ = FreshTempDir("desktop-keyring");
    keyring_ = std::make_unique<PrivateKeyring>();
    const std::string started = keyring_->Start(dir_);
    ASSERT_EQ(started, "");
  }

  // tezgah in the keyring's session with the key file under config/;
  // keyFileOnly switches the keyring off, `env` adds to the environment.
  CommandResult Tezgah(const std::string& args, const std::string& config, bool keyFileOnly = false,
                       const std::string& env = "") const {
    return RunCommand("cd '" + dir_.string() + "' && env " + keyring_->SessionEnv() + " XDG_CONFIG_HOME='" +
                      (dir_ / config).string() + "' " + env + (keyFileOnly ? " TEZGAH_KEYRING=0 '" : " '") +
                      TezgahBinary().string() + "' " + args);
  }
  CommandResult Save(const std::string& config, bool keyFileOnly = false, const std::string& env = "") const {
    return Tezgah("web settings save sqlserver s.sf1 --password 'çok gizli' --read-password 91", config, keyFileOnly,
                  env);
  }
  CommandResult Load(const std::string& config, bool keyFileOnly = false, const std::string& env = "") const {
    return Tezgah("web settings load sqlserver s.sf1 --show-passwords", config, keyFileOnly, env);
  }
  static bool Opened(const CommandResult& load) {
    return load.status == 0 && load.out.find("B_KULLANICI_SIFRE=çok gizli\n") != std::string::npos &&
           load.out.find("B_OKUMA_SIFRE=91\n") != std::string::npos;
  }
  static std::string Base64Of(const fs::path& file) { return RunCommand("base64 -w0 '" + file.string() + "'").out; }

  fs::path dir_;
  std::unique_ptr<PrivateKeyring> keyring_;
};

TEST_F(DesktopKeyring, ANewUsersKeyIsKeptInTheKeyringOnly) {
  const auto save = Save("ben");
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.err, "");
  EXPECT_FALSE(fs::exists(dir_ / "ben/tezgah/secret.key"));
  const std::string entry = keyring_->TezgahEntry();
  EXPECT_EQ(entry.size(), 44u) << entry;  // 32 bytes in base64
  // Any config folder of this user opens it: the key comes from the keyring.
  const auto load = Load("elsewhere");
  EXPECT_TRUE(Opened(load)) << load.out << load.err;
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere/tezgah/secret.key"));
  // Without the keyring the value does not open.
  const auto keyFile = Load("ben", true);
  EXPECT_NE(keyFile.status, 0);
  EXPECT_NE(keyFile.err.find("anahtarı yok"), std::string::npos) << keyFile.err;
}

TEST_F(DesktopKeyring, AnEarlierKeyFilesKeyMovesIntoTheEmptyKeyring) {
  ASSERT_EQ(Save("ben", true).status, 0);
  const fs::path keyFile = dir_ / "ben/tezgah/secret.key";
  ASSERT_TRUE(fs::exists(keyFile));
  EXPECT_EQ(keyring_->TezgahEntry(), "");
  const auto load = Load("ben");
  EXPECT_TRUE(Opened(load)) << load.out << load.err;
  EXPECT_EQ(keyring_->TezgahEntry(), Base64Of(keyFile));
  EXPECT_TRUE(fs::exists(keyFile));  // sessions without a keyring still open it
  const auto elsewhere = Load("elsewhere");
  EXPECT_TRUE(Opened(elsewhere)) << elsewhere.out << elsewhere.err;
}

TEST_F(DesktopKeyring, AKeyringThatDoesNotAnswerIsWaitedForOnlySoLong) {
  ASSERT_EQ(Save("ben", true).status, 0);
  ASSERT_EQ(::kill(keyring_->KeyringPid(), SIGSTOP), 0);
  const auto start = Clock::now();
  const auto load = Load("ben");
  const auto waited = Clock::now() - start;
  EXPECT_TRUE(Opened(load)) << load.out << load.err;  // with the key file's key
  EXPECT_GT(waited, std::chrono::seconds(5)) << load.err;  // it was asked, and waited for
  EXPECT_LT(waited, std::chrono::seconds(20));
  ::kill(keyring_->KeyringPid(), SIGCONT);
}

TEST_F(DesktopKeyring, WithoutASessionBusTheKeyFileServesAtOnce) {
  const std::string noBus = "DBUS_SESSION_BUS_ADDRESS='unix:path=" + (dir_ / "no-bus").string() + "'";
  const auto start = Clock::now();
  const auto save = Save("ben", false, noBus);
  ASSERT_EQ(save.status, 0) << save.err;
  EXPECT_EQ(save.err, "");
  EXPECT_TRUE(fs::exists(dir_ / "ben/tezgah/secret.key"));
  const auto load = Load("ben", false, noBus);
  EXPECT_TRUE(Opened(load)) << load.out << load.err;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(keyring_->TezgahEntry(), "");
}

}  // namespace
}  // namespace tezgah::test
