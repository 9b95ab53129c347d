#include "engine/jetsql/script.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// Each statement of `script` as "line:text", read piece by piece from a file.
std::vector<std::string> Streamed(const std::string& script, bool skipUtf8Mark, Status* status = nullptr) {
  std::FILE* file = std::tmpfile();
  std::fwrite(script.data(), 1, script.size(), file);
  std::fflush(file);
  std::rewind(file);
  std::vector<std::string> out;
  StreamedScriptReader reader(fileno(file), skipUtf8Mark);
  for (ScriptStatement s; reader.next(s);) out.push_back(std::to_string(s.line) + ":" + std::string(s.text));
  if (status) *status = reader.status();
  std::fclose(file);
  return out;
}

// Several megabytes, so that statements, lines and texts that run over
// several lines are cut where one piece read ends and the next begins.
TEST(StreamedScriptReader, GivesWhatTheWholeTextGives) {
  std::string script;
  for (int i = 0; script.size() < (5u << 20); ++i) {
    script += "INSERT INTO T VALUES ('" + std::string(i % 97, 'x') + "', " + std::to_string(i) + ");\r\n";
    if (i % 7 == 0) script += "  \r\n\r\n";
    if (i % 11 == 0) script += "INSERT INTO T VALUES ('a;\r\n" + std::string(i % 300, 'y') + ";\r\n', #1/2/2000#);\n";
    if (i % 13 == 0) script += "SELECT [b;\n] FROM \"c;\n\";\n";
  }
  script += "LAST";  // without its ";"
  const auto whole = Split(script);
  EXPECT_EQ(Streamed(script, false), whole);
  EXPECT_EQ(Streamed("\xEF\xBB\xBF" + script, true), whole);
  EXPECT_EQ(Streamed("", true), std::vector<std::string>{});
  EXPECT_EQ(Streamed("\xEF\xBB\xBF", true), std::vector<std::string>{});
  EXPECT_EQ(Streamed("\xEF\xBB\xBF" "A;", false), std::vector<std::string>{"1:\xEF\xBB\xBF" "A"});
}

TEST(StreamedScriptReader, AFailedReadIsToldNotTakenForTheEnd) {
  StreamedScriptReader reader(-1, false);
  ScriptStatement s;
  EXPECT_FALSE(reader.next(s));
  EXPECT_FALSE(reader.status().ok);
}

}  // namespace
}  // namespace tezgah::jetsql
