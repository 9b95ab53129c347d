#include <gtest/gtest.h>

#include <fstream>

#include "gen/php/php_pages.h"
#include "gen/php/php_test_files.h"
#include "shell/cp1254.h"

namespace tezgah::php {
namespace {
namespace fs = std::filesystem;

PhpParams Params(std::string prefix, std::string first, std::string last, std::string dataName) {
  return {std::move(prefix), std::move(first), std::move(last), std::move(dataName)};
}

std::size_t CountLinesContaining(const LineList& list, std::string_view needle) {
  std::size_t n = 0;
  for (const auto& l : list) n += l.find(needle) != std::string::npos;
  return n;
}

TEST(PhpPages, GoldenPagesForTheDefaults) {
  for (std::size_t k = 0; k < kPhpPageNames.size(); ++k) {
    SCOPED_TRACE(std::string(kPhpPageNames[k]));
    const PhpPageResult page = GeneratePhpPage(static_cast<int>(k), PhpParams{});
    ASSERT_TRUE(page.ok()) << page.status().message;
    const auto bytes = cp1254::Encode(COL_TEXTBOX(*page));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, test::PhpGolden(std::string(kPhpPageNames[k])));
  }
}

TEST(PhpPages, LineCountsFollowTheFieldRange) {
  struct Case { const char* first; const char* last; std::size_t ekle, index, anket; };
  const Case cases[] = {
      {"1", "5", 14, 46, 148},
      {"1", "1", 10, 38, 108},   // one question: 98 + 10
      {"4", "2", 9, 36, 98},     // first > last: no field lines, frame still complete
      {" 3 ", "7", 14, 46, 148}, // blanks around a strict number are allowed
      {"0", "9", 19, 56, 198},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + ".." + c.last);
    const PhpParams p = Params("adres", c.first, c.last, "adres");
    const auto ekle = EKLE(p), anketInsert = ekle_anket(p), index = indexphp(p), anket = indexanket(p);
    ASSERT_TRUE(ekle.ok() && anketInsert.ok() && index.ok() && anket.ok());
    EXPECT_EQ(ekle->count(), c.ekle);
    EXPECT_EQ(anketInsert->count(), c.ekle + 1);
    EXPECT_EQ(index->count(), c.index);
    EXPECT_EQ(anket->count(), c.anket);
  }
}

TEST(PhpPages, FirstGreaterThanLastWritesOnlyTheDateAndLineFeed) {
  const auto page = EKLE(Params("adres", "4", "2", "adres"));
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->line(3), "fwrite($file,");
  EXPECT_EQ(page->line(4), "date(\"d.m.Y-G:i\") .");
  EXPECT_EQ(page->line(5), "\"\\n\");");
}

TEST(PhpPages, StrictNumbersFailEveryPageButTheListing) {
  const PhpParams bad[] = {Params("adres", "", "5", "adres"), Params("adres", "1", "x", "adres"),
                           Params("adres", "3a", "5", "adres"), Params("adres", "1", "1000000", "adres")};
  for (const auto& p : bad) {
    SCOPED_TRACE(p.first + ".." + p.last);
    for (int k : {kEkle, kIndex, kIndexAnket, kEkleAnket}) {
      const auto page = GeneratePhpPage(k, p);
      EXPECT_FALSE(page.ok());
      EXPECT_FALSE(page.status().message.empty());
    }
    EXPECT_TRUE(GeneratePhpPage(kOku, p));
  }
  EXPECT_NE(EKLE(Params("a", "1", "x", "a")).status().message.find("\"x\""), std::string::npos);
  EXPECT_FALSE(GeneratePhpPage(5, PhpParams{}));
  EXPECT_FALSE(GeneratePhpPage(-1, PhpParams{}));
}

TEST(PhpPages, HomePageFormIsNamedAfterTheDataName) {
  const auto page = indexphp(Params("musteri", "2", "3", "kayit"));
  ASSERT_TRUE(page.ok());
  const LineList& l = *page;
  EXPECT_EQ(l.line(19), "// <form name=basvuru method=\"post\" action=\"ekle.php\"  onsubmit=\"return kaydet()\">");
  EXPECT_EQ(l.line(21), "if (kayit.musteri2.value==\"\") {kayit.musteri2.focus();return false;}");
  EXPECT_EQ(l.line(22), "if (kayit.musteri3.value==\"\") {kayit.musteri3.focus();return false;}");
  EXPECT_EQ(l.line(28), "<form method=\"post\" name=\"kayit\" action=\"ekle.php\" onsubmit=\"return kaydet()\">");
  EXPECT_EQ(CountLinesContaining(l, "<input type=\"text\" name=\"musteri"), 2u);
  EXPECT_NE(l.line(30).find(">musteri2</td>"), std::string::npos);
}

TEST(PhpPages, SurveyFormIsNamedAfterThePrefixAndPostsToTheSurveyInsert) {
  const auto page = indexanket(Params("soru", "1", "1", "kayit"));
  ASSERT_TRUE(page.ok());
  const LineList& l = *page;
  EXPECT_EQ(l.line(1), "");  // the ASP page's PHP redirect line is left out
  EXPECT_EQ(l.line(19),
            "if (!(soru.soru1[0].checked+soru.soru1[1].checked+soru.soru1[2].checked+soru.soru1[3].checked+"
            "soru.soru1[4].checked)) {alert  (\"Soru 1 işaretlenmedi!\");return false;}");
  EXPECT_EQ(CountLinesContaining(l, "<form method=\"post\" name=\"soru\" action=\"ekle_anket.php\" "
                                    "onsubmit=\"return kaydet()\">"), 1u);
  EXPECT_EQ(CountLinesContaining(l, "<INPUT type=\"radio\" value=\"1\"name=\"soru1\"><BR></TD>"), 1u);
  EXPECT_EQ(CountLinesContaining(l, "type=\"radio\""), 5u);
  EXPECT_EQ(CountLinesContaining(l, "name=\"yorum\""), 1u);
}

TEST(PhpPages, EmptiedPrefixStaysEmptyAndFieldsAreBareNumbers) {
  PhpParams p = Params("", "1", "2", "adres");
  EXPECT_TRUE(ApplyPhpFallbacks(kEkle, p).empty());
  EXPECT_EQ(p.prefix, "");
  const auto page = EKLE(p);
  ASSERT_TRUE(page.ok());
  EXPECT_NE(page->line(4).find("$_POST[\"1\"] ?? \"\""), std::string::npos);
  EXPECT_NE(page->line(5).find("$_POST[\"2\"] ?? \"\""), std::string::npos);
  EXPECT_EQ(DataNameForPrefix("k"), "k");
  EXPECT_EQ(DataFileName("k"), "k.txt");
}

TEST(PhpPages, ListingDependsOnTheDataNameAlone) {
  const LineList page = oku(Params("x", "bad", "", "veri"));
  EXPECT_EQ(page.line(1), "<?php");
  EXPECT_EQ(page.line(2), "$file = fopen(\"veri.txt\", \"r\") or exit(\"Unable to open file!\");");
  EXPECT_EQ(page.line(4), "echo \"<H1>VERİ VERİLERİ</H1><BR>\\n\";");  // Turkish capitals
  EXPECT_EQ(COL_TEXTBOX(page), COL_TEXTBOX(oku(Params("y", "1", "9", "veri"))));
  EXPECT_EQ(page.count(), 25u);
  EXPECT_EQ(oku(Params("x", "1", "1", "kışlık çiğ")).line(4), "echo \"<H1>KIŞLIK ÇİĞ VERİLERİ</H1><BR>\\n\";");
  // The code page's other small letters with a capital: š, œ and ÿ.
  EXPECT_EQ(oku(Params("x", "1", "1", "šœÿ")).line(4), "echo \"<H1>ŠŒŸ VERİLERİ</H1><BR>\\n\";");
}

TEST(PhpPages, PlaceholderTypedIntoAPrefixBecomesAQuote) {
  const auto page = EKLE(Params("a$$$b", "1", "1", "d"));
  ASSERT_TRUE(page.ok());
  EXPECT_NE(page->line(4).find("$_POST[\"a\"b1\"]"), std::string::npos);
}

class PhpSaveAll : public ::testing::Test {
 protected:
  fs::path ws = test::FreshTempDir("php-save-all");
};

TEST_F(PhpSaveAll, WritesTheFivePagesAndAnEmptyDataFile) {
  const PhpSaveResult r = SaveAllPhp(PhpParams{}, ws);
  ASSERT_TRUE(r.status) << r.status.message;
  EXPECT_EQ(r.folder, ws / "php" / "adres");
  ASSERT_EQ(r.written.size(), 6u);
  for (std::size_t k = 0; k < kPhpPageNames.size(); ++k) {
    EXPECT_EQ(r.written[k], r.folder / std::string(kPhpPageNames[k]));
    const auto text = COL_TEXTBOX(*GeneratePhpPage(static_cast<int>(k), PhpParams{}));
    EXPECT_EQ(test::ReadFileBytes(r.written[k]), *cp1254::Encode(text) + "\r\n");  // one more empty line
  }
  EXPECT_EQ(r.written[5], r.folder / "adres.txt");
  EXPECT_TRUE(fs::exists(r.written[5]));
  EXPECT_EQ(fs::file_size(r.written[5]), 0u);
}

TEST_F(PhpSaveAll, SavingAgainEmptiesTheDataFileWhenAskedTo) {
  ASSERT_TRUE(SaveAllPhp(PhpParams{}, ws).status);
  std::ofstream(ws / "php" / "adres" / "adres.txt", std::ios::binary) << "a\tb\t01.02.2026-9:05\n";
  ASSERT_TRUE(SaveAllPhp(PhpParams{}, ws, ExistingData::Replace).status);
  EXPECT_EQ(fs::file_size(ws / "php" / "adres" / "adres.txt"), 0u);
}

TEST_F(PhpSaveAll, NamesThatWouldLeaveTheFolderAreRefusedBeforeWriting) {
  for (const char* name : {"", "..", "../x", "a/b", "a\\b", "/tmp/x", "x.."}) {
    SCOPED_TRACE(name);
    const PhpSaveResult r = SaveAllPhp(Params("adres", "1", "5", name), ws / "w");
    EXPECT_FALSE(r.status);
    EXPECT_FALSE(r.status.message.empty());
    EXPECT_TRUE(r.written.empty());
  }
  EXPECT_TRUE(fs::is_empty(ws));
}

TEST_F(PhpSaveAll, APageThatDoesNotGenerateLeavesTheFolderAlone) {
  const PhpSaveResult r = SaveAllPhp(Params("adres", "1", "x", "adres"), ws);
  EXPECT_FALSE(r.status);
  EXPECT_NE(r.status.message.find("ekle.php"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(ws));
}

TEST_F(PhpSaveAll, AFolderThatCannotBeMadeIsReportedWithItsPath) {
  std::ofstream(ws / "php") << "a file where the folder belongs";
  const PhpSaveResult r = SaveAllPhp(PhpParams{}, ws);
  EXPECT_FALSE(r.status);
  EXPECT_NE(r.status.message.find((ws / "php").string()), std::string::npos);
  EXPECT_TRUE(r.written.empty());
}

}  // namespace
}  // namespace tezgah::php
