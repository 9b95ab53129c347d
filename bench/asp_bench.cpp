// Regenerating one ASP page is what every keystroke in the asp window costs:
// it should stay under 1 ms for the defaults and under 20 ms for 10,000
// fields. Prints the median of repeated runs for every page.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "gen/asp/asp_pages.h"

namespace {

using tezgah::asp::AspParams;

double MedianMs(int page, const AspParams& params, int runs) {
  std::vector<double> ms;
  ms.reserve(runs);
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = tezgah::asp::GenerateAspPage(page, params);
    const auto stop = std::chrono::steady_clock::now();
    if (!result.ok()) std::fprintf(stderr, "%s\n", result.status().message.c_str());
    ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
  return ms[runs / 2];
}

}  // namespace

int main() {
  AspParams defaults;
  AspParams large;
  large.last = "10000";
  const auto& names = tezgah::asp::AspPageNames();
  double worstDefault = 0, worstLarge = 0;
  std::printf("%-16s %14s %16s\n", "sayfa", "1..15 (ms)", "1..10000 (ms)");
  for (int page = 0; page < static_cast<int>(names.size()); ++page) {
    const double a = MedianMs(page, defaults, 201);
    const double b = MedianMs(page, large, 21);
    worstDefault = std::max(worstDefault, a);
    worstLarge = std::max(worstLarge, b);
    std::printf("%-16s %14.4f %16.3f\n", names[page].c_str(), a, b);
  }
  std::printf("en yavaş: %.4f ms (sınır 1 ms), %.3f ms (sınır 20 ms)\n", worstDefault, worstLarge);
  return worstDefault < 1.0 && worstLarge < 20.0 ? 0 : 1;
}
