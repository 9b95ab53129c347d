#pragma once
// How the ASP generators read their parameter boxes: the field range either
// by leading-number values (never fails) or strictly (fails on an empty or
// non-numeric box), and in both ways refused when it is too large to write.
#include <optional>
#include <string>
#include <string_view>

#include "gen/asp/asp_pages.h"

namespace tezgah::asp {

struct FieldRange {
  double first = 1;
  double last = 0;
};

// The leading-number values of Text3 and Text4.
FieldRange LeadingRange(const AspParams& params);

// The strict values of Text3 and Text4, or why the page cannot be made when
// either box does not hold a number.
Result<FieldRange> StrictRange(const AspParams& params, std::string_view page);

// A failed page result naming the page and the reason; empty `lines`.
AspPageResult Failed(std::string_view page, std::string_view reason);

// None when the range can be generated; otherwise the failed result.
std::optional<AspPageResult> RangeTooLarge(std::string_view page, const FieldRange& range);

}  // namespace tezgah::asp
