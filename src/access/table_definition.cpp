#include "access/table_definition.h"

#include <vector>

#include "base/utf8.h"

namespace tezgah {

namespace {

void RemoveAll(std::string& text, std::string_view what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The character a name keeps for one character of the upper-cased text.
char NameChar(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return static_cast<char>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  switch (c) {
    case U'ı': case U'İ': return 'I';
    case U'ğ': case U'Ğ': return 'G';
    case U'ü': case U'Ü': return 'U';
    case U'ş': case U'Ş': return 'S';
    case U'ö': case U'Ö': return 'O';
    case U'ç': case U'Ç': return 'C';
    default: return '_';  // the space included
  }
}

// The definition's lines: trimmed, runs of spaces made one, blank ones left
// out. Lines end at CR LF; a lone LF or CR (a text from elsewhere) ends one too.
std::vector<std::string> DefinitionLines(std::string_view text) {
  std::string t(Trim(text));
  for (std::size_t at = t.find("  "); at != std::string::npos; at = t.find("  ", at)) t.erase(at, 1);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i < t.size() && t[i] != '\r' && t[i] != '\n') continue;
    const std::string_view piece = Trim(std::string_view(t).substr(start, i - start));
    if (!piece.empty()) lines.emplace_back(piece);
    if (i + 1 < t.size() && t[i] == '\r' && t[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

}  // namespace

std::string UCASETABLO(std::string_view tabloadi) {
  std::string text(tabloadi);
  RemoveAll(text, "TEXT(50)");
  RemoveAll(text, "NOT NULL PRIMARY KEY");
  // Upper-casing leaves the length alone, so trimming spaces first is the same.
  std::string_view trimmed = text;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  std::string name;
  name.reserve(trimmed.size());
  for (std::size_t i = 0; i < trimmed.size();) name += NameChar(utf8::Next(trimmed, i));
  return name;
}

std::optional<std::string> TEXT_SQL_TABLO(std::string_view tableDefText) {
  const std::vector<std::string> lines = DefinitionLines(tableDefText);
  if (lines.empty()) return std::nullopt;
  std::string list = "(";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) list += ',';
    list += lines[i];
  }
  list += ')';
  return list;
}

std::string ALAN_OLUSTUR(std::string_view tableDefText) {
  std::string out;
  for (const std::string& line : DefinitionLines(tableDefText)) {
    out += UCASETABLO(line);
    out += " TEXT(50)\r\n";
  }
  return out;
}

}  // namespace tezgah
