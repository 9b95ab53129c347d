#pragma once
// Reading one Jet SQL statement. Hand-written and allocation-light: the
// sample database runs a hundred thousand INSERTs through it.
#include <string_view>

#include "engine/jetsql/statement.h"
#include "base/status.h"

namespace tezgah::jetsql {

// Parses `sql` (one statement, an optional ";" at the end) into `out`.
// Keywords are case-insensitive; names are plain or in [brackets]. On
// failure the Status says, in Turkish, what is wrong and where; `out` is
// then unspecified. Reusing one `out` across calls keeps its buffers and,
// for INSERTs with the same head (Insert::head), the table and columns
// parsed from it: leave them as they are between calls.
Status ParseStatement(std::string_view sql, Statement& out);

}  // namespace tezgah::jetsql
