// Names in the code are ASCII (Turkish letters folded: MSQL01_TABLO_VERISQL),
// so that grep in a C locale, debuggers and indexers find them; Turkish
// text stays in string literals and comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace tezgah::test {
namespace {

namespace fs = std::filesystem;

bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)); }

// The quote in 10'000 (not in U'ı' or L'a').
bool DigitSeparator(const std::string& text, std::size_t i) {
  return i > 0 && i + 2 < text.size() && Alnum(text[i - 1]) && Alnum(text[i + 1]) && text[i + 2] != '\'';
}

// The lines of `text` that have a byte outside ASCII in code, not in a
// comment, a string or a character literal.
std::vector<std::size_t> LinesWithNonAsciiCode(const std::string& text) {
  std::vector<std::size_t> lines;
  std::size_t line = 1;
  auto skipTo = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < text.size(); ++k) line += text[k] == '\n';
    return to;
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (text.compare(i, 2, "//") == 0) {
      i = skipTo(i, std::min(text.find('\n', i), text.size()));
    } else if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      i = skipTo(i, end == std::string::npos ? text.size() : end + 2);
    } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {
      // A raw string: R"delimiter( ... )delimiter".
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = text.find(close, open);
      i = skipTo(i, end == std::string::npos ? text.size() : end + close.size());
    } else if (c == '"' || (c == '\'' && !DigitSeparator(text, i))) {
      std::size_t k = i + 1;
      while (k < text.size() && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
      i = skipTo(i, k + 1);
    } else {
      if (static_cast<unsigned char>(c) >= 0x80 && (lines.empty() || lines.back() != line)) lines.push_back(line);
      line += c == '\n';
      ++i;
    }
  }
  return lines;
}

TEST(SourceIdentifiers, TheScanFindsNamesAndPassesTextBy) {
  EXPECT_EQ(LinesWithNonAsciiCode("int a = 10'000; // ağaç\nvoid GÖZAT();\n"), std::vector<std::size_t>{2});
  EXPECT_EQ(LinesWithNonAsciiCode("/* çok\nsatır */ auto s = \"şey\\\"ş\";\nchar32_t c = U'ı'; auto r = R\"~(\nİ\")~\";\nint ü;"),
            std::vector<std::size_t>{5});
}

TEST(SourceIdentifiers, EveryNameInTheCodeIsAscii) {
  std::string found;
  for (const char* root : {"src", "tests", "bench", "fuzz"}) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(SourceDir() / root, ec); it != fs::recursive_directory_iterator();
         ++it) {
      if (it->path().filename() == "node_modules") {
        it.disable_recursion_pending();
        continue;
      }
      const std::string extension = it->path().extension().string();
      if (extension != ".h" && extension != ".cpp") continue;
      for (std::size_t line : LinesWithNonAsciiCode(ReadFileBytes(it->path())))
        found += fs::relative(it->path(), SourceDir()).string() + ":" + std::to_string(line) + "\n";
    }
  }
  EXPECT_EQ(found, "") << "names with letters outside ASCII (fold them: Ş→S, İ→I, Ö→O ...)";
}

}  // namespace
}  // namespace tezgah::test
