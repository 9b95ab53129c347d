// How long the PHP window takes to regenerate a page (it does so on every
// keystroke) and to save the whole set.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "gen/php/php_pages.h"

using namespace tezgah;
namespace fs = std::filesystem;

// Gives the mean over all the runs, so a slow first run is spread out, not dropped; 200 runs
// taking 5000 us together give 25.0. `runs` must be above zero, as it divides the total.
template <class Fn>
double MicrosecondsPerRun(int runs, Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < runs; ++k) fn();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

int main() {
  for (const char* last : {"5", "100", "1000"}) {
    php::PhpParams params;
    params.last = last;
    std::printf("fields 1..%s:\n", last);
    for (std::size_t k = 0; k < php::kPhpPageNames.size(); ++k) {
      std::size_t size = 0;
      const double us = MicrosecondsPerRun(200, [&] {
        // The size leaves the lambda, so the page's text is really used and the last run's length
        // can be printed.
        size = COL_TEXTBOX(*php::GeneratePhpPage(static_cast<int>(k), params)).size();
      });
      std::printf("  %-16s %8.1f us  (%zu bytes)\n", std::string(php::kPhpPageNames[k]).c_str(), us, size);
    }
  }
  const fs::path ws = fs::temp_directory_path() / "tezgah-php-bench";
  // All 50 runs save into one folder, which is removed only after the timing.
  const double us = MicrosecondsPerRun(50, [&] { php::SaveAllPhp(php::PhpParams{}, ws); });
  std::printf("save-all (defaults): %.1f us\n", us);
  fs::remove_all(ws);
}
