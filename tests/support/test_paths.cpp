/*
 * Locates what the tests need (source tree, built binary, optional shared data), gives them
 * scratch folders and runs shell commands with their output captured. Scratch folders carry the
 * process id, so tests running at the same time keep apart. FreshTempDir and RunCommand both
 * arrange for one exit handler to remove those folders. Checks for something absent return the
 * reason as text, empty when it is present.
 */
#include "support/test_paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tezgah::test {
namespace fs = std::filesystem;

fs::path SourceDir() { return TEZGAH_SOURCE_DIR; }
fs::path TezgahBinary() { return TEZGAH_BINARY; }

fs::path SharedTestData() {
  const char* elsewhere = std::getenv("TEZGAH_SHARED_TESTDATA");
  // A variable that is set but empty counts as unset.
  const fs::path dir = elsewhere && *elsewhere ? fs::path(elsewhere) : SourceDir().parent_path() / "shared" / "testdata";
  std::error_code ec;
  return fs::is_directory(dir, ec) ? dir : fs::path();
}

std::string SharedTestDataMissing(const std::string& part) {
  const fs::path root = SharedTestData();
  std::error_code ec;
  // An empty root must be ruled out first: joined to it, the part would be looked up in the
  // current folder.
  if (!root.empty() && fs::exists(root / part, ec)) return "";
  return "shared test data (../shared/testdata" + (part.empty() ? "" : "/" + part) + ") is not present";
}

namespace {

// This test process's own folders under the temporary folder.
fs::path ProcessFolder(const std::string& kind) {
  return fs::temp_directory_path() / (kind + std::to_string(::getpid()));
}

// A suite run starts one process per test: without this every run would
// leave thousands of folders behind. TEZGAH_KEEP_TEST_FILES=1 keeps them
// for a look after a failure.
void RemoveProcessFoldersAtExit() {
  // The static's initializer runs once per process, so repeated calls add no second handler.
  static const bool registered = [] {
    const char* keep = std::getenv("TEZGAH_KEEP_TEST_FILES");
    if (keep && std::string(keep) == "1") return false;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(ProcessFolder("tezgah-test-"), ignored);
      fs::remove_all(ProcessFolder("tezgah-cmd-"), ignored);
    });
    return true;
  }();
  (void)registered;
}

}  // namespace

fs::path FreshTempDir(const std::string& name) {
  RemoveProcessFoldersAtExit();
  const fs::path dir = ProcessFolder("tezgah-test-") / name;
  // A second call with the same name in one process deletes what the first one left.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::string ProgramMissing(const std::string& program) {
  const std::string probe = "command -v '" + program + "' >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0 ? "" : program + " is not installed";
}

std::string ReadFileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened reads as empty text, with no error.
  s << in.rdbuf();
  return s.str();
}

CommandResult RunCommand(const std::string& command) {
  static int counter = 0;
  RemoveProcessFoldersAtExit();
  const fs::path dir = ProcessFolder("tezgah-cmd-");
  fs::create_directories(dir);
  const fs::path out = dir / (std::to_string(++counter) + ".out");
  const fs::path err = dir / (std::to_string(counter) + ".err");
  // A stuck program (an outside reader that never ends) fails its test
  // instead of holding the whole suite until ctest's own time-out.
  constexpr int kTimeLimitSeconds = 300;
  std::string quoted;
  // Closes the quote, adds an escaped one and reopens it: a'b becomes a'\''b.
  for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  const std::string full = "timeout --kill-after=10 " + std::to_string(kTimeLimitSeconds) + " sh -c '" + quoted +
                           "' </dev/null >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(full.c_str());
  CommandResult r;
  // -1 stands for a shell that did not exit normally.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFileBytes(out);
  r.err = ReadFileBytes(err);
  // timeout returns 124 at the limit, and 137 (128 + 9) when SIGKILL had to follow 10 seconds
  // later.
  if (r.status == 124 || r.status == 137)
    r.err += "[test] the command did not end within " + std::to_string(kTimeLimitSeconds) + " s: " + command + "\n";
  fs::remove(out);
  fs::remove(err);
  return r;
}

}  // namespace tezgah::test
