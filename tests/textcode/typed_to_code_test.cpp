// DIZI's generators over typed lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "base/utf8.h"
#include "textcode/typed_to_code.h"

namespace tezgah::textcode {
namespace {

TEST(TypedToCode, DefaultSourceGivesTheNewCollection) {
  EXPECT_EQ(YeniDizi(kDefaultSource).lines(),
            (std::vector<std::string>{"SUB DIZI_OLUSTUR(LISTE)", "DIM P1 AS NEW COLLECTION", "P1.Add \"A=\"\"ANKARA\"\"\"",
                                      "P1.Add \"B=\"\"ESKİŞEHİR\"\"\"", "SET LISTE=P1", "END SUB"}));
}

struct Case {
  const char* what;
  std::string source;
  std::vector<std::string> writer, append, array;
};

TEST(TypedToCode, LineGenerators) {
  const Case cases[] = {
      {"empty source gives the fixed lines",
       "",
       {"SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"PROG01.TXT\")", "OPEN DOSYAADI FOR OUTPUT AS #1", "CLOSE #1", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "END SUB"}},
      {"blank lines dropped, lines trimmed",
       "  bir  \r\n\r\n   \r\niki\niki2\r\n",
       {"SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"PROG01.TXT\")", "OPEN DOSYAADI FOR OUTPUT AS #1", "PRINT #1, \"bir\"",
        "PRINT #1, \"iki\"", "PRINT #1, \"iki2\"", "CLOSE #1", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "P1.Add \"bir\"", "P1.Add \"iki\"", "P1.Add \"iki2\"", "END SUB"},
       {"SUB DIZIYE_EKLE(P1)", "P1.Add ARRAY(\"bir\")", "P1.Add ARRAY(\"iki\")", "P1.Add ARRAY(\"iki2\")", "END SUB"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosyayaYaz(c.source, kDefaultTargetFile).lines(), c.writer) << c.what;
    EXPECT_EQ(EklemeliDizi(c.source).lines(), c.append) << c.what;
    EXPECT_EQ(EklemeliArrayDizi(c.source).lines(), c.array) << c.what;
  }
}

TEST(TypedToCode, WriterTargetNameIsALiteral) {
  EXPECT_EQ(DosyayaYaz("a", "").line(1), "SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"\")");
  EXPECT_EQ(DosyayaYaz("a", "a\"b.txt").line(1), "SUB DOSYAYA_YAZ(OPTIONAL DOSYAADI=\"a\"\"b.txt\")");
}

TEST(TypedToCode, TextBoxFillerEmptiesTheBoxAndKeepsInnerSpaces) {
  EXPECT_EQ(TextBoxFiller("  a \"b\"  \r\n\r\n  c  \r\n"),
            "SUB TEXT(TEXT1 as textbox)\r\nTEXT1=\"\"\r\n"
            "TEXT1=TEXT1 & \"a \"\"b\"\"  \"& VBA.vbCrLf\r\n"
            "TEXT1=TEXT1 & \"  c  \"& VBA.vbCrLf\r\n"
            "END SUB");
  EXPECT_EQ(TextBoxFiller(""), "SUB TEXT(TEXT1 as textbox)\r\nTEXT1=\"\"\r\nEND SUB");
}

// What Visual Basic would make of a generated line's literal: the text
// between its first and last quote, doubled quotes made single.
std::string LiteralOf(const std::string& line) {
  const std::size_t first = line.find('"'), last = line.rfind('"');
  std::string text;
  for (std::size_t i = first + 1; i < last; ++i) {
    text += line[i];
    if (line[i] == '"') ++i;
  }
  return text;
}

std::size_t Characters(const std::string& line) { return utf8::ToU32(line).size(); }

// The typed lines as the generated procedure would rebuild them.
std::vector<std::string> Rebuilt(const std::vector<std::string>& code) {
  std::vector<std::string> lines;
  std::string pending, satir;
  for (const std::string& line : code) {
    if (line.starts_with("PRINT #1, ")) {
      pending += LiteralOf(line);
      if (!line.ends_with(";")) lines.push_back(std::exchange(pending, {}));
    } else if (line.starts_with("SATIR = SATIR & ")) {
      satir += LiteralOf(line);
    } else if (line.starts_with("SATIR = ")) {
      satir = LiteralOf(line);
    } else if (line == "P1.Add SATIR" || line == "P1.Add ARRAY(SATIR)") {
      lines.push_back(satir);
    } else if (line.starts_with("P1.Add ")) {
      lines.push_back(LiteralOf(line));
    } else if (line.starts_with("TEXT1=TEXT1 & ")) {
      pending += LiteralOf(line.substr(0, line.rfind('"') + 1));
      if (line.ends_with("& VBA.vbCrLf")) lines.push_back(std::exchange(pending, {}));
    }
  }
  return lines;
}

std::vector<std::string> CodeLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Long typed lines: every written line loads in Visual Basic 6 (at most
// 1023 characters) and the procedures rebuild the typed text exactly.
TEST(TypedToCode, LongLinesAreSplitAndRebuildTheTypedText) {
  std::string mixed;
  while (Characters(mixed) < 1150) mixed += "ŞİĞ \"x\" ";
  mixed.pop_back();  // typed lines are trimmed
  std::string turkish = "ç";
  while (Characters(turkish) < 800) turkish += "ü";
  const std::vector<std::string> typed = {
      mixed, std::string(400, 'a'), std::string(401, 'b'), std::string(1200, '"'), "kısa", turkish};
  std::string source;
  for (const std::string& line : typed) source += line + "\r\n";
  const struct {
    const char* what;
    std::vector<std::string> code;
  } generators[] = {
      {"writer", DosyayaYaz(source, kDefaultTargetFile).lines()},
      {"new collection", YeniDizi(source).lines()},
      {"appending", EklemeliDizi(source).lines()},
      {"array", EklemeliArrayDizi(source).lines()},
      {"text box", CodeLines(TextBoxFiller(source))},
  };
  for (const auto& g : generators) {
    for (const std::string& line : g.code) EXPECT_LE(Characters(line), 1023u) << g.what;
    EXPECT_TRUE(Rebuilt(g.code) == typed) << g.what;
  }
  // One SATIR for the whole procedure, declared once.
  const auto code = YeniDizi(source).lines();
  EXPECT_EQ(std::count(code.begin(), code.end(), "DIM SATIR AS STRING"), 1);
  // Lines that fit stay one line, as before.
  EXPECT_EQ(EklemeliDizi(std::string(400, 'a')).lines().size(), 3u);
}

TEST(TypedToCode, SnippetIsSeventeenLines) {
  const std::string s = CollectionWriterSnippet();
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 17);
  EXPECT_EQ(s.substr(0, 38), "Sub DOSYAYA_COL_YAZ(LISTE, DOSYAADI)\r\n");
  EXPECT_NE(s.find("\r\nPrint #1, LISTE(R)\r\nNext\r\nClose\r\nEnd Sub\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tezgah::textcode
