// The converter's table script for the sample table of 111,520 rows, written
// to a file, against `mdb-export -I mysql` on the same file; and the peak
// memory of the program after a 1000-row and after the 111,520-row script
// (the rows are streamed, so it should not grow with the row count).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "access/sample_rows.h"
#include "median_time.h"
#include "mysql/script_set.h"
#include "mysql/table_script.h"

using namespace tezgah;
namespace fs = std::filesystem;

// CPU seconds (user + system) of this process or of its finished children:
// less disturbed than the wall clock when the machine is busy.
double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

int main() {
  const fs::path dir = fs::temp_directory_path() / "tezgah-mysql-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path small = dir / "small" / "FABRIKA.mdb", big = dir / "FABRIKA.mdb";
  fs::create_directories(small.parent_path());
  for (auto [file, rows] : {std::pair{small, "1000"}, std::pair{big, "111520"}}) {
    const auto made = MAKE_FABRIKA_MDB(file, "ELEMANLAR", rows, 0);
    if (!made.status()) {
      std::printf("sample not made: %s\n", made.status().message.c_str());
      return 1;
    }
  }
  auto script = [&](const fs::path& mdb) {
    return [&dir, mdb] {
      mysql::StreamedScriptFile out(dir);
      const auto made = mysql::MSQL01_TABLO_VERISQL(mdb, "ELEMANLAR", "ELEMANLAR", true,
                                                    [&](std::string_view line) { return out.Add(line); });
      return made.status().ok && out.Commit().ok;
    };
  };
  const long before = PeakKilobytes();
  const double smallMs = MedianMilliseconds(5, script(small));
  const long afterSmall = PeakKilobytes();
  const double cpuBefore = CpuSeconds(RUSAGE_SELF);
  const double ours = MedianMilliseconds(5, script(big));
  const double oursCpu = (CpuSeconds(RUSAGE_SELF) - cpuBefore) / 5 * 1000;
  const long afterBig = PeakKilobytes();
  if (smallMs < 0 || ours < 0) {
    std::printf("script failed\n");
    return 1;
  }
  const std::string command = "mdb-export -I mysql '" + big.string() + "' ELEMANLAR > /dev/null";
  const double childBefore = CpuSeconds(RUSAGE_CHILDREN);
  const double theirs = MedianMilliseconds(3, [&] { return std::system(command.c_str()) == 0; });
  const double theirsCpu = (CpuSeconds(RUSAGE_CHILDREN) - childBefore) / 3 * 1000;
  const auto bytes = fs::file_size(dir / "FABRIKA" / "ELEMANLARSQL.TXT");
  std::printf("script of   1000 rows: %8.1f ms (median of 5)\n", smallMs);
  std::printf("script of 111520 rows: %8.1f ms (median of 5), %.1f MB\n", ours, bytes / 1e6);
  if (theirs < 0) {
    std::printf("mdb-export -I mysql: not run (mdbtools missing)\n");
  } else {
    std::printf("mdb-export -I mysql 111520 rows: %8.1f ms (median of 3); ours is %.1fx faster (target >= 5x)\n",
                theirs, theirs / ours);
    std::printf("CPU time a run: ours %.1f ms, mdb-export %.1f ms: %.1fx\n", oursCpu, theirsCpu, theirsCpu / oursCpu);
  }
  std::printf("peak memory: %ld KB before, %ld KB after 1000 rows, %ld KB after 111520 rows\n", before, afterSmall,
              afterBig);
  fs::remove_all(dir);
  return 0;
}
