// What the writer's lock costs one change: opening a database, taking the
// lock before the first change (with the look for a killed writer's
// leftovers beside the file) and closing it again, against the same open
// and close without the lock. Run in a folder with a few hundred other
// files, as a working folder may be.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/access_engine.h"
#include "engine/jet/jet_database.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int neighbours = argc > 2 ? std::atoi(argv[2]) : 300;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tezgah-lock-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int i = 0; i < neighbours; ++i) std::ofstream(dir / ("sayfa" + std::to_string(i) + ".asp")) << "x";
  const fs::path file = dir / "kilit.mdb";
  tezgah::AccessEngine engine;
  if (!engine.CreateDatabase(file, tezgah::GeneralLocale, tezgah::dbopt::Version40))
    return std::fprintf(stderr, "oluşturulamadı\n"), 1;
  auto measure = [&](bool lock) {
    auto t0 = Clock::now();
    for (int i = 0; i < runs; ++i) {
      auto db = tezgah::jet::JetDatabase::Open(file, true);
      if (lock) db->beginChange();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / runs;
  };
  measure(true);  // warm up
  const double without = measure(false), with = measure(true);
  std::printf("open+close: %.1f us; with the writer's lock: %.1f us; the lock adds %.1f us (%d neighbours, %d runs)\n",
              without, with, with - without, neighbours, runs);
  fs::remove_all(dir);
  return 0;
}
