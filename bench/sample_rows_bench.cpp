// How long the sample database takes: the whole name pool (111,520 rows) and
// the default 1000 rows, generated and written through the engine, one
// INSERT per row; and the drawing of the rows alone, without the engine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "access/sample_rows.h"
#include "median_time.h"
#include "access/sample_values.h"

using namespace tezgah;
namespace fs = std::filesystem;

int main() {
  const double drawOnly = MedianMilliseconds(5, [] {
    NamePool pool;
    VbRnd rnd;
    std::string last;
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < sample::kNamePoolSize; ++k) {
      bytes += SampleInsertSql("ELEMANLAR", DrawSampleRow(pool, rnd, last), "22.12.2026").size();
    }
    return bytes > 0;
  });
  std::printf("draw + INSERT text, 111520 rows, no engine: %8.1f ms (median of 5)\n", drawOnly);

  const fs::path dir = fs::temp_directory_path() / "tezgah-sample-bench";
  fs::create_directories(dir);
  const fs::path file = dir / "FABRIKA.mdb";
  std::string failure;
  auto make = [&](const char* rows) {
    return [&, rows] {
      const auto outcome = MAKE_FABRIKA_MDB(file, "ELEMANLAR", rows, 0);
      if (!outcome.status()) failure = outcome.status().message;
      return outcome.status().ok;
    };
  };
  const double thousand = MedianMilliseconds(9, make("1000"));
  const double pool = thousand < 0 ? -1 : MedianMilliseconds(3, make("111520"));
  if (thousand < 0 || pool < 0) {
    std::printf("engine failed: %s\n", failure.c_str());
  } else {
    std::printf("MAKE_FABRIKA_MDB   1000 rows: %8.1f ms (median of 9; target < 100 ms)\n", thousand);
    std::printf("MAKE_FABRIKA_MDB 111520 rows: %8.1f ms (median of 3; target < 2000 ms), file %.1f MB\n", pool,
                static_cast<double>(fs::file_size(file)) / 1e6);
  }
  fs::remove_all(dir);
  return thousand < 0 || pool < 0 ? 1 : 0;
}
