#pragma once
// The generators' field loop, for i = first .. last, in whole steps.
#include <cstddef>
#include <string>

#include "base/numbers.h"

namespace tezgah {

// More passes than any real form has fields; a bigger range is refused so a
// mistyped number cannot make the generator run out of memory.
inline constexpr std::size_t kMaxFieldPasses = 10000;

// The passes of for i = first .. last: none when first > last; SIZE_MAX when
// the range is too big to count (or a bound is not finite).
std::size_t FieldPasses(double first, double last);

// The Turkish message for a range over kMaxFieldPasses; empty when it is fine.
std::string FieldRangeProblem(double first, double last);

// Calls fn(i) for each pass, i written as a generated line wants it.
template <class Fn>
void ForEachField(double first, double last, Fn&& fn) {
  const std::size_t passes = FieldPasses(first, last);
  for (std::size_t k = 0; k < passes && k < kMaxFieldPasses; ++k) {
    fn(FormatNumber(first + static_cast<double>(k)));
  }
}

}  // namespace tezgah
