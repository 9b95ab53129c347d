/*
 * Checks the PHP page generators without the window or the command line: exact pages for the
 * default parameters, lines and counts for other ranges and names, and the folder that save-all
 * leaves. The page tests call a generator, check its result and look at single lines or at the
 * joined text. Typed values reach a page in two ways, as numbers that must parse and as names that
 * become code, and there are tests for what is refused in both. The PhpSaveAll tests run the full
 * path from parameters to files, including records already on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "gen/php/php_pages.h"
#include "gen/php/php_test_files.h"
#include "base/cp1254.h"

namespace tezgah::php {
namespace {
namespace fs = std::filesystem;

// Fills the struct by position, so the arguments must keep the order of its fields: prefix, first,
// last, data name.
PhpParams Params(std::string prefix, std::string first, std::string last, std::string dataName) {
  return {std::move(prefix), std::move(first), std::move(last), std::move(dataName)};
}

// Counts lines, not matches: a line holding the text twice adds 1.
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
    // Pages are UTF-8 in memory and the golden files are code page 1254, so the text is encoded
    // first. Encoding can fail, hence the check before the comparison.
    const auto bytes = cp1254::Encode(COL_TEXTBOX(*page));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, test::PhpGolden(std::string(kPhpPageNames[k])));
  }
}

TEST(PhpPages, LineCountsFollowTheFieldRange) {
  struct Case { const char* first; const char* last; std::size_t ekle, index, anket; };
  // With n fields ekle has 25 + n lines, index 36 + 2n and anket 98 + 10n. For 1 to 5, n is 5: 30,
  // 46 and 148. For 0 to 9, n is 10: 35, 56 and 198.
  const Case cases[] = {
      {"1", "5", 30, 46, 148},
      {"1", "1", 26, 38, 108},   // one question: 98 + 10
      {"4", "2", 25, 36, 98},    // first > last: no field lines, frame still complete
      {" 3 ", "7", 30, 46, 148}, // blanks around a strict number are allowed
      {"0", "9", 35, 56, 198},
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
  // 4 to 2 holds no field, so the loop over the posted fields gets an empty array, yet the record
  // keeps its guard, date and line end.
  EXPECT_EQ(page->line(4), "foreach (array() as $alan) {");
  EXPECT_EQ(page->line(13), "$kayit = ($boy == 0 ? \"<?php __halt_compiler();\\n\" : \"\") .");
  EXPECT_EQ(page->line(14), "date(\"d.m.Y-G:i\") .");
  EXPECT_EQ(page->line(15), "\"\\n\";");
}

TEST(PhpPages, StrictNumbersFailEveryPageButTheListing) {
  // An empty text, a letter, a number with a letter behind it, and a seven-digit number that is
  // refused although it is all digits.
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
  // Page indexes run from 0 to 4; one step outside either end gives an error result, not a page.
  EXPECT_FALSE(GeneratePhpPage(5, PhpParams{}));
  EXPECT_FALSE(GeneratePhpPage(-1, PhpParams{}));
}

TEST(PhpPages, HomePageFormIsNamedAfterTheDataName) {
  // Prefix and data name differ here to show which goes where: the data name kayit names the form
  // and the prefix musteri makes the fields, so the script checks kayit.musteri2.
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
  // One question has five radio buttons, checked as a sum: if none is chosen the sum is 0 and the
  // form is not sent.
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
  // Nothing is reported and the prefix is left empty: an empty prefix is valid for this page, and
  // the fields are then named 1 and 2.
  EXPECT_TRUE(ApplyPhpFallbacks(kEkle, p).empty());
  EXPECT_EQ(p.prefix, "");
  const auto page = EKLE(p);
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->line(4), "foreach (array(\"1\", \"2\") as $alan) {");
  EXPECT_EQ(CountLinesContaining(*page, "$_POST[\"1\"] ?? \"\""), 1u);
  EXPECT_EQ(CountLinesContaining(*page, "$_POST[\"2\"] ?? \"\""), 1u);
  EXPECT_TRUE(GeneratePhpPage(kEkle, p));
  EXPECT_TRUE(GeneratePhpPage(kEkleAnket, p));
  EXPECT_EQ(DataNameForPrefix("k"), "k");
  EXPECT_EQ(DataFileName("k"), "k.txt.php");
}

TEST(PhpPages, ListingDependsOnTheDataNameAlone) {
  // oku() returns the lines directly, without a status; first and last may be unusable here
  // because it reads neither.
  const LineList page = oku(Params("x", "bad", "", "veri"));
  EXPECT_EQ(page.line(1), "<?php");
  EXPECT_EQ(page.line(2), "$file = @fopen(\"veri.txt.php\", \"r\") or exit(\"Unable to open file!\");");
  // A data file whose first line is not the guard is rewound, so that its first record is listed
  // too.
  EXPECT_EQ(page.line(3), "if (rtrim(fgets($file)) != \"<?php __halt_compiler();\") rewind($file);");
  EXPECT_EQ(page.line(5), "echo \"<H1>VERİ VERİLERİ</H1><BR>\\n\";");  // Turkish capitals
  EXPECT_EQ(COL_TEXTBOX(page), COL_TEXTBOX(oku(Params("y", "1", "9", "veri"))));
  EXPECT_EQ(page.count(), 26u);
  // Turkish casing keeps the two letters apart: i becomes İ and ı becomes I.
  EXPECT_EQ(oku(Params("x", "1", "1", "kışlıkçiğ")).line(5), "echo \"<H1>KIŞLIKÇİĞ VERİLERİ</H1><BR>\\n\";");
  // The code page's other small letters with a capital: š, œ and ÿ.
  EXPECT_EQ(oku(Params("x", "1", "1", "šœÿ")).line(5), "echo \"<H1>ŠŒŸ VERİLERİ</H1><BR>\\n\";");
}

// A typed name is written where it becomes code only as what it is: in the
// insert pages' PHP literals as escapes that mean exactly the typed text,
// elsewhere only when it is an identifier.
TEST(PhpPages, TypedNamesAreWrittenAsWhatTheySayOrRefused) {
  // Written as typed, this name would close the string and the index it stands in and go on as PHP
  // code.
  const std::string hostile = "a\"]??system(\"id\")?:$_POST[\"";
  // In this name the letters and _ stay, and each other sign becomes \x and two hex digits: the
  // quote is \x22 and ] is \x5d, so a"] turns into a\x22\x5d.
  const std::string hostileKey = "a\\x22\\x5d\\x3f\\x3fsystem\\x28\\x22id\\x22\\x29\\x3f\\x3a\\x24_POST\\x5b\\x22";
  struct Case {
    std::string prefix, dataName;
    // The rule behind the table: the insert pages and the listing need an identifier as data name,
    // the survey needs one as prefix, and the home page needs both.
    bool insertPages, listing, homePage, survey;  // which pages can be written
    std::string postedKey;                        // the first field's key in ekle.php
  } cases[] = {
      {"adres", "adres", true, true, true, true, "adres1"},
      {"öğrenci", "öğrenci", true, true, true, true, "öğrenci1"},
      {"_a9", "_a9", true, true, true, true, "_a91"},
      {hostile, "d", true, true, false, false, hostileKey + "1"},
      {"a$$$b", "d", true, true, false, false, "a\\x24\\x24\\x24b1"},  // the placeholder stays text
      {"a\\b", "d", true, true, false, false, "a\\x5cb1"},
      {"x{$y}", "d", true, true, false, false, "x\\x7b\\x24y\\x7d1"},
      {"a.b c", "d", true, true, false, false, "a_b_c1"},  // PHP's name for the posted a.b c1
      {"", "d", true, true, false, false, "1"},           // bare numbers: no name for the form's checks
      {"1a", "d", true, true, false, false, "1a1"},
      {"a</script>", "d", true, true, false, false, "a\\x3c\\x2fscript\\x3e1"},
      {"adres", hostile, false, false, false, true, ""},
      {"adres", "a\nb", false, false, false, true, ""},
      {"adres", "a b", false, false, false, true, ""},
      {"adres", "x</title>", false, false, false, true, ""},
      {"adres", "9a", false, false, false, true, ""},
      {"adres", "", false, false, false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("prefix [" + c.prefix + "] data [" + c.dataName + "]");
    const PhpParams p = Params(c.prefix, "1", "2", c.dataName);
    EXPECT_EQ(GeneratePhpPage(kEkle, p).ok(), c.insertPages);
    EXPECT_EQ(GeneratePhpPage(kEkleAnket, p).ok(), c.insertPages);
    EXPECT_EQ(GeneratePhpPage(kOku, p).ok(), c.listing);
    EXPECT_EQ(GeneratePhpPage(kIndex, p).ok(), c.homePage);
    EXPECT_EQ(GeneratePhpPage(kIndexAnket, p).ok(), c.survey);
    for (int k = 0; k < 5; ++k) {
      const auto page = GeneratePhpPage(k, p);
      if (!page) EXPECT_NE(page.status().message.find("olamaz"), std::string::npos) << page.status().message;
    }
    if (c.insertPages) {
      const auto page = GeneratePhpPage(kEkle, p);
      EXPECT_EQ(CountLinesContaining(*page, "$_POST[\"" + c.postedKey + "\"] ?? \"\""), 1u) << COL_TEXTBOX(*page);
    }
  }
  // On disk the data name is UTF-8, so that is what the pages open.
  const auto turkish = GeneratePhpPage(kEkle, Params("öğrenci", "1", "1", "öğrenci"));
  // ö is c3 b6 and ğ is c4 9f in UTF-8. They are written as escapes because the page itself is
  // saved in code page 1254, where the raw letters would name another file.
  EXPECT_EQ(CountLinesContaining(*turkish, "$file=@fopen(\"\\xc3\\xb6\\xc4\\x9frenci.txt.php\",\"a\");"), 1u);
  const auto list = GeneratePhpPage(kOku, Params("öğrenci", "1", "1", "öğrenci"));
  EXPECT_EQ(CountLinesContaining(*list, "@fopen(\"\\xc3\\xb6\\xc4\\x9frenci.txt.php\", \"r\")"), 1u);
  EXPECT_EQ(CountLinesContaining(*list, "<H1>ÖĞRENCİ VERİLERİ</H1>"), 1u);
}

class PhpSaveAll : public ::testing::Test {
 protected:
  // GoogleTest makes the fixture anew for each test, so each one starts in a fresh folder.
  fs::path ws = test::FreshTempDir("php-save-all");
};

TEST_F(PhpSaveAll, WritesTheFivePagesAndAnEmptyDataFile) {
  const PhpSaveResult r = SaveAllPhp(PhpParams{}, ws);
  ASSERT_TRUE(r.status()) << r.status().message;
  EXPECT_EQ(r.folder, ws / "php" / "adres");
  // Six files: the five pages in the order of kPhpPageNames, then the data file.
  ASSERT_EQ(r.written().size(), 6u);
  for (std::size_t k = 0; k < kPhpPageNames.size(); ++k) {
    EXPECT_EQ(r.written()[k], r.folder / std::string(kPhpPageNames[k]));
    const auto text = COL_TEXTBOX(*GeneratePhpPage(static_cast<int>(k), PhpParams{}));
    EXPECT_EQ(test::ReadFileBytes(r.written()[k]), *cp1254::Encode(text) + "\r\n");  // one more empty line
  }
  EXPECT_EQ(r.written()[5], r.folder / "adres.txt.php");
  EXPECT_EQ(test::ReadFileBytes(r.written()[5]), "<?php __halt_compiler();\n");  // no record
}

TEST_F(PhpSaveAll, SavingAgainEmptiesTheDataFileWhenAskedTo) {
  ASSERT_TRUE(SaveAllPhp(PhpParams{}, ws).status());
  const fs::path data = ws / "php" / "adres" / "adres.txt.php";
  // Appended in the form the insert page writes: one line for a record, tabs between the fields
  // and the date at the end.
  std::ofstream(data, std::ios::binary | std::ios::app) << "a\tb\t01.02.2026-9:05\n";
  EXPECT_EQ(PhpHeldRecords(PhpParams{}, ws)->count, 1);
  // Without a third argument save-all keeps the records and reports them in kept; Replace is
  // needed to empty the file.
  const PhpSaveResult kept = SaveAllPhp(PhpParams{}, ws);
  ASSERT_TRUE(kept.status());
  EXPECT_EQ(kept.kept->count, 1);
  EXPECT_EQ(test::ReadFileBytes(data), "<?php __halt_compiler();\na\tb\t01.02.2026-9:05\n");
  ASSERT_TRUE(SaveAllPhp(PhpParams{}, ws, ExistingData::Replace).status());
  EXPECT_EQ(test::ReadFileBytes(data), "<?php __halt_compiler();\n");
  // The guard line alone does not count as a record.
  EXPECT_FALSE(PhpHeldRecords(PhpParams{}, ws));
}

// A set saved before kept its records in a public adres.txt: save-all moves
// them behind the guard line and removes that file, never losing a record.
TEST_F(PhpSaveAll, RecordsOfAPublicDataFileMoveBehindTheGuard) {
  const std::string guard = "<?php __halt_compiler();\n";
  // A null pointer means the file is not there, an empty string that it is there with nothing in
  // it.
  const char* none = nullptr;
  // The public file survives only where both files held records before saving, even with Replace.
  // A moved last line without a line end gets one: a\t1 becomes a\t1\n, so the next record starts
  // on its own line.
  struct Case {
    const char* name;
    const char* dataBefore;    // adres.txt.php, or none
    const char* publicBefore;  // adres.txt, or none
    ExistingData existing;
    std::string dataAfter;
    bool publicStays;
    const char* note;  // part of the note, or none
  } cases[] = {
      {"moved", none, "a\t1\nb\t2\n", ExistingData::Keep, guard + "a\t1\nb\t2\n", false, "2 kayıt"},
      {"last line cut short", none, "a\t1", ExistingData::Keep, guard + "a\t1\n", false, "1 kayıt"},
      {"into an empty data file", "<?php __halt_compiler();\n", "a\n", ExistingData::Keep, guard + "a\n", false,
       "taşındı"},
      {"empty public file", none, "", ExistingData::Keep, guard, false, "silindi"},
      {"replaced at the user's word", none, "a\n", ExistingData::Replace, guard, false, "silindi"},
      {"both hold records", "<?php __halt_compiler();\nyeni\n", "eski\n", ExistingData::Keep,
       guard + "yeni\n", true, "yerinde bırakıldı"},
      {"both, data file replaced", "<?php __halt_compiler();\nyeni\n", "eski\n", ExistingData::Replace, guard,
       true, "yerinde bırakıldı"},
      {"no public file", "<?php __halt_compiler();\nyeni\n", none, ExistingData::Keep, guard + "yeni\n", false,
       none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = ws / c.name / "php" / "adres";
    fs::create_directories(folder);
    if (c.dataBefore) std::ofstream(folder / "adres.txt.php", std::ios::binary) << c.dataBefore;
    if (c.publicBefore) std::ofstream(folder / "adres.txt", std::ios::binary) << c.publicBefore;
    const PhpSaveResult r = SaveAllPhp(PhpParams{}, ws / c.name, c.existing);
    ASSERT_TRUE(r.status()) << r.status().message;
    EXPECT_EQ(test::ReadFileBytes(folder / "adres.txt.php"), c.dataAfter);
    EXPECT_EQ(fs::exists(folder / "adres.txt"), c.publicStays);
    if (c.publicStays) EXPECT_EQ(test::ReadFileBytes(folder / "adres.txt"), c.publicBefore);
    std::string notes;
    for (const auto& n : r.notes) notes += n + "\n";
    if (c.note) EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
    else EXPECT_EQ(notes, "");
  }
}

TEST_F(PhpSaveAll, NamesThatWouldLeaveTheFolderAreRefusedBeforeWriting) {
  for (const char* name : {"", "..", "../x", "a/b", "a\\b", "/tmp/x", "x.."}) {
    SCOPED_TRACE(name);
    // The target w does not exist yet, so the empty ws below shows that nothing was created.
    const PhpSaveResult r = SaveAllPhp(Params("adres", "1", "5", name), ws / "w");
    EXPECT_FALSE(r.status());
    EXPECT_FALSE(r.status().message.empty());
    EXPECT_TRUE(r.written().empty());
  }
  EXPECT_TRUE(fs::is_empty(ws));
}

TEST_F(PhpSaveAll, APageThatDoesNotGenerateLeavesTheFolderAlone) {
  const PhpSaveResult r = SaveAllPhp(Params("adres", "1", "x", "adres"), ws);
  EXPECT_FALSE(r.status());
  // The message names the page that failed. The folder stays empty because the page is generated
  // before anything is written.
  EXPECT_NE(r.status().message.find("ekle.php"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(ws));
}

TEST_F(PhpSaveAll, AFolderThatCannotBeMadeIsReportedWithItsPath) {
  // A regular file named php takes the place of the folder, so creating the folder fails.
  std::ofstream(ws / "php") << "a file where the folder belongs";
  const PhpSaveResult r = SaveAllPhp(PhpParams{}, ws);
  EXPECT_FALSE(r.status());
  EXPECT_NE(r.status().message.find((ws / "php").string()), std::string::npos);
  EXPECT_TRUE(r.written().empty());
}

}  // namespace
}  // namespace tezgah::php
