#pragma once
// The three texts both page windows make alike from a table's catalogue: the
// field list, the table-creation query and the entry form INDEX.HTML.
#include <string>
#include <string_view>

#include "access/table_reading.h"

namespace tezgah::webpages {


// The timestamp column the insert page fills, after the table's own fields.
inline constexpr std::string_view kTimestampColumn = "KAYIT_ZAMANI";

// "NAME varchar(W)" per field, the first with " NOT NULL PRIMARY KEY"; every
// line ended by CR LF.
std::string SERVER_COL_ALAN_TEXT(const TabloAlanlari& al1);

// "(A varchar(50) NOT NULL PRIMARY KEY,B varchar(9),KAYIT_ZAMANI varchar(50))".
std::string TABLO_SQL(const TabloAlanlari& c1);

// "CREATE TABLE " + table + TABLO_SQL, one line without a break.
std::string SERVER_COL_SQL(const TabloAlanlari& c1, std::string_view table);

// INDEX.HTML, posting the form "dosya" to ekleform.asp; with `preview` the
// typed values are shown read-only for a last check before they are sent.
std::string SERVER_COL_HTML(const TabloAlanlari& al1, bool preview);

}  // namespace tezgah::webpages
