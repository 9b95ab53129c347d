#pragma once
// How the ASP generators read their parameter boxes: the field range either
// by leading-number values (never fails) or strictly (fails on an empty or
// non-numeric box), and in both ways refused when it is too large to write;
// the names that become code checked before any line is made.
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

// The prefix names form fields, table columns and the form's JavaScript
// object, and stands bare in SQL: it must be an identifier.
Status CheckPrefix(std::string_view prefix);

// The database file name stands in a path literal, and its part before the
// first "." is the table name in SQL: that part an identifier, the rest
// letters, digits, "_" and "." ("adres.mdb", "kayit.2024.mdb").
Status CheckDatabaseFile(std::string_view dbFile);

// None when the names a page writes are fit for it (the prefix when
// `usesPrefix`, the database file when `usesDatabase`); otherwise the
// failed result naming the page.
std::optional<AspPageResult> NamesRefused(std::string_view page, const AspParams& params, bool usesPrefix,
                                          bool usesDatabase);

}  // namespace tezgah::asp
