// The program entry: without arguments and without a display, and the
// command line, which never loads the desktop's libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(ProgramEntry, NoDisplayIsAClearErrorNotAnAbort) {
  // QT_QPA_PLATFORM has to go as well: a value such as offscreen would let Qt start without any
  // display.
  const auto run = test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                    test::TezgahBinary().string() + "'");
  EXPECT_EQ(run.status, 1);
#ifdef TEZGAH_DESKTOP_BUILD
  EXPECT_NE(run.err.find("ekran bulunamadı"), std::string::npos) << run.err;
#else
  // The command-line-only build has no menu to open and says so.
  EXPECT_NE(run.err.find("masaüstü yok"), std::string::npos) << run.err;
#endif
}

TEST(ProgramEntry, TheProgramItselfLinksNoQt) {
  TEZGAH_NEED(test::ProgramMissing("readelf"));
  // NEEDED entries are the direct dependencies only. The pipeline's status is grep's, so 0 means
  // that at least one entry was found.
  const auto needed = test::RunCommand("readelf -d " + Quote(test::TezgahBinary()) + " | grep NEEDED");
  ASSERT_EQ(needed.status, 0) << needed.err;
  // Proves that the list was really read; on empty output the absence checks below would pass for
  // nothing.
  EXPECT_NE(needed.out.find("libc.so"), std::string::npos) << needed.out;
  // Nor the libraries it opens only when a command needs them.
  for (const char* desktop : {"Qt", "qt6keychain", "libX", "libGL", "icu", "fontconfig", "libsodium", "libmariadb",
                              "libpq", "libsqlite3"}) {
    EXPECT_EQ(needed.out.find(desktop), std::string::npos) << desktop << "\n" << needed.out;
  }
}

// The libraries a run loads, as the dynamic loader reports them.
class LoadedLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("loaded-libraries");
    // The tests name tiny.mdb without a folder, which works because Run changes into dir_ first.
    // If this fails, the ASSERT keeps the test body from running.
    const auto made = Run("mdb exec tiny.mdb \"CREATE TABLE ADRES (AD TEXT(20), NO LONG)\"");
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // `args` in the test's folder with its own config folder; with `keyring`
  // the keyring is not switched off (a session bus that is not there).
  test::CommandResult Run(const std::string& args, bool keyring = false, const fs::path& program = {},
                          const std::string& env = "") const {
    // env takes options only before the first assignment, so "-u TEZGAH_KEYRING" must stay in
    // front and `env` may add assignments but no options. LD_DEBUG=libs makes the dynamic loader
    // write its report to stderr, so run.err holds that report along with the program's own
    // messages.
    return test::RunCommand("cd " + Quote(dir_) + " && env " + (keyring ? "-u TEZGAH_KEYRING " : "TEZGAH_KEYRING=0 ") +
                            env +
                            " XDG_CONFIG_HOME=" + Quote(dir_ / "config") + " TEZGAH_SETTINGS_FILE=" +
                            Quote(dir_ / "settings.ini") + " DBUS_SESSION_BUS_ADDRESS=unix:path=" +
                            (dir_ / "no-bus").string() + " LD_DEBUG=libs " +
                            Quote(program.empty() ? test::TezgahBinary() : program) + " " + args);
  }
  static bool Loaded(const test::CommandResult& run, const std::string& library) {
    // The loader writes "calling init" when it runs a library's initialisers, so a library that
    // was only searched for does not count. `library` is a regular expression, so callers escape
    // its dots; [^\n]* keeps the match within one line. Without any report the answer is false
    // too.
    return run.err.find("calling init: ") != std::string::npos &&
           std::regex_search(run.err, std::regex("calling init: [^\\n]*" + library));
  }
  fs::path dir_;
};

TEST_F(LoadedLibraries, TheCommandLineLoadsNoQt) {
  // The order matters: the load at the end reads the s.sf1 that the save before it wrote.
  for (const char* args : {"--version", "mdb tables tiny.mdb", "mdb rows tiny.mdb ADRES", "asp show ekle.asp",
                           "web settings save sqlserver s.sf1 --password gizli",
                           "web settings load sqlserver s.sf1 --show-passwords"}) {
    const auto run = Run(args);
    // The loader's report makes stderr very long, so only its last 2000 characters are shown; the
    // size check keeps the subtraction from wrapping below zero.
    EXPECT_EQ(run.status, 0) << args << "\n" << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    // Loaded is also false when there is no report, so the check for Qt means something only once
    // libc has been seen.
    EXPECT_TRUE(Loaded(run, "libc\\.so")) << args << ": the loader's report is missing";
    EXPECT_FALSE(Loaded(run, "libQt6")) << args;
  }
}

TEST_F(LoadedLibraries, EachLibraryOpenedWhenNeededIsOpenedOnlyByACommandThatNeedsIt) {
  struct Case {
    const char* args;
    std::vector<std::string> loaded;
  };
  const Case cases[] = {
      {"mdb tables tiny.mdb", {}},
      {"web settings save sqlserver s.sf1 --password gizli", {"libsodium"}},
      {"migrate tiny.mdb --to sqlite --out t.sqlite", {"libsqlite3"}},
  };
  for (const Case& c : cases) {
    const auto run = Run(c.args);
    EXPECT_EQ(run.status, 0) << c.args << "\n" << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    for (const std::string library : {"libsodium", "libmariadb", "libpq", "libsqlite3"}) {
      // Checked both ways: for migrate to sqlite, libsqlite3 must be loaded while libsodium,
      // libmariadb and libpq must not be. Each Run is a new process, so nothing carries over from
      // the case before.
      const bool wanted = std::find(c.loaded.begin(), c.loaded.end(), library) != c.loaded.end();
      EXPECT_EQ(Loaded(run, library + "\\.so"), wanted) << c.args << ": " << library;
    }
  }
}

#ifdef TEZGAH_DESKTOP_BUILD
TEST_F(LoadedLibraries, WithoutArgumentsTheMenuOpensFromTheDesktopsLibrary) {
  // The menu ends itself once it has been painted.
  const auto menu = Run("", false, {}, "QT_QPA_PLATFORM=offscreen TEZGAH_EXIT_WHEN_SHOWN=1");
  EXPECT_EQ(menu.status, 0) << menu.err.substr(menu.err.size() > 2000 ? menu.err.size() - 2000 : 0);
  EXPECT_TRUE(Loaded(menu, "libtezgah-desktop\\.so"));
  EXPECT_TRUE(Loaded(menu, "libQt6Widgets"));
}

TEST_F(LoadedLibraries, OnlyTheKeyringsQuestionLoadsTheDesktopsLibrary) {
  // Even with the keyring left on, listing tables has no password to protect and must not bring in
  // the desktop's library; the save below does.
  const auto tables = Run("mdb tables tiny.mdb", true);
  EXPECT_EQ(tables.status, 0) << tables.err;
  EXPECT_FALSE(Loaded(tables, "libtezgah-desktop"));
  const auto save = Run("web settings save sqlserver s.sf1 --password gizli", true);
  EXPECT_EQ(save.status, 0) << save.err;
  EXPECT_TRUE(Loaded(save, "libtezgah-desktop\\.so"));
  EXPECT_TRUE(Loaded(save, "libqt6keychain"));
  // No session bus: the key file serves.
  EXPECT_TRUE(fs::exists(dir_ / "config/tezgah/secret.key"));
}

TEST_F(LoadedLibraries, AProgramWithoutItsDesktopLibrarySaysSoAndTheKeyFileServes) {
  const fs::path alone = dir_ / "alone" / "tezgah";
  fs::create_directories(alone.parent_path());
  // Only the executable is copied, so the new folder has no desktop library beside it.
  fs::copy_file(test::TezgahBinary(), alone);
  // The offscreen platform rules out a missing display as the cause, leaving the library that
  // cannot be loaded.
  const auto menu = test::RunCommand("env QT_QPA_PLATFORM=offscreen " + Quote(alone));
  EXPECT_EQ(menu.status, 1);
  EXPECT_NE(menu.err.find("ana menü açılamadı: masaüstü kitaplığı yüklenemedi"), std::string::npos) << menu.err;
  const auto save = Run("web settings save sqlserver s.sf1 --password gizli", true, alone);
  EXPECT_EQ(save.status, 0) << save.err;
  // Runs in the same dir_ as the save, so it finds both s.sf1 and the key file; getting "gizli"
  // back shows that the password survives the round trip without the desktop's library.
  const auto load = Run("web settings load sqlserver s.sf1 --show-passwords", true, alone);
  EXPECT_EQ(load.status, 0) << load.err;
  EXPECT_NE(load.out.find("=gizli\n"), std::string::npos) << load.out;
  EXPECT_TRUE(fs::exists(dir_ / "config/tezgah/secret.key"));
}
#endif

}  // namespace
}  // namespace tezgah
