// A script of INSERT statements run in-process the way `mdb exec --script`
// runs it: reading and splitting the script, then the statements as one
// change. Shows where the command's time goes besides the engine's inserts
// (jet_engine_bench) and the process start (mdb_exec_bench.sh).
// Usage: exec_script_bench SCRIPT (UTF-8, as bench/mdb_exec_bench.sh writes it)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "access/mdb_exec.h"
#include "engine/jetsql/script.h"
#include "engine/locale_format.h"
#include "base/file_view.h"

using Clock = std::chrono::steady_clock;

static double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

int main(int argc, char** argv) {
  if (argc < 2) return std::fprintf(stderr, "usage: exec_script_bench SCRIPT\n"), 2;
  tezgah::SetProgramLocale(tezgah::Locale::English());
  auto t0 = Clock::now();
  tezgah::FileView view;  // read where it lies, as the command does
  if (!view.open(argv[1])) return std::fprintf(stderr, "cannot read %s\n", argv[1]), 1;
  const std::string_view script = view.bytes();
  const double read = Since(t0);
  t0 = Clock::now();
  auto statements = tezgah::jetsql::SplitScript(script);
  const double firstSplit = Since(t0);
  t0 = Clock::now();
  statements = tezgah::jetsql::SplitScript(script);
  const double split = Since(t0);
  // In a folder of its own, as jet_engine_bench: a writer looks through the
  // database's folder for a killed run's leftovers.
  const auto dir = std::filesystem::temp_directory_path() / "tezgah-exec-script-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "betik.mdb";
  t0 = Clock::now();
  const tezgah::Status done = tezgah::ExecScript(file, script, argv[1]);
  const double exec = Since(t0);
  if (!done) return std::fprintf(stderr, "%s\n", done.message.c_str()), 1;
  std::printf("read %.3f s, split %.3f s (again: %.3f s; %zu statements), split+run as one change %.3f s = %.0f "
              "statements/s\n",
              read, firstSplit, split, statements.size(), exec, static_cast<double>(statements.size()) / exec);
  std::filesystem::remove_all(dir);
  return 0;
}
