// The board fragments, the select-list builder and the chr() encoder.
#include <gtest/gtest.h>

#include <string>

#include "snippets/html_board.h"
#include "snippets/js_board.h"

using namespace tezgah::snippets;

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

std::string Line(const std::string& text, int k) {  // 0-based, split at CR LF
  std::size_t from = 0;
  for (int i = 0; i < k; ++i) from = text.find("\r\n", from) + 2;
  return text.substr(from, text.find("\r\n", from) - from);
}

TEST(HtmlBoard, FragmentsHaveTheirHeadsAndOptionCounts) {
  const std::string withBlank = R"(<select name="Select1"style="width: 400px">)";
  const std::string without = R"(<select name="Select1"style="width:400px">)";
  struct Case {
    int box;
    const std::string& head;
    int options;
  } cases[] = {{0, without, 3},    {1, withBlank, 3},  {2, withBlank, 3},   {3, without, 8},
               {4, without, 82},   {5, withBlank, 82}, {6, withBlank, 84},  {7, withBlank, 11},
               {10, withBlank, 11}, {11, withBlank, 9}, {12, without, 301}, {13, withBlank, 301},
               {14, withBlank, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const std::string text = HtmlBoxText(c.box);
    EXPECT_EQ(Line(text, 0), c.head);
    EXPECT_EQ(Count(text, "<option value="), c.options);
    EXPECT_TRUE(text.ends_with("</option>\r\n</select>\r\n"));
  }
  EXPECT_EQ(HtmlBoxText(8), "<input name=\"Button1\" type=\"button\" value=\"button\" />\r\n");
  EXPECT_EQ(HtmlBoxText(9), "<input name=\"Text1\" type=\"text\" />");
  EXPECT_EQ(HtmlBoxText(15), "");
}

TEST(HtmlBoard, ListsHoldTheirEntries) {
  EXPECT_EQ(Line(HtmlBoxText(0), 1), R"(<option value="SEÇİNİZ">SEÇİNİZ</option>)");
  EXPECT_EQ(Line(HtmlBoxText(2), 2), R"(<option value="">YAPTI</option>)");
  EXPECT_EQ(Line(HtmlBoxText(3), 5), R"(<option value="PERŞEMBE">PERŞEMBE</option>)");
  EXPECT_EQ(Line(HtmlBoxText(5), 1), R"(<option value="SEÇİNİZ">SEÇİNİZ</option>)");
  EXPECT_EQ(Line(HtmlBoxText(5), 2), R"(<option value="1">ADANA</option>)");
  EXPECT_EQ(Line(HtmlBoxText(5), 35), R"(<option value="34">İSTANBUL</option>)");
  EXPECT_EQ(Line(HtmlBoxText(5), 82), R"(<option value="81">DÜZCE</option>)");
  EXPECT_EQ(Line(HtmlBoxText(4), 47), R"(<option value="K.MARAŞ">K.MARAŞ</option>)");
  const std::string codes = HtmlBoxText(6);
  EXPECT_NE(codes.find("<option value=\"212\">İSTANBUL (AVRUPA YAKASI)\r\n</option>\r\n"), std::string::npos);
  EXPECT_NE(codes.find("<option value=\"216\">İSTANBUL (ANADOLU YAKASI)\r\n</option>\r\n"), std::string::npos);
  EXPECT_TRUE(codes.ends_with("<option value=\"392\">K.KIBRIS TÜRK \r\nCUMHURİYETİ</option>\r\n</select>\r\n"));
  EXPECT_EQ(Line(HtmlBoxText(7), 11), R"(<option value="">10</option>)");
  EXPECT_EQ(Line(HtmlBoxText(11), 2), R"(<option value=" 4.0 ">AA </option>)");
  EXPECT_EQ(Line(HtmlBoxText(11), 3), R"(<option value=" 3.5">BA </option>)");
  EXPECT_EQ(Line(HtmlBoxText(14), 11), R"(<option value="9">BEYAZ</option>)");
}

TEST(HtmlBoard, GradeConversionIsExact) {
  struct Case {
    int grade, percent;
  } cases[] = {{400, 10000}, {399, 9976}, {300, 7666}, {250, 6500}, {100, 3000}, {398, 9953}};
  for (const Case& c : cases) EXPECT_EQ(GradePercentHundredths(c.grade), c.percent) << c.grade;
  for (auto [v, text] : {std::pair{400, "4"}, {390, "3,9"}, {399, "3,99"}, {10000, "100"}, {9930, "99,3"},
                         {7666, "76,66"}, {305, "3,05"}})
    EXPECT_EQ(Hundredths(v), text) << v;
  const std::string box12 = HtmlBoxText(12), box13 = HtmlBoxText(13);
  EXPECT_EQ(Line(box12, 1), R"(<option value="100">4</option>)");
  EXPECT_EQ(Line(box12, 101), R"(<option value="76,66">3</option>)");
  EXPECT_EQ(Line(box13, 3), R"(<option value="3,98">99,53</option>)");
  EXPECT_EQ(Line(box13, 301), R"(<option value="1">30</option>)");
}

const char* kMonths = "SEÇİNİZ\r\nOCAK;1\r\nŞUBAT;2\r\nMART;3\r\nNİSAN;4\r\nMAYIS;5\r\nHAZİRAN;6\r\nTEMMUZ;7\r\n"
                      "AĞUSTOS;8\r\nEYLÜL;9\r\nEKİM;10\r\nKASIM;11\r\nARALIK;12\r\n";

TEST(SelectListBuilder, MonthsWithValuesEitherSide) {
  EXPECT_EQ(SelectBuilderStartLines(), kMonths);
  const std::string right = SelectListBuilder(kMonths, false);
  EXPECT_TRUE(right.starts_with("<select name=\"Select1\"style=\"width: 400px\">\r\n"
                                "<option value=\"SEÇİNİZ\">SEÇİNİZ</option>\r\n<option value=\"1\">OCAK</option>\r\n"));
  EXPECT_TRUE(right.ends_with("<option value=\"12\">ARALIK</option>\r\n</select>"));
  EXPECT_EQ(Count(right, "<option"), 13);
  const std::string left = SelectListBuilder(kMonths, true);
  EXPECT_NE(left.find("<option value=\"OCAK\">1</option>\r\n"), std::string::npos);
}

TEST(SelectListBuilder, SkipsBlankAndThreePartLinesAndEscapes) {
  struct Case {
    const char* lines;
    bool left;
    const char* options;
  } cases[] = {
      {"A;1\r\n   \r\nB;2;3\r\nC;\r\n", true, "<option value=\"A\">1</option>\r\n<option value=\"C\"></option>\r\n"},
      {"  Q\n  X Y ;z\n\nW  \n", false,
       "<option value=\"Q\">Q</option>\r\n<option value=\"z\">  X Y </option>\r\n<option value=\"W\">W</option>\r\n"},
      {"a\"b<c>;<b>&\r\n", true, "<option value=\"a&quot;b&lt;c&gt;\">&lt;b&gt;&</option>\r\n"},
      {"\"q\";v\r\n", false, "<option value=\"v\">\"q\"</option>\r\n"},
      {"   ", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(SelectListBuilder(c.lines, c.left),
              std::string("<select name=\"Select1\"style=\"width: 400px\">\r\n") + c.options + "</select>");
  }
}

TEST(JsBoard, FragmentsEndWithCrLfAndNameTheirFunctions) {
  for (int k = 0; k < kJsBoxCount; ++k) EXPECT_TRUE(JsBoxText(k).ends_with("\r\n")) << k;
  EXPECT_EQ(JsBoxText(20), "<script>\r\n\r\n</script>\r\n");
  EXPECT_EQ(JsBoxText(1), " <input type=text name=text1 maxlength=50 size=50 onblur=\"ucase(this);\">\r\n");
  EXPECT_EQ(JsBoxText(12), "<input type=text name=text1 onkeyup=rakamla_bosluk(this) >\r\n");
  const std::pair<int, const char*> heads[] = {{0, "function ucase(ben){"}, {2, "function email(ben){"},
                                               {4, "function rakammax(ben,buyuk){"}, {5, "function rakamla_bosluk(ben)"},
                                               {7, "function rakamla(ben){"}, {10, "function rakamla_nokta(ben){"},
                                               {13, "function kontrol(){"}, {14, "function kaydet(){"},
                                               {16, "function gizli(secim,ben){"}, {18, "function lock(secim,ben){"}};
  for (auto [k, head] : heads) EXPECT_TRUE(JsBoxText(k).starts_with(std::string(head) + "\r\n")) << k;
  EXPECT_EQ(JsBoxText(22), "");
}

TEST(ChrCodeText, CodesAreWindows1254Bytes) {
  EXPECT_EQ(*ChrCodeText("abc"), "chr(97).chr(98).chr(99)");
  EXPECT_EQ(*ChrCodeText("ş"), "chr(254)");
  EXPECT_EQ(*ChrCodeText(""), "");
  // The Turkish letters against the published Windows-1254 table.
  const std::pair<const char*, int> table[] = {{"ç", 231}, {"Ç", 199}, {"ğ", 240}, {"Ğ", 208}, {"ı", 253},
                                               {"İ", 221}, {"ö", 246}, {"Ö", 214}, {"ş", 254}, {"Ş", 222},
                                               {"ü", 252}, {"Ü", 220}, {"€", 128}, {"â", 226}};
  for (auto [letter, code] : table) EXPECT_EQ(*ChrCodeText(letter), "chr(" + std::to_string(code) + ")") << letter;
  EXPECT_EQ(*ChrCodeText("Ğİ"), "chr(208).chr(221)");
  const auto refused = ChrCodeText("a中b");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.status().message.find("中"), std::string::npos);
}

}  // namespace
