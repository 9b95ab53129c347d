#pragma once
// Visual Basic procedure names made from file names. A name that cannot
// stand in an identifier is mapped letter by letter, and files whose names
// would give the same procedure get distinct ones where they clash (Visual
// Basic ignores case, so COL_index and COL_INDEX clash).
#include <string>
#include <string_view>
#include <vector>

namespace tezgah::textcode {

// NAME as listed; BASE the part before its first dot; EXT the part between
// its first and second dot (empty when there is no dot).
struct FileNameParts {
  std::string name, base, ext;
};
FileNameParts SplitFileName(std::string_view name);

// `text` as a part of an identifier: A-Z, a-z, 0-9 and "_" kept, Turkish
// letters without their marks, every other character "_".
std::string IdentifierPart(std::string_view text);

// The names the conversions give the procedures of one listed file.
struct ProcedureNames {
  std::string writer;      // YAZ_BASE_EXT
  std::string collection;  // COL_ + UCASETABLO(BASE)
  std::string hooks;       // COL_BASE
  std::string textBox;     // TEXT_BASE
  std::string listItem;    // BASE, or NAME where two listed files share BASE
};

// One entry per listed file, in list order; the first of a clashing group
// keeps the plain name.
std::vector<ProcedureNames> NamesOfListedFiles(const std::vector<std::string>& files);

// Doubles every double quote: the text inside a string literal.
std::string QuoteLiteral(std::string_view text);

// Visual Basic 6 refuses a source line longer than 1023 characters, so a
// long text line is written as several literals of at most this many
// characters each (doubled quotes included, 2 x 400 stays well inside).
inline constexpr std::size_t kLiteralChars = 400;

// `line` (UTF-8) cut into pieces of at most kLiteralChars characters, never
// inside a character; one empty piece for an empty line.
std::vector<std::string_view> LiteralChunksUtf8(std::string_view line);

}  // namespace tezgah::textcode
