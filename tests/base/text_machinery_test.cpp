/*
 * Checks the text layer from single bytes up to whole files. The code page conversions are tried
 * both ways, with the place of a failure counted in lines and characters. A line list is then
 * filled from stored templates, joined into CRLF text and written to a fresh folder, where the raw
 * bytes are read back. The number tests stand apart and share nothing with the rest.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp1254.h"
#include "base/line_list.h"
#include "base/numbers.h"
#include "base/text_file.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps each CR LF as it is on disk. A file that can't be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Cp1254, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const auto back = cp1254::Encode(cp1254::Decode(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp1254, TurkishLettersAndTheUndefinedBytes) {
  EXPECT_EQ(cp1254::Decode("\xD0\xDD\xDE\xF0\xFD\xFE\xC7\xE7\xD6\xF6\xDC\xFC"), "ĞİŞğışÇçÖöÜü");
  EXPECT_EQ(cp1254::Decode("\x80"), "€");
  // Bytes without a character map to the code point of the same number, 0x81 to U+0081, so the
  // round trip above can hold for all 256.
  for (unsigned char b : {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}) EXPECT_EQ(cp1254::ToUnicode(b), b);
}

TEST(Cp1254, UnencodableCharacterIsReportedWithItsPlace) {
  cp1254::Unencodable where;
  EXPECT_FALSE(cp1254::Encode("ab\r\ncç→d", &where).has_value());
  EXPECT_EQ(where.codePoint, U'→');
  EXPECT_EQ(where.line, 2u);
  EXPECT_EQ(where.column, 3u);
  EXPECT_NE(where.describe().find("satır 2"), std::string::npos);
}

// Characters beside the code page's own: Latin-1 letters that Windows-1254
// replaced, a real U+FFFD, malformed UTF-8, one past the highest mapped
// character; each fails at its place, also after a long run of ASCII.
TEST(Cp1254, CharactersWithoutAByteFailWhereTheyStand) {
  struct Case { std::string text; char32_t codePoint; std::size_t line, column; };
  const std::string longRun(37, 'x');
  const Case cases[] = {
      {"\xC3\x90", U'\u00D0', 1, 1},         // Ð, whose byte holds Ğ
      {"ab\xC3\xBE", U'\u00FE', 1, 3},       // þ, whose byte holds ş
      {"\xEF\xBF\xBD", 0xFFFD, 1, 1},        // U+FFFD itself
      {"a\nb\xFFc", 0xFFFD, 2, 2},            // a stray byte
      {"\xE2\x88\x80", U'\u2200', 1, 1},     // just past ™ (U+2122)
      {longRun + "ğ\n" + longRun + "€→", U'→', 2, longRun.size() + 2},
  };
  for (const auto& c : cases) {
    cp1254::Unencodable where;
    std::string out = "kept?";
    EXPECT_FALSE(cp1254::EncodeInto(c.text, out, &where)) << c.text;
    EXPECT_EQ(where.codePoint, c.codePoint) << c.text;
    EXPECT_EQ(where.line, c.line) << c.text;
    EXPECT_EQ(where.column, c.column) << c.text;
  }
  std::string out = "old text";
  // EncodeInto replaces what the string held, so "old text" must be gone; AppendReplacing in the
  // next test keeps it.
  ASSERT_TRUE(cp1254::EncodeInto(longRun + "ĞİŞ\r\n" + longRun + "€", out));
  EXPECT_EQ(out, longRun + "\xD0\xDD\xDE\r\n" + longRun + "\x80");
}

TEST(Cp1254, AppendReplacingPutsAQuestionMarkForEachCharacterWithoutAByte) {
  std::string out = "kept ";
  // The three are the arrow, the stray 0xFF and Ð; Ğ and € have bytes of their own.
  EXPECT_EQ(cp1254::AppendReplacing(out, "aĞ→b\xFF\xC3\x90" + std::string(20, 'z') + "€"), 3u);
  EXPECT_EQ(out, "kept a\xD0?b??" + std::string(20, 'z') + "\x80");
}

TEST(AddTemplateLine, DollarRunsBecomeQuotesLeftToRight) {
  // In "$$$$eleman" the first three dollars become the quote and the fourth stays to start the
  // variable name.
  struct Case { const char* stored; const char* added; };
  const Case cases[] = {
      {"    if  (chop($satir[0])!=$$$$$$) {", "    if  (chop($satir[0])!=\"\") {"},
      {"echo $$$<td>$$$.$$$$eleman$$$.$$$</td>$$$;", "echo \"<td>\".\"$eleman\".\"</td>\";"},
      {"$$$$", "\"$"},
      {"no placeholder $ $$", "no placeholder $ $$"},
      {"", ""},
  };
  for (const auto& c : cases) {
    LineList list;
    AddTemplateLine(list, c.stored);
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.line(1), c.added) << c.stored;
  }
}

TEST(TextBox, LinesEndInCrLfAndTheFileGetsOneMore) {
  LineList list;
  list.add("a");
  list.add("");
  const std::string text = COL_TEXTBOX(list);
  EXPECT_EQ(text, "a\r\n\r\n");
  EXPECT_EQ(COL_TEXTBOX(LineList{}), "");

  const fs::path dir = test::FreshTempDir("textbox");
  // The text already ends in CR LF, and the writer still adds its own.
  ASSERT_TRUE(WriteTextFile(dir / "a.txt", text));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a\r\n\r\n\r\n");

  ASSERT_TRUE(WriteTextFile(dir / "tr.txt", "Şişli"));
  EXPECT_EQ(ReadBytes(dir / "tr.txt"), "\xDEi\xFEli\r\n");
}

TEST(TextBox, UnencodableTextLeavesAnExistingFileUntouched) {
  const fs::path dir = test::FreshTempDir("unencodable");
  ASSERT_TRUE(WriteTextFile(dir / "x.txt", "eski"));
  const Status s = WriteTextFile(dir / "x.txt", "yeni ✓");
  EXPECT_FALSE(s.ok);
  EXPECT_NE(s.message.find("U+2713"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "x.txt"), "eski\r\n");
}

TEST(Numbers, LeadingAndStrictReadings) {
  // The leading reading takes the number at the front, or 0 if there is none; the strict one
  // allows blanks around the number but nothing else, so "12ab" gives 12 and no value. Where
  // strictOk is false, the last field is not compared.
  struct Case { const char* text; double leading; bool strictOk; double strict; };
  const Case cases[] = {
      {"15", 15, true, 15},     {"  7", 7, true, 7},    {" 3 ", 3, true, 3},
      {"x", 0, false, 0},       {"", 0, false, 0},      {"12ab", 12, false, 0},
      {"-4", -4, true, -4},     {"+2", 2, true, 2},     {"1.5.2", 1.5, false, 0},
      {"2.5", 2.5, true, 2.5},  {"-", 0, false, 0},     {".5", 0.5, true, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingNumber(c.text), c.leading) << c.text;
    const auto strict = StrictNumber(c.text);
    EXPECT_EQ(strict.has_value(), c.strictOk) << c.text;
    if (strict) {
      EXPECT_EQ(*strict, c.strict) << c.text;
    }
  }
  EXPECT_EQ(FormatNumber(15), "15");
  EXPECT_EQ(FormatNumber(-3), "-3");
  EXPECT_EQ(FormatNumber(-0.0), "0");
  EXPECT_EQ(FormatNumber(1.5), "1.5");
  // Whole numbers from 1e15 up are still decimal digits, and neighbours differ.
  EXPECT_EQ(FormatNumber(1e15), "1000000000000000");
  // A double still holds 1e15 + 1 exactly, so both digits strings must differ.
  EXPECT_EQ(FormatNumber(1e15 + 1), "1000000000000001");
  EXPECT_EQ(FormatNumber(-1e20), "-100000000000000000000");
}

}  // namespace
}  // namespace tezgah
