#pragma once
// Turning an INSERT literal into a value of the column it goes to, the way
// the Jet engine converts: quoted texts are read in the program's locale
// (numbers in its number format, dates in its short date form).
#include "engine/jet/schema.h"
#include "engine/jetsql/statement.h"
#include "engine/locale_format.h"
#include "base/status.h"

namespace tezgah::jetsql {

// Fails (Turkish message naming the column) when the literal does not
// convert, does not fit the type's range, is longer than a Text or Binary
// column's size, or is NULL for a NOT NULL column.
Status ConvertLiteral(const Literal& literal, const jet::ColumnSpec& column, const Locale& locale,
                      jet::Value& out);

}  // namespace tezgah::jetsql
