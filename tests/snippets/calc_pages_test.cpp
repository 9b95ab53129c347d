// The example pages as text: whole documents in the Turkish code page.
#include <gtest/gtest.h>

#include "base/cp1254.h"
#include "snippets/calc_pages.h"

using namespace tezgah::snippets;

TEST(CalcPages, EveryPageIsAWholeWindows1254Document) {
  for (int k = 0; k < kCalcPageCount; ++k) {
    SCOPED_TRACE(k);
    const std::string page = CalcPageText(k);
    EXPECT_TRUE(page.starts_with("<html>\r\n"));
    EXPECT_TRUE(page.ends_with("</html>\r\n"));
    EXPECT_NE(page.find("charset=windows-1254"), std::string::npos);
    EXPECT_TRUE(tezgah::cp1254::Encode(page).has_value());
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
      ASSERT_EQ(page[at - 1], '\r') << at;
  }
  EXPECT_EQ(CalcPageText(7), "");
  EXPECT_EQ(CalcPageCaption(0), "DİK ÜÇGEN HESAPLAMA");
  EXPECT_EQ(CalcPageCaption(6), "ORTALAMA3");
}

TEST(CalcPages, GradeListsCarryTheirPoints) {
  for (int k : {3, 5}) {
    const std::string page = CalcPageText(k);
    for (const char* option : {"<option value=\"3,7\">AB</option>", "<option value=\"2,3\">CB</option>",
                               "<option value=\"4\" selected>AA</option>"})
      EXPECT_NE(page.find(option), std::string::npos) << k << option;
  }
  EXPECT_NE(CalcPageText(3).find("<option value=\"0\" selected>FF</option>"), std::string::npos);
  EXPECT_NE(CalcPageText(5).find("<option value=\"-1\">Ders daha önce alınmadı</option>"), std::string::npos);
  EXPECT_NE(CalcPageText(5).find("<option value=\"0\">DZ</option>"), std::string::npos);
  EXPECT_NE(CalcPageText(4).find("<script language=\"vbscript\">"), std::string::npos);
}

TEST(CalcPages, CreditLinksPointWhereTheSettingSaysEscaped) {
  // No address set (the default): the credit stands, without a link.
  for (int k : {3, 5}) {
    EXPECT_EQ(CalcPageText(k).find("<a href"), std::string::npos) << k;
    EXPECT_NE(CalcPageText(k).find("Tezgah geliştiricileri"), std::string::npos) << k;
  }
  EXPECT_NE(CalcPageText(5, "https://x.example/").find("<a href=\"https://x.example/\">Tezgah"), std::string::npos);
  const std::string page = CalcPageText(3, "https://x.example/?a=1&b=\"><script>");
  EXPECT_NE(page.find("<a href=\"https://x.example/?a=1&amp;b=&quot;&gt;&lt;script&gt;\">"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(CalcPageText(0, "elsewhere"), CalcPageText(0));
}
