#pragma once
// MSQL01_TABLO_VERISQL: the MySQL script that drops, re-creates and fills
// one table with every row of an Access table. The rows are streamed to the
// caller line by line, so the script of a large table is never held whole.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "access/table_reading.h"
#include "base/line_list.h"
#include "base/outcome.h"
#include "base/status.h"

namespace tezgah::mysql {

// Receives the lines of a ScriptFile in order, line 1 (its path) first;
// returning false stops the generator (a cancel).
using LineSink = std::function<bool(std::string_view line)>;

// The relative path of a file of the set: Base\T\name.
std::string ScriptPath(std::string_view base, std::string_view T, std::string_view fileName);

// Where the table script goes: Base\TSQL.TXT, beside the pages' folder and
// not in it. It holds every row and is loaded into MySQL, never served, so a
// server that publishes the pages' folder as it is never hands it out.
std::string TableScriptPath(std::string_view base, std::string_view T);

// The lines before the first INSERT: DROP, CREATE, the columns, ⟦zaman⟧,
// the key, ENGINE and autocommit (lines 2.. of the file).
LineList ScriptHead(const TabloAlanlari& alanlar, std::string_view T);

// The column list "(⟦A⟧,⟦B⟧)" of every INSERT.
std::string InsertColumnList(const TabloAlanlari& alanlar);

// Cancelled when the sink said stop.
struct TableScriptOutcome : Outcome {
  std::int64_t rows = 0;  // INSERT lines given to the sink
};

// Reads the table `table` of `mdb` and gives the whole ScriptFile to `sink`.
// T is the MySQL table name (Text7); with `turkishFix` (Check1) every line
// of the script goes through utf8_to_turkce2, which makes it valid UTF-8. A table that cannot be read, or whose
// rows end at a damaged page, is a failure.
TableScriptOutcome MSQL01_TABLO_VERISQL(const std::filesystem::path& mdb, std::string_view table,
                                        std::string_view T, bool turkishFix, const LineSink& sink);
// The same from an open database, for the table `alanlar` describes.
TableScriptOutcome MSQL01_TABLO_VERISQL(Database& db, const TabloAlanlari& alanlar, std::string_view T,
                                        bool turkishFix, const LineSink& sink);

}  // namespace tezgah::mysql
