#pragma once
// A file of Jet SQL statements: each ends with a ";" that closes its line
// (blanks may follow it). A ";" inside a quoted text, a [name] or a #date#
// does not end a statement, so a memo value may run over several lines.
#include <cstddef>
#include <string_view>
#include <vector>

namespace tezgah::jetsql {

struct ScriptStatement {
  std::string_view text;  // without the closing ";"
  std::size_t line = 0;   // where it begins, counted from 1
};

// The statements in order; stretches of blanks and empty lines between
// them are skipped. The last one may go without its ";".
std::vector<ScriptStatement> SplitScript(std::string_view script);

}  // namespace tezgah::jetsql
