// The Debian package as cpack writes it from this build: its contents and
// dependencies, lintian's verdict, the menu entry, and the program run from
// a throwaway root the package is unpacked into.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

// Builds the package once with cpack, unpacks it into a scratch root, and checks it with the tools
// a Debian system would use on it. The suite's setup keeps the results in static members; each
// test first checks that those steps succeeded, then reads either the package file or the unpacked
// tree. What is expected depends on whether the build has the desktop or the command line alone,
// which is read from the build's own CMake cache. Commands run through a shell, and paths are put
// in single quotes, so a path must not contain one itself.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Returns the text ProgramMissing gives for the first program not found, or an empty string when
// all are there. The suite keeps that text as its reason for not running.
std::string FirstMissing(std::initializer_list<const char*> programs) {
  for (const char* p : programs) {
    const std::string missing = ProgramMissing(p);
    if (!missing.empty()) return missing;
  }
  return std::string();
}

// GoogleTest makes a new fixture object for each test, so the shared results have to be static.
class Package : public ::testing::Test {
 protected:
  // One package for all the checks: cpack writes it into a folder of its own.
  static void SetUpTestSuite() {
    absent_ = FirstMissing({"cpack", "dpkg-deb", "dpkg", "dpkg-shlibdeps", "lintian", "desktop-file-validate", "man"});
    // The results keep their default values after this return. SetUp looks at absent_ before it
    // looks at them.
    if (!absent_.empty()) return;
    // The folder of the tested binary is taken as the build folder, so the package comes from the
    // same build as the program.
    const fs::path build = TezgahBinary().parent_path();
    const fs::path out = FreshTempDir("package");
    built_ = RunCommand("cpack --config " + Quote(build / "CPackConfig.cmake") + " -B " + Quote(out));
    for (const auto& entry : fs::directory_iterator(out)) {
      // The file is found by its extension alone; its full name is left to the first test to
      // check.
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
    root_ = out / "root";
    // dpkg -x only extracts the files: it runs no package scripts and registers nothing, so it
    // needs no package database.
    if (!deb_.empty()) unpacked_ = RunCommand("dpkg -x " + Quote(deb_) + " " + Quote(root_));
  }

  void SetUp() override {
    TEZGAH_NEED(absent_);
    // Checked in the order the steps ran, so a failure names the first step that broke.
    ASSERT_EQ(built_.status, 0) << built_.out << built_.err;
    ASSERT_FALSE(deb_.empty()) << built_.out;
    ASSERT_EQ(unpacked_.status, 0) << unpacked_.err;
  }

  static std::string Version() {
    const std::string cmake = ReadFileBytes(SourceDir() / "CMakeLists.txt");
    std::smatch m;
    // The version is read from the project line and not repeated here. If the line is not found,
    // "?" makes the comparisons with the package fail.
    return std::regex_search(cmake, m, std::regex(R"(project\(tezgah VERSION ([0-9.]+))")) ? m[1].str() : "?";
  }

  // The build this test belongs to: with the desktop (tezgah) or the command line alone (tezgah-cli).
  static bool DesktopBuild() {
    const std::string cache = ReadFileBytes(TezgahBinary().parent_path() / "CMakeCache.txt");
    // The newlines on both sides match the whole cache line. A cache that lacks the entry, or has
    // another value there, counts as a desktop build.
    return cache.find("\nTEZGAH_GUI:BOOL=OFF\n") == std::string::npos;
  }
  static std::string Name() { return DesktopBuild() ? "tezgah" : "tezgah-cli"; }

  static inline std::string absent_;
  static inline CommandResult built_, unpacked_;
  static inline fs::path deb_, root_;
};

TEST_F(Package, IsNamedAfterTheVersionAndHoldsTheProgramAndItsDesktopFiles) {
  // For a desktop build of version 1.2 this would be tezgah_1.2_amd64.deb.
  EXPECT_EQ(deb_.filename().string(), Name() + "_" + Version() + "_amd64.deb");
  const CommandResult contents = RunCommand("dpkg-deb --contents " + Quote(deb_));
  ASSERT_EQ(contents.status, 0) << contents.err;
  std::vector<std::string> files = {"./usr/bin/tezgah", "./usr/share/man/man1/tezgah.1.gz",
                                    "./usr/share/man/en/man1/tezgah.1.gz",
                                    "./usr/share/bash-completion/completions/tezgah",
                                    "./usr/share/doc/" + Name() + "/copyright",
                                    "./usr/share/doc/" + Name() + "/changelog.gz"};
  const std::vector<std::string> desktop = {"./usr/share/applications/tezgah.desktop",
                                            "./usr/share/icons/hicolor/scalable/apps/tezgah.svg",
                                            "./usr/share/icons/hicolor/48x48/apps/tezgah.png",
                                            "./usr/share/icons/hicolor/256x256/apps/tezgah.png",
                                            "./usr/lib/x86_64-linux-gnu/tezgah/libtezgah-desktop.so"};
  for (const std::string& file : files) {
    // The listing ends each line with the path. The space before it and the newline after it make
    // the whole path match, not a part of a longer one.
    EXPECT_NE(contents.out.find(" " + file + "\n"), std::string::npos) << file << "\n" << contents.out;
  }
  for (const std::string& file : desktop) {
    // Checked both ways: the desktop files must be there in a desktop build and must be absent
    // from the other.
    EXPECT_EQ(contents.out.find(" " + file + "\n") != std::string::npos, DesktopBuild()) << file;
  }
  // Everything below /usr and owned by root.
  EXPECT_EQ(contents.out.find("./usr/local"), std::string::npos) << contents.out;
  std::istringstream lines(contents.out);
  for (std::string line; std::getline(lines, line);) {
    // The listing gives owner and group in one column, on folders as well as on files.
    EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
  }
}

TEST_F(Package, DependsOnTheRuntimeLibrariesTheBinaryUsesOnly) {
  const CommandResult depends = RunCommand("dpkg-deb --field " + Quote(deb_) + " Depends");
  ASSERT_EQ(depends.status, 0) << depends.err;
  // The libraries the program opens at run time and does not link too.
  for (const char* library : {"libc6", "libstdc++6", "libsodium23", "libmariadb3", "libpq5", "libsqlite3-0"}) {
    EXPECT_NE(depends.out.find(library), std::string::npos) << library << ": " << depends.out;
  }
  // Qt's runtime with the windows; none at all for the command line alone.
  for (const char* library : {"libqt6widgets6", "libqt6gui6", "libqt6core6"}) {
    EXPECT_EQ(depends.out.find(library) != std::string::npos, DesktopBuild()) << library << ": " << depends.out;
  }
  // Package names only: no build or test tool among them.
  const std::regex name(R"(([a-z0-9][a-z0-9+.-]*)\s*(\([^)]*\))?\s*(,|\||\n|$))");
  std::vector<std::string> names;
  // Each match is a name, an optional version in brackets, and a comma, bar or end. "libc6 (>=
  // 2.34), libpq5" gives libc6 and libpq5.
  for (auto it = std::sregex_iterator(depends.out.begin(), depends.out.end(), name); it != std::sregex_iterator();
       ++it) {
    names.push_back((*it)[1].str());
  }
  // Without this, a pattern that matched nothing would let the loop below pass with no name
  // checked.
  EXPECT_GE(names.size(), 4u) << depends.out;
  const std::regex tool(R"(.*-dev|gcc(-\d+)?|g\+\+(-\d+)?|cpp|clang.*|cmake|ninja-build|make|libgtest.*|googletest|)"
                        R"(lintian|mdbtools|php.*|mariadb.*|chromium.*|nodejs|npm|xvfb|librsvg2-bin)");
  // regex_match needs the whole name to fit, so gcc-12 is caught while libgcc-s1 passes, and
  // mariadb-client is caught while libmariadb3 passes.
  for (const std::string& n : names) EXPECT_FALSE(std::regex_match(n, tool)) << n << ": " << depends.out;
  EXPECT_EQ(RunCommand("dpkg-deb --field " + Quote(deb_) + " Version").out, Version() + "\n");
  // What no linker sees: the folders' opener, and Qt's Turkish dialog texts for the windows.
  EXPECT_EQ(RunCommand("dpkg-deb --field " + Quote(deb_) + " Recommends").out,
            std::string(DesktopBuild() ? "qt6-translations-l10n, xdg-utils" : "xdg-utils") + "\n");
  // Both packages install /usr/bin/tezgah, so each has to name the other as a conflict.
  EXPECT_EQ(RunCommand("dpkg-deb --field " + Quote(deb_) + " Conflicts").out,
            std::string(DesktopBuild() ? "tezgah-cli" : "tezgah") + "\n");
}

TEST_F(Package, LintianFindsNoError) {
  // --no-cfg leaves out the lintian settings of whoever runs the test. Only errors fail it;
  // warnings do not.
  const CommandResult r = RunCommand("lintian --no-cfg --fail-on error " + Quote(deb_) + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(std::regex_search(r.out, std::regex("(^|\\n)E: "))) << r.out;
}

TEST_F(Package, MenuEntryIsValidAndNamesItsIcon) {
  if (!DesktopBuild()) GTEST_SKIP() << "the command-line-only package has no menu entry";
  const fs::path entry = root_ / "usr/share/applications/tezgah.desktop";
  const CommandResult r = RunCommand("desktop-file-validate " + Quote(entry) + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  // The validator can print warnings and hints and still exit with 0, so the output has to be
  // empty as well.
  EXPECT_EQ(r.out, "");
  const std::string text = ReadFileBytes(entry);
  for (const char* line : {"\nName=Tezgah\n", "\nComment[tr]=", "\nComment=", "\nExec=tezgah\n", "\nIcon=tezgah\n",
                           "\nCategories=Development;\n", "\nTerminal=false\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The rendered icons are PNG files of their folder's size.
  for (const auto& [size, folder] : {std::pair{48, "48x48"}, std::pair{256, "256x256"}}) {
    const std::string png = ReadFileBytes(root_ / "usr/share/icons/hicolor" / folder / "apps/tezgah.png");
    // The header fields read below end at byte 23, so a shorter file must stop the test here.
    ASSERT_GT(png.size(), 24u) << folder;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The cast keeps bytes of 0x80 and above from turning negative before they are shifted.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(png[i]); };
    // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, highest byte first: 256
    // is stored as 0, 0, 1, 0.
    EXPECT_EQ((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19), size) << folder;
    EXPECT_EQ((byte(20) << 24) | (byte(21) << 16) | (byte(22) << 8) | byte(23), size) << folder;
  }
}

TEST_F(Package, InstalledProgramRunsFromTheThrowawayRoot) {
  const fs::path program = root_ / "usr/bin/tezgah";
  // The settings path does not exist, so the settings of the user running the test cannot change
  // the output.
  const std::string env = "TEZGAH_SETTINGS_FILE=/nonexistent/settings.ini ";
  const CommandResult version = RunCommand(env + Quote(program) + " --version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "tezgah " + Version() + "\n");
  const CommandResult installed = RunCommand(env + Quote(program) + " asp show ekle.asp");
  const CommandResult built = RunCommand(env + Quote(TezgahBinary()) + " asp show ekle.asp");
  EXPECT_EQ(installed.status, 0) << installed.err;
  // Two empty outputs would also be equal, so the page must have some length before the comparison
  // means anything.
  EXPECT_GT(installed.out.size(), 100u);
  EXPECT_EQ(installed.out, built.out);
}

TEST_F(Package, InstalledProgramOpensItsMenuFromItsPrivateLibrary) {
  if (!DesktopBuild()) GTEST_SKIP() << "the command-line-only package has no menu";
  const fs::path program = root_ / "usr/bin/tezgah";
  // The offscreen platform needs no display, and LD_DEBUG=libs makes the dynamic loader write each
  // library it loads to standard error.
  const CommandResult menu = RunCommand("TEZGAH_SETTINGS_FILE=/nonexistent/settings.ini QT_QPA_PLATFORM=offscreen "
                                        "TEZGAH_EXIT_WHEN_SHOWN=1 LD_DEBUG=libs " + Quote(program));
  // The loader's trace is long, so only its last 2000 characters are shown on failure.
  EXPECT_EQ(menu.status, 0) << menu.err.substr(menu.err.size() > 2000 ? menu.err.size() - 2000 : 0);
  const fs::path library = root_ / "usr/lib/x86_64-linux-gnu/tezgah/libtezgah-desktop.so";
  // The full path shows that the library came from the scratch root, and not from a copy installed
  // on the host.
  EXPECT_NE(menu.err.find("calling init: " + library.string()), std::string::npos);
}

TEST_F(Package, InstallsWithDpkgAndPurgingLeavesNothingBehind) {
  // A root of its own with an empty package database; its libraries are the
  // host's, so the dependencies are not looked for there.
  const fs::path root = FreshTempDir("package-dpkg-root");
  for (const char* dir : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"}) {
    fs::create_directories(root / dir);
  }
  // The temporary streams only create the files: an empty status file means no package is
  // installed.
  for (const char* file : {"var/lib/dpkg/status", "var/lib/dpkg/available"}) std::ofstream{root / file};
  // --force-not-root lets an ordinary user run the installation, and the log is sent away from the
  // host's own.
  const std::string dpkg = "dpkg --root=" + Quote(root) + " --force-not-root --log=/dev/null ";
  // The empty database knows none of the libraries, so without --force-depends the installation
  // would stop at the dependencies.
  const CommandResult installed = RunCommand(dpkg + "--force-depends -i " + Quote(deb_) + " 2>&1");
  ASSERT_EQ(installed.status, 0) << installed.out;
  const CommandResult listed = RunCommand(dpkg + "-L " + Name());
  EXPECT_NE(listed.out.find("/usr/bin/tezgah\n"), std::string::npos) << listed.out;
  EXPECT_EQ(RunCommand(Quote(root / "usr/bin/tezgah") + " --version").out, "tezgah " + Version() + "\n");

  const CommandResult purged = RunCommand(dpkg + "--purge " + Name() + " 2>&1");
  ASSERT_EQ(purged.status, 0) << purged.out;
  std::string left;  // besides the package database
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    // Paths that begin with "var" belong to the database set up above. Anything else counts as
    // left behind, empty folders included.
    if (relative.rfind("var", 0) != 0) left += relative + "\n";
  }
  EXPECT_EQ(left, "");
}

TEST_F(Package, ManualPageIsTheHelpAndReadsWithoutWarnings) {
  const fs::path page = root_ / "usr/share/man/man1/tezgah.1.gz";
  // The wide page keeps long lines from being broken, or the sentences sought below would not be
  // found in one piece. Warnings go to standard error, which must stay empty.
  const CommandResult shown = RunCommand("MANWIDTH=200 man --warnings -E UTF-8 -l " + Quote(page));
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  // Every tool and command is there with the help's own usage line and words.
  for (const char* line : {"tezgah asp show [SEÇENEKLER] SAYFA", "tezgah mdb create [SEÇENEKLER] DOSYA TABLO",
                           "tezgah web sqlserver fields", "Bu yardımı gösterir ve çıkar", "ÇIKIŞ DURUMU"}) {
    EXPECT_NE(shown.out.find(line), std::string::npos) << line;
  }
  const CommandResult help = RunCommand(Quote(TezgahBinary()) + " mdb create --help");
  // The same sentence is sought in the live help and in the page, so a page that lags behind the
  // program fails.
  const std::string option = "Dosya türü: 0 Access 2003, 1 Access 97, 2 tüm dosyalar (.accdb adı Access 2007), 3 Access 2007";
  EXPECT_NE(help.out.find(option), std::string::npos);
  EXPECT_NE(shown.out.find(option), std::string::npos);
  // lexgrog reads the name and short description the way the whatis index does, so this checks
  // that the page can be indexed.
  const CommandResult whatis = RunCommand("lexgrog " + Quote(page));
  EXPECT_NE(whatis.out.find("\"tezgah - "), std::string::npos) << whatis.out << whatis.err;
}

TEST_F(Package, BashCompletionOffersCommandsAndOptions) {
  ASSERT_TRUE(ProgramMissing("bash").empty());
  const fs::path script = root_ / "usr/share/bash-completion/completions/tezgah";
  // Completes the words after "tezgah" and prints what bash would offer.
  const auto offered = [&](const std::string& words) {
    // Sets the variables bash gives a completion function. For "asp s" the words are tezgah, asp
    // and s, and the index is 2, the word being typed.
    const std::string run = "source " + Quote(script) + "; COMP_WORDS=(tezgah " + words +
                            "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tezgah; echo \"${COMPREPLY[*]}\"";
    // The script already holds a quoted path, so each single quote inside it is written as '\'' to
    // survive the outer quotes.
    return RunCommand("bash -c '" + std::regex_replace(run, std::regex("'"), "'\\''") + "'").out;
  };
  EXPECT_EQ(offered("as"), "asp\n");
  EXPECT_EQ(offered("asp s"), "show save\n");
  EXPECT_EQ(offered("web sqlserver f"), "fields\n");
  EXPECT_EQ(offered("--v"), "--version\n");
  // The file name already typed must not keep the command's options from being offered.
  EXPECT_EQ(offered("mdb create x.mdb --k"), "--kind\n");
  EXPECT_EQ(offered("asp show --u"), "--utf8\n");
}

}  // namespace
}  // namespace tezgah::test
