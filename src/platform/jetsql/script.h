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

// The statements one after another, each found as it is asked for, so that
// a long script is gone through once, statement by statement; stretches of
// blanks and empty lines between them are skipped. The last one may go
// without its ";". Only ASCII marks count, so the script may be in
// Windows-1254 as well as in UTF-8.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view script) : s_(script) {}
  // The next statement; false at the end.
  bool next(ScriptStatement& out);

 private:
  std::string_view s_;
  std::size_t pos_ = 0;   // the start of the next line
  std::size_t line_ = 1;  // its number
  // The mark that closes what we are inside of ('\'', '"', '#' or ']'), or 0.
  // A quote written twice inside a text closes and opens it again, which
  // comes to the same.
  char inside_ = 0;
};

// All the statements at once.
std::vector<ScriptStatement> SplitScript(std::string_view script);

}  // namespace tezgah::jetsql
