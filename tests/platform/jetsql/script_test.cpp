#include "platform/jetsql/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tezgah::jetsql {
namespace {

// Each statement as "line:text".
std::vector<std::string> Split(std::string_view script) {
  std::vector<std::string> out;
  for (const auto& s : SplitScript(script)) out.push_back(std::to_string(s.line) + ":" + std::string(s.text));
  return out;
}

TEST(SplitScript, EndsStatementsAtASemicolonThatClosesItsLine) {
  struct Case {
    std::string script;
    std::vector<std::string> statements;
  } cases[] = {
      {"", {}},
      {" \r\n\r\n\t", {}},
      {"A;\r\nB;\r\n", {"1:A", "2:B"}},
      {"A ;  \r\n\r\n  B", {"1:A", "3:B"}},
      {"A; B;\nC;", {"1:A; B", "2:C"}},                       // not at a line end: one statement
      {"INSERT 'x;\r\ny;';\nZ;", {"1:INSERT 'x;\r\ny;'", "3:Z"}},  // inside a text
      {"I 'it''s;\n';\nZ;", {"1:I 'it''s;\n'", "3:Z"}},
      {"I \"a;\n\";\n", {"1:I \"a;\n\""}},
      {"C [a;\nb];\nD;", {"1:C [a;\nb]", "3:D"}},
      {"V #1;\n#;\n", {"1:V #1;\n#"}},
      {"A\nB;\n", {"1:A\nB"}},
      {"I 'open;\nZ;\n", {"1:I 'open;\nZ;"}},  // unclosed: the parser will say so
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.script), c.statements) << c.script;
}

}  // namespace
}  // namespace tezgah::jetsql
