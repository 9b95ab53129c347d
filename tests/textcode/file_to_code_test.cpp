// progcopy's conversions over small fixture files written as Windows-1254.
#include <gtest/gtest.h>

#include <regex>

#include "base/cp1254.h"
#include "base/utf8.h"
#include "support/test_paths.h"
#include "textcode/file_to_code.h"

namespace tezgah::textcode {
namespace {

using namespace tezgah::test;

namespace fs = std::filesystem;

// A page with quotes, a blank line, leading blanks and Turkish letters.
constexpr std::string_view kPage =
    "  <p class=\"x\">Merhaba</p>  \r\n"
    "\r\n"
    "   ŞİĞÜÖÇ ışğüöç\r\n"
    "    \r\n"
    "son\r\n";

void WriteCp1254(const fs::path& file, std::string_view utf8) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_TRUE(f);
  const std::string bytes = *cp1254::Encode(utf8);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<std::string> Lines(const LineList& list) { return list.lines(); }

struct ConversionCase {
  Conversion conversion;
  std::vector<std::string> expected;
};

TEST(FileToCode, EachConversionOfAPage) {
  const ConversionCase cases[] = {
      {Conversion::Writer,
       {"SUB YAZ_index_htm(OPTIONAL DOSYAADI=\"index.htm\")", "ON ERROR RESUME NEXT", "dd = Split(DOSYAADI, \"\\\")",
        "D1 = dd(0)", "For D = 1 To UBound(dd)-1", "D1 = D1 & \"\\\" & dd(D)",
        "If Dir(D1, vbDirectory) = \"\" Then MkDir D1", "Next", "OPEN DOSYAADI FOR OUTPUT AS #1",
        "PRINT #1,\"<p class=\"\"x\"\">Merhaba</p>\"", "PRINT #1,\"ŞİĞÜÖÇ ışğüöç\"", "PRINT #1,\"son\"", "CLOSE #1",
        "END SUB"}},
      {Conversion::Collection,
       {"sub COL_INDEX(LISTE)", "dim p1 as new collection", "p1.add \"<p class=\"\"x\"\">Merhaba</p>\"",
        "p1.add \"ŞİĞÜÖÇ ışğüöç\"", "p1.add \"son\"", "SET LISTE=P1", "end sub"}},
      {Conversion::Hooks,
       {"sub COL_index(LISTE)", "REM LIST1.ADDITEM \"index\"",
        "REM IF LIST1.TEXT =\"index\" THEN COL_index P1:COL_TEXTBOX P1 , TEXT1", "", "dim p1 as new collection",
        "p1.add \"<p class=\"\"x\"\">Merhaba</p>\"", "p1.add \"ŞİĞÜÖÇ ışğüöç\"", "p1.add \"son\"", "SET LISTE=P1",
        "end sub"}},
      {Conversion::TextBox,
       {"sub TEXT_index(Text1 as textbox)", "REM IF LIST1.TEXT =\"index\" THEN TEXT_index(Text1)", "",
        "Text1 =\"<p class=\"\"x\"\">Merhaba</p>\"&vba.vbcrlf", "Text1 = Text1 &\"ŞİĞÜÖÇ ışğüöç\"&vba.vbcrlf",
        "Text1 = Text1 &\"son\"&vba.vbcrlf", "end sub"}},
      {Conversion::Content, {"<p class=\"x\">Merhaba</p>", "", "ŞİĞÜÖÇ ışğüöç", "", "son"}},
  };
  const fs::path dir = FreshTempDir("textcode_page");
  WriteCp1254(dir / "index.htm", kPage);
  for (const auto& c : cases) {
    const auto lines = ConvertListedFile(c.conversion, dir, {"index.htm"}, 0);
    ASSERT_TRUE(lines) << lines.status().message;
    EXPECT_EQ(Lines(*lines), c.expected) << static_cast<int>(c.conversion);
  }
}

// The lines a writer's PRINT statements write: the literals undoubled, a
// statement ending in ";" continued by the next one.
std::vector<std::string> PrintedLines(const LineList& writer) {
  std::vector<std::string> printed;
  const std::regex print(R"re(^PRINT #1,"((?:[^"]|"")*)"(;?)$)re");
  bool continued = false;
  for (const auto& line : writer) {
    std::smatch m;
    if (!std::regex_match(line, m, print)) continue;
    const std::string text = std::regex_replace(m[1].str(), std::regex("\"\""), "\"");
    if (continued) {
      printed.back() += text;
    } else {
      printed.push_back(text);
    }
    continued = m[2].length() > 0;
  }
  return printed;
}

TEST(FileToCode, WriterReproducesTheTrimmedNonBlankLines) {
  const std::string text = "\"\"\"\r\n  a \"b\" c  \r\n\r\n\t\r\n\"\r\nson \"\"";
  const LineList writer = ConvertText(Conversion::Writer, "x.txt", NamesOfListedFiles({"x.txt"})[0],
                                      *cp1254::Encode(text));
  EXPECT_EQ(PrintedLines(writer), (std::vector<std::string>{"\"\"\"", "a \"b\" c", "\t", "\"", "son \"\""}));
}

TEST(FileToCode, LongLinesStayWithinVisualBasicsLineLength) {
  std::string longLine;
  for (int k = 0; k < 300; ++k) longLine += "a\"\u015f\"b ";  // quotes and Turkish letters
  const std::string text = "kisa\r\n" + longLine + "\r\n";
  const std::string bytes = *cp1254::Encode(text);
  const ProcedureNames n = NamesOfListedFiles({"x.js"})[0];
  std::string trimmed = longLine;
  while (trimmed.back() == ' ') trimmed.pop_back();
  EXPECT_EQ(PrintedLines(ConvertText(Conversion::Writer, "x.js", n, bytes)),
            (std::vector<std::string>{"kisa", trimmed}));
  for (Conversion c : {Conversion::Writer, Conversion::Collection, Conversion::Hooks, Conversion::TextBox}) {
    const LineList lines = ConvertText(c, "x.js", n, bytes);
    for (const auto& line : lines) {
      EXPECT_LE(utf8::ToU32(line).size(), 1023u) << static_cast<int>(c);
    }
  }
  const LineList collection = ConvertText(Conversion::Collection, "x.js", n, bytes);
  EXPECT_EQ(collection.line(3), "p1.add \"kisa\"");
  EXPECT_EQ(collection.line(4), "dim SATIR as string");
  EXPECT_EQ(collection.line(5).substr(0, 9), "SATIR = \"");
  EXPECT_EQ(collection.line(collection.count() - 2), "p1.add SATIR");
  const LineList box = ConvertText(Conversion::TextBox, "x.js", n, bytes);
  EXPECT_EQ(box.line(5).substr(0, 17), "Text1 = Text1 &\"a");
  EXPECT_EQ(box.line(box.count() - 1).substr(box.line(box.count() - 1).size() - 12), "\"&vba.vbcrlf");
}

bool ValidIdentifier(const std::string& name) {
  return std::regex_match(name, std::regex("[A-Za-z][A-Za-z0-9_]*"));
}

TEST(FileToCode, EveryProcedureNameIsAValidIdentifierAndEverySubEnds) {
  const std::vector<std::string> files = {"a b-c.txt", "1rapor.txt", "README", "x.y.z.txt", "şehir.txt",
                                          "index.htm", "index.asp", "Index.txt", "q\"uote.txt"};
  const fs::path dir = FreshTempDir("textcode_names");
  for (const auto& f : files) WriteCp1254(dir / f, "satır\r\n");
  for (Conversion c : {Conversion::Writer, Conversion::Collection, Conversion::Hooks, Conversion::TextBox}) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const auto lines = ConvertListedFile(c, dir, files, i);
      ASSERT_TRUE(lines) << lines.status().message;
      const std::regex header(R"re(^(?:sub|SUB) ([^(]*)\(.*$)re");
      std::smatch m;
      ASSERT_TRUE(std::regex_match(lines->line(1), m, header)) << lines->line(1);
      const std::string name = m[1].str();
      EXPECT_TRUE(ValidIdentifier(name)) << name;
      std::string key = name;
      for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_TRUE(seen.insert(key).second) << "two procedures named " << name;
      EXPECT_TRUE(lines->lines().back() == "END SUB" || lines->lines().back() == "end sub");
    }
  }
}

TEST(FileToCode, ClashingNamesDifferOnlyWhereTheyClash) {
  const auto names = NamesOfListedFiles({"index.asp", "index.htm", "menu.htm", "a b.txt", "a-b.txt"});
  EXPECT_EQ(names[0].collection, "COL_INDEX");
  EXPECT_EQ(names[1].collection, "COL_INDEX_HTM");
  EXPECT_EQ(names[2].collection, "COL_MENU");
  EXPECT_EQ(names[0].hooks, "COL_index");
  EXPECT_EQ(names[1].hooks, "COL_index_htm");
  EXPECT_EQ(names[1].textBox, "TEXT_index_htm");
  EXPECT_EQ(names[0].writer, "YAZ_index_asp");
  EXPECT_EQ(names[1].writer, "YAZ_index_htm");
  EXPECT_EQ(names[3].writer, "YAZ_a_b_txt");
  EXPECT_EQ(names[4].writer, "YAZ_a_b_txt_2");
  EXPECT_EQ(names[0].listItem, "index.asp");
  EXPECT_EQ(names[2].listItem, "menu");
}

TEST(FileToCode, NameWithoutADotStillGetsItsHeader) {
  const LineList writer = ConvertText(Conversion::Writer, "README", NamesOfListedFiles({"README"})[0], "a\r\n");
  EXPECT_EQ(writer.line(1), "SUB YAZ_README_(OPTIONAL DOSYAADI=\"README\")");
  EXPECT_EQ(writer.lines().back(), "END SUB");
}

TEST(FileToCode, TextBoxFillerAssignsOnTheFirstWrittenLine) {
  const ProcedureNames n = NamesOfListedFiles({"a.txt"})[0];
  const LineList filled = ConvertText(Conversion::TextBox, "a.txt", n, "\r\n  \r\nbir\r\niki\r\n");
  EXPECT_EQ(filled.line(4), "Text1 =\"bir\"&vba.vbcrlf");
  EXPECT_EQ(filled.line(5), "Text1 = Text1 &\"iki\"&vba.vbcrlf");
  // An empty file empties the box too.
  const LineList empty = ConvertText(Conversion::TextBox, "a.txt", n, "");
  EXPECT_EQ(empty.line(4), "Text1 =\"\"");
}

TEST(FileToCode, LoneLineFeedsAndCarriageReturnsEndLines) {
  const LineList c = ConvertText(Conversion::Content, "a.txt", NamesOfListedFiles({"a.txt"})[0], "a\nb\rc\r\nd");
  EXPECT_EQ(Lines(c), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(FileToCode, UnreadableFileIsAMessageNotAnEmptyProcedure) {
  const fs::path dir = FreshTempDir("textcode_unreadable");
  const auto lines = ConvertListedFile(Conversion::Writer, dir, {"yok.txt"}, 0);
  ASSERT_FALSE(lines);
  EXPECT_NE(lines.status().message.find("yok.txt dosyası okunamadı"), std::string::npos);
  EXPECT_FALSE(CopyAllText(Conversion::Writer, dir, {"yok.txt"}, "PROG"));
}

TEST(FileToCode, PatternListsNamesInAnyCase) {
  const fs::path dir = FreshTempDir("textcode_pattern");
  for (const char* f : {"a.txt", "B.Php", "c.doc", "d.HTM"}) WriteCp1254(dir / f, "x");
  EXPECT_EQ(ListedFiles(dir, kDefaultPattern), (std::vector<std::string>{"a.txt", "B.Php", "d.HTM"}));
}

TEST(FileToCode, CopyAllOfAnEmptyListHoldsOnlyTheFixedLines) {
  const fs::path dir = FreshTempDir("textcode_empty");
  const std::string box =
      "Sub COL_TEXTBOX(LISTE, TEXTBOX)\r\nTEXTBOX.Text = \"\"\r\nFor k = 1 To LISTE.Count\r\n"
      "TEXTBOX.Text = TEXTBOX.Text & LISTE.Item(k) & Chr(13) & Chr(10)\r\nNext\r\nEnd Sub\r\n\r\n";
  EXPECT_EQ(*CopyAllText(Conversion::Content, dir, {}, "PROG"), box);
  EXPECT_EQ(*CopyAllText(Conversion::Writer, dir, {}, "PROG"), "SUB YAZ_RUN\r\nEND SUB\r\n\r\n");
  EXPECT_EQ(*CopyAllText(Conversion::Collection, dir, {}, "PROG"),
            box + "SUB FORM_LOAD()\r\nLIST1.LISTINDEX=0\r\nEND SUB\r\n\r\nSUB LIST1_CLICK()\r\nEND SUB\r\n\r\n");
}

TEST(FileToCode, CopyAllCallsEveryProcedureItWrites) {
  const fs::path dir = FreshTempDir("textcode_all");
  WriteCp1254(dir / "index.asp", "<% x %>\r\n");
  WriteCp1254(dir / "index.htm", "<p>\r\n");
  const std::vector<std::string> listed = ListedFiles(dir, kDefaultPattern);
  const std::string writer = *CopyAllText(Conversion::Writer, dir, listed, "PROG\\");
  EXPECT_EQ(writer.substr(0, writer.find("SUB YAZ_index_asp")),
            "SUB YAZ_RUN\r\n"
            "YAZ_index_asp App.Path & \"\\PROG\\index.asp\"\r\n"
            "YAZ_index_htm App.Path & \"\\PROG\\index.htm\"\r\n"
            "END SUB\r\n\r\n");
  EXPECT_NE(writer.find("CLOSE #1\r\nEND SUB\r\n\r\n\r\nSUB YAZ_index_htm"), std::string::npos);

  const std::string collection = *CopyAllText(Conversion::Collection, dir, listed, "PROG");
  for (const char* expected :
       {"LIST1.ADDITEM \"index.asp\"\r\nLIST1.ADDITEM \"index.htm\"\r\nLIST1.LISTINDEX=0\r\n",
        "IF LIST1.TEXT =\"index.asp\" THEN COL_INDEX P1:COL_TEXTBOX P1 , TEXT1\r\n",
        "IF LIST1.TEXT =\"index.htm\" THEN COL_INDEX_HTM P1:COL_TEXTBOX P1 , TEXT1\r\n", "sub COL_INDEX(LISTE)\r\n",
        "sub COL_INDEX_HTM(LISTE)\r\n"}) {
    EXPECT_NE(collection.find(expected), std::string::npos) << expected;
  }
}

TEST(FileToCode, Utf8FileIsTheFunctionInWindows1254) {
  const fs::path dir = FreshTempDir("textcode_utf8");
  WriteCp1254(dir / "UTF8.TXT", "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik "
                                "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik "
                                "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik "
                                "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik "
                                "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik "
                                "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik "
                                "eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik eski içerik ");
  ASSERT_TRUE(WriteUtf8File(dir));
  const std::string bytes = ReadFileBytes(dir / "UTF8.TXT");
  EXPECT_EQ(bytes.substr(0, 33), "Function utf8_to_turkce2(metin)\r\n");
  EXPECT_NE(bytes.find("metin = Replace(metin, \"\xEF\xBB\xBF\", \"\")\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\xD0" "B2 = Chr$(195) & Chr$(144)\r\n"), std::string::npos);  // Ğ
  EXPECT_EQ(bytes.substr(bytes.size() - 14), "End Function\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 28);
}

}  // namespace
}  // namespace tezgah::textcode
