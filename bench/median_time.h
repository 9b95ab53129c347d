#pragma once
// The median wall time of several runs of a step, in milliseconds; -1 when a
// run reports failure (the step returns false).
#include <algorithm>
#include <chrono>
#include <vector>

template <class Fn>
double MedianMilliseconds(int runs, Fn&& fn) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    if (!fn()) return -1;
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    times.push_back(spent.count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}
