#include "platform/jetsql/script.h"

namespace tezgah::jetsql {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<ScriptStatement> SplitScript(std::string_view s) {
  std::vector<ScriptStatement> out;
  std::size_t line = 1;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    // To the statement's first character.
    while (i < n && (Blank(s[i]) || s[i] == '\n')) {
      if (s[i] == '\n') ++line;
      ++i;
    }
    if (i >= n) break;
    const std::size_t start = i;
    const std::size_t startLine = line;
    std::size_t end = n;
    while (i < n) {
      const char c = s[i];
      if (c == '\n') {
        ++line;
        ++i;
      } else if (c == '\'' || c == '"' || c == '[' || c == '#') {
        // To the closing mark (a quote written twice stays inside); an
        // unclosed one runs to the end and the parser names it.
        const char close = c == '[' ? ']' : c;
        ++i;
        while (i < n) {
          if (s[i] == '\n') ++line;
          if (s[i] == close) {
            if ((close == '\'' || close == '"') && i + 1 < n && s[i + 1] == close) {
              i += 2;
              continue;
            }
            break;
          }
          ++i;
        }
        if (i < n) ++i;
      } else if (c == ';') {
        std::size_t j = i + 1;
        while (j < n && Blank(s[j])) ++j;
        if (j >= n || s[j] == '\n') {
          end = i;
          i = j;
          break;
        }
        ++i;
      } else {
        ++i;
      }
    }
    std::size_t stop = end == n ? n : end;
    while (stop > start && (Blank(s[stop - 1]) || s[stop - 1] == '\n')) --stop;
    if (stop > start) out.push_back({s.substr(start, stop - start), startLine});
  }
  return out;
}

}  // namespace tezgah::jetsql
