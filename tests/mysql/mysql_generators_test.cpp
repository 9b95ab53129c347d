// The converter's generators on files our engine writes: the table and
// field reading, the script's lines and literals, the entry page and the
// PHP pages, and the paths the set is written to.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/inotify.h>
#include <unistd.h>

#include "mysql/entry_page.h"
#include "mysql/page_names.h"
#include "mysql/php_pages.h"
#include "mysql/sample_databases.h"
#include "mysql/script_set.h"
#include "mysql/script_text.h"
#include "mysql/table_script.h"
#include "mysql/mysql_test_files.h"
#include "engine/locale_format.h"
#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah::mysql {
namespace {
namespace fs = std::filesystem;
using test::FreshTempDir;


LineList Script(const fs::path& mdb, const std::string& table, const std::string& T, bool fix,
                TableScriptOutcome* outcome = nullptr) {
  LineList lines;
  auto made = MSQL01_TABLO_VERISQL(mdb, table, T, fix, [&](std::string_view l) {
    lines.add(std::string(l));
    return true;
  });
  EXPECT_TRUE(made.status().ok) << made.status().message;
  if (outcome) *outcome = made;
  return lines;
}

// Gives each test its own folder with the fabrika sample and a file holding a column of many
// types, so a test may add rows or tables without touching another's data. A failure in SetUp is
// fatal and keeps the test body from running.
class Converter : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("mysql-gen");
    ASSERT_TRUE(MakeSampleDatabase(dir_, *FindSampleDatabase("fabrika")).ok);
    fabrika_ = dir_ / "fabrika.mdb";
    all_ = dir_ / "turler.mdb";
    ASSERT_EQ(test::MakeAllTypesFile(all_), "");
  }
  fs::path dir_, fabrika_, all_;
};

TEST_F(Converter, TablesAndFieldsOfTheSample) {
  auto tables = MYSQL_TABLO_LISTESI(fabrika_);
  ASSERT_TRUE(tables) << tables.status().message;
  EXPECT_EQ(*tables, std::vector<std::string>{"ELEMANLAR"});
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(fabrika_, "ELEMANLAR");
  ASSERT_TRUE(alanlar);
  EXPECT_EQ(alanlar->table, "ELEMANLAR");
  EXPECT_EQ(alanlar->base, "fabrika");
  EXPECT_EQ(FieldBoxText(*alanlar),
            "ADSOYAD TEXT(50) NOT NULL PRIMARY KEY\r\nSEHIR TEXT(50)\r\nTELEFON TEXT(50)\r\nYAS TEXT(50)\r\n"
            "MAAS TEXT(50)\r\nGIRIS TEXT(50)\r\n");
  // This text has no blank between the size and NOT NULL, unlike the field box above; the
  // comparison is exact, so a change in spacing shows here.
  EXPECT_EQ(*MDB_TABLOLAR(fabrika_, "ELEMANLAR"),
            "dbs.Execute \"CREATE TABLE ELEMANLAR\" & _\r\n(ADSOYAD TEXT(50)NOT NULL PRIMARY KEY,SEHIR "
            "TEXT(50),TELEFON TEXT(50),YAS TEXT(50),MAAS TEXT(50),GIRIS TEXT(50))");
  const std::string list = FieldListText(*alanlar);
  // 28 is the whole first line, 26 characters and the line end.
  EXPECT_EQ(list.substr(0, 28), "Dim ALAN As New Collection\r\n");
  EXPECT_NE(list.find("ALAN.ADD Array(\"ADSOYAD\",\"ADSOYAD\",\"400\",\"50\",\"BÜYÜKHARF\")\r\n"), std::string::npos);
}

// An empty list would look like a database without tables, so an absent file, an absent table and
// a file that is no database must each give a failure.
TEST_F(Converter, MissingFileAndTableAreFailuresNotEmptyLists) {
  EXPECT_FALSE(MYSQL_TABLO_LISTESI(dir_ / "yok.mdb"));
  EXPECT_FALSE(MSQL03_TABLO_VE_ALANLAR(fabrika_, "YOK"));
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the file is read.
  std::ofstream(dir_ / "bozuk.mdb") << "bu bir mdb değil";
  EXPECT_FALSE(MYSQL_TABLO_LISTESI(dir_ / "bozuk.mdb"));
}

TEST_F(Converter, ATableNamedWithABlankIsReadLikeAnyOther) {
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(all_, test::kAllTypesTable);
  ASSERT_TRUE(alanlar) << alanlar.status().message;
  std::vector<std::string> names;
  for (const auto& f : alanlar->fields) names.push_back(f.name);
  // Turkish letters and blanks normalised; ZAMAN would meet the timestamp column.
  EXPECT_EQ(names, (std::vector<std::string>{"KOD", "AD_SOYAD", "NOTLAR", "EVET", "BAYT", "KISA", "PARA", "TEK",
                                             "CIFT", "TARIH", "IKILI", "UZUN", "KIMLIK", "ONDALIK", "ZAMAN_2"}));
  // The key is reported under the normalised column name, so it matches the names in the field
  // list.
  EXPECT_EQ(alanlar->primaryKey, std::vector<std::string>{"KOD"});
  // The table name keeps its blank and its Ü here. Ü takes two bytes in UTF-8, so the first line
  // has 43 bytes, and the 44th is the opening bracket.
  EXPECT_EQ(TableStructureText("TÜR TABLO", alanlar->fields).substr(0, 44),
            "dbs.Execute \"CREATE TABLE TÜR TABLO\" & _\r\n(");
}

TEST_F(Converter, ScriptOfTheSampleTable) {
  // One row with Turkish letters in two fields shows that the last argument, true, converts the
  // values; the digits in the same row come out unchanged.
  ASSERT_EQ(test::RunSql(fabrika_, "INSERT INTO ELEMANLAR VALUES ('ÖZGÜR IŞIK','İZMİR','1','2','3','4')"), "");
  const LineList s = Script(fabrika_, "ELEMANLAR", "ELEMANLAR", true);
  // With its path line the list has 14 entries: 13 that do not depend on the rows, then one
  // INSERT. The `zaman` column is added by the converter and left out of the INSERT's column list,
  // so imported rows get no value for it.
  const std::vector<std::string> expected = {
      "fabrika\\ELEMANLARSQL.TXT",
      "DROP TABLE IF EXISTS `ELEMANLAR`;",
      "CREATE TABLE `ELEMANLAR` (",
      "`ADSOYAD` VARCHAR(50) ,",
      "`SEHIR` VARCHAR(50) ,",
      "`TELEFON` VARCHAR(50) ,",
      "`YAS` VARCHAR(50) ,",
      "`MAAS` VARCHAR(50) ,",
      "`GIRIS` VARCHAR(50) ,",
      "`zaman` VARCHAR(255),",
      "PRIMARY KEY (`ADSOYAD`)",
      ") ENGINE=myisam DEFAULT CHARSET=utf8;",
      "SET autocommit=1;",
      "INSERT INTO `ELEMANLAR` (`ADSOYAD`,`SEHIR`,`TELEFON`,`YAS`,`MAAS`,`GIRIS`) VALUES('" +
          utf8_to_turkce2("ÖZGÜR IŞIK") + "','" + utf8_to_turkce2("İZMİR") + "','1','2','3','4');",
  };
  EXPECT_EQ(s.lines(), expected);
}

// The comma after `zaman` belongs to the PRIMARY KEY line that may follow. Without a key it has to
// go, since MySQL rejects a comma before the closing bracket.
TEST_F(Converter, TableWithoutKeyHasNoDanglingComma) {
  ASSERT_EQ(test::RunSql(fabrika_, "CREATE TABLE SERBEST (A TEXT(5), B SHORT)"), "");
  const LineList s = Script(fabrika_, "SERBEST", "SERBEST", true);
  ASSERT_GE(s.count(), 7u);
  EXPECT_EQ(s.line(5), "`B` INTEGER ,");
  EXPECT_EQ(s.line(6), "`zaman` VARCHAR(255)");
  EXPECT_EQ(s.line(7), ") ENGINE=myisam DEFAULT CHARSET=utf8;");
}

TEST_F(Converter, ValuesAreValidLiteralsInEveryLocale) {
  const Locale before = ProgramLocale();
  // Turkish writes a decimal comma and its own date form, so a value formatted by the program's
  // locale would break the SQL. The same expected text in both rounds shows that the literals do
  // not depend on it.
  for (const Locale& locale : {Locale::English(), Locale::Turkish()}) {
    SCOPED_TRACE(locale.name);
    SetProgramLocale(locale);
    const LineList s = Script(all_, test::kAllTypesTable, "TUR_TABLO", false);
    ASSERT_EQ(s.count(), 25u);
    EXPECT_EQ(s.line(23),
              "INSERT INTO `TUR_TABLO` (`KOD`,`AD_SOYAD`,`NOTLAR`,`EVET`,`BAYT`,`KISA`,`PARA`,`TEK`,`CIFT`,`TARIH`,"
              "`IKILI`,`UZUN`,`KIMLIK`,`ONDALIK`,`ZAMAN_2`) VALUES('1','O\\'Brien \\\\ yol','satır1\\r\\nsatır2\ttab"
              "\\Z son',1,'200','-3','12.3456','1.5','3.14159265358979','2020-05-06 13:45:10',X'41004200',"
              "X'43004400','{12345678-1234-1234-1234-123456789ABC}','-1234.567','ğüşıöçĞÜŞİÖÇ');");
    // An empty text stays '' while a missing one becomes NULL: the two must not be merged.
    EXPECT_NE(s.line(24).find("VALUES('2','',NULL,0,NULL,"), std::string::npos) << s.line(24);
    // A small number is written out in full rather than with an exponent, and a date without a
    // time gets midnight.
    EXPECT_NE(s.line(25).find("'-0.000125','1999-12-31 00:00:00'"), std::string::npos) << s.line(25);
  }
  // The locale outlives the test, so later tests in this process would otherwise run in Turkish.
  SetProgramLocale(before);
}

TEST(ConverterScriptText, ColumnTypes) {
  struct Case { int type, size, precision, scale; const char* column; };
  // Size counts only for Text and VarBinary. Decimal goes by precision and scale: {16, 12, 4}
  // gives DECIMAL(12,4), not 16. A Guid has size 16 but is stored as text: 32 hex digits, 4
  // hyphens and 2 braces make VARCHAR(38).
  const Case cases[] = {
      {dao::Boolean, 1, 0, 0, "`A` TINYINT(1) DEFAULT 0 "}, {dao::Byte, 1, 0, 0, "`A` INTEGER "},
      {dao::Integer, 2, 0, 0, "`A` INTEGER "},       {dao::Long, 4, 0, 0, "`A` INTEGER "},
      {dao::Currency, 8, 0, 0, "`A` DECIMAL(19,4) "}, {dao::Single, 4, 0, 0, "`A` FLOAT "},
      {dao::Double, 8, 0, 0, "`A` DOUBLE "},         {dao::Date, 8, 0, 0, "`A` DATETIME "},
      {dao::Text, 50, 0, 0, "`A` VARCHAR(50) "},     {dao::LongBinary, 0, 0, 0, "`A` LONGBLOB "},
      {dao::Memo, 0, 0, 0, "`A` LONGTEXT "},         {dao::VarBinary, 20, 0, 0, "`A` VARBINARY(20) "},
      {dao::Decimal, 16, 12, 4, "`A` DECIMAL(12,4) "}, {dao::Guid, 16, 0, 0, "`A` VARCHAR(38) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ALAN_TIPI({"A", c.type, c.size, c.precision, c.scale, "A"}), c.column);
  }
  // A backtick inside a name is doubled, which is how MySQL reads it as part of the name and not
  // as its end.
  EXPECT_EQ(Quoted("a`b"), "`a``b`");
}

TEST(ConverterScriptText, LiteralsOfEveryKind) {
  struct Case { int type; bool isNull; std::string text; bool fix; std::string literal; };
  // The first text holds a zero byte, so its length, 15, is given; built from the bare literal it
  // would stop after "a'b\c". The null flag decides before the type does, and a tab is left as it
  // is while byte 0x1A becomes \Z. In the last case the quote between two converted letters must
  // still be escaped.
  const Case cases[] = {
      {dao::Text, false, std::string("a'b\\c\0d\re\nf\x1ag\th", 15), false, "'a\\'b\\\\c\\0d\\re\\nf\\Zg\th'"},
      {dao::Memo, false, "", false, "''"},
      {dao::Text, true, "", false, "NULL"},
      {dao::Long, true, "", false, "NULL"},
      {dao::Boolean, false, "True", false, "1"},
      {dao::Boolean, false, "False", false, "0"},
      {dao::VarBinary, false, "00FF", false, "X'00FF'"},
      {dao::LongBinary, false, "", false, "X''"},
      {dao::Text, false, "ı'ş", true, "'" + utf8_to_turkce2("ı") + "\\'" + utf8_to_turkce2("ş") + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    std::string out;
    AppendValueLiteral(out, c.type, c.isNull, c.text, c.fix);
    EXPECT_EQ(out, c.literal);
  }
}

TEST(ConverterScriptText, TurkishLettersBecomeTheirLatin1Twins) {
  struct Case { const char* letter; unsigned char second; };
  // Ğ, for example, is byte 0xD0 in Windows-1254. Latin-1 reads 0xD0 as Ð, whose UTF-8 form is C3
  // 90, so 0x90 is the expected second byte. All twelve letters lie in 0xC0..0xFF, so the first
  // byte is C3 each time.
  const Case cases[] = {{"Ğ", 0x90}, {"Ş", 0x9E}, {"İ", 0x9D}, {"ğ", 0xB0}, {"ş", 0xBE}, {"ı", 0xBD},
                        {"Ç", 0x87}, {"Ö", 0x96}, {"Ü", 0x9C}, {"ü", 0xBC}, {"ö", 0xB6}, {"ç", 0xA7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const auto bytes = cp1254::Encode(utf8_to_turkce2(std::string("a") + c.letter + "b"));
    ASSERT_TRUE(bytes);
    // The neighbours a and b show that only the letter itself is replaced. The result is encoded
    // first because the rule is about the bytes that reach the file.
    EXPECT_EQ(*bytes, std::string("a\xC3") + static_cast<char>(c.second) + "b");
  }
  // A byte order mark that was read as three Windows-1254 characters is dropped, not converted.
  EXPECT_EQ(*cp1254::Encode(utf8_to_turkce2(cp1254::Decode("\xEF\xBB\xBFx"))), "x");
}

// Every other character of the code page the same way: the UTF-8 form of
// what its byte means in latin1, so the script stays valid UTF-8. The bytes
// 0x80..0x9F are where Windows-1252 and Latin-1 part.
TEST(ConverterScriptText, OtherLettersBecomeTheUtf8OfTheirLatin1Byte) {
  struct Case { const char* text; const char* bytes; };
  // Š is byte 0x8A, which latin1 in MySQL's sense, Windows-1252, also reads as Š: U+0160, or C5 A0
  // in UTF-8. Plain ASCII, quote included, passes unchanged, as escaping is done elsewhere.
  const Case cases[] = {{"é", "\xC3\xA9"},       {"ß", "\xC3\x9F"},       {"ñ", "\xC3\xB1"},
                        {"€", "\xE2\x82\xAC"},   {"“", "\xE2\x80\x9C"},   {"–", "\xE2\x80\x93"},
                        {"Š", "\xC5\xA0"},       {"Ÿ", "\xC5\xB8"},       {"\u00A0", "\xC2\xA0"},
                        {"a'b", "a'b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto bytes = cp1254::Encode(utf8_to_turkce2(c.text));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, c.bytes);
  }
  // A byte Windows-1254 leaves unassigned (an Access 97 text may hold one)
  // becomes latin1's character for it: 0x8E is Ž there.
  EXPECT_EQ(*cp1254::Encode(utf8_to_turkce2(cp1254::Decode("\x8E\x81"))), "\xC5\xBD\xC2\x81");
  // What the code page has no byte for stays, for the writer to report.
  EXPECT_EQ(utf8_to_turkce2("✓"), "✓");
}

// Mode 0 gives a PHP string in double quotes, with the quote, the dollar sign and the backslash
// escaped. Mode 1 gives one chr() for each Windows-1254 byte, not for each UTF-8 byte: ş is the
// single byte 0xFE, so chr(254). Empty text in mode 1 gives no code at all, not even quotes.
TEST(ConverterPhpPages, SifreleWritesTheTypedTextExactly) {
  EXPECT_EQ(sifrele("abc", 0), "\"abc\"");
  EXPECT_EQ(sifrele("a\"b$c\\d", 0), "\"a\\\"b\\$c\\\\d\"");
  EXPECT_EQ(sifrele("abc", 1), "chr(97).chr(98).chr(99)");
  EXPECT_EQ(sifrele("ş", 1), "chr(254)");
  EXPECT_EQ(sifrele("", 1), "");
}

// Makes the field list of a table ELEMANLAR in fabrika without a database: text columns only, no
// primary key. The same name is given at both ends of each field, so no renaming comes into these
// tests.
TabloAlanlari Fields(std::initializer_list<std::pair<const char*, int>> f) {
  TabloAlanlari a{"ELEMANLAR", "fabrika", {}, {}};
  for (auto [name, size] : f) a.fields.push_back({name, dao::Text, size, 0, 0, name});
  return a;
}

TEST(ConverterEntryPage, LinesFollowTheOptions) {
  ConverterOptions o;
  const TabloAlanlari a = Fields({{"AD_SOYAD", 50}, {"SEHIR", 20}});
  const LineList page = MSQL04_VERIGIR(a, o);
  EXPECT_EQ(page.line(1), "fabrika\\ELEMANLAR\\index.htm");
  EXPECT_EQ(page.line(7), "<title>ELEMANLAR</title>");
  const auto& l = page.lines();
  // Matches whole lines, not parts of them, so a change of one blank in the page makes the check
  // fail.
  auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
  // The visible label shows a blank for the underscore, while the input keeps AD_SOYAD, the name
  // under which the value is posted.
  EXPECT_TRUE(has("AD SOYAD<input type=\"text\" name=\"AD_SOYAD\"maxlength=\"50\" Style = \"width:400px\" "
                  "onblur=ucase(this)><br>"));
  EXPECT_TRUE(has("if (dosya.SEHIR.value==\"\") {dosya.SEHIR.focus();return false;}"));
  EXPECT_TRUE(has("var SEHIR=document.dosya.SEHIR.value;"));
  EXPECT_TRUE(has("<style type=\"text/css\">.style1 {text-align: right;}</style><div class=\"style1\" style=\"width: 800px\">"));
  EXPECT_EQ(page.line(page.count()), "</form></body></html>");
  // The preview is shown in the page, in place of the form, and its back
  // button shows the form again: nothing writes over the page.
  EXPECT_TRUE(has("onizleme+=( \"<br><input onclick='duzenle();' style='width: 200px' type='button' "
                  "value='<<DÜZENLEMEYE GERİ DÖN'>  \");"));
  EXPECT_TRUE(has("document.dosya.style.display=\"none\"; document.dosya.insertAdjacentHTML(\"beforebegin\", onizleme);"));
  for (const std::string& line : l) {
    EXPECT_EQ(line.find("document.write"), std::string::npos) << line;
    EXPECT_EQ(line.find("history.back"), std::string::npos) << line;
  }
  // path, 6 head lines, style, 4, 47 functions, kontrol with 2 checks, preview 2+2+1+1+2+3+2, 3, duzenle 5,
  // 1 + 2 empty, form, 2 inputs, 3 closing lines.
  const std::size_t previewLines = 2 + 2 + 1 + 1 + 2 + 3 + 2 + 5;
  // The sum is 91 lines for two fields. It changes with any line added to the page, so it has to
  // be kept in step with the generator.
  EXPECT_EQ(page.count(), 1u + 6 + 1 + 4 + 47 + 1 + 2 + previewLines + 3 + 2 + 1 + 2 + 3);

  o.inTable = true;
  o.preview = false;
  o.width = "400px";
  const LineList table = MSQL04_VERIGIR(a, o);
  const auto& t = table.lines();
  EXPECT_NE(std::find(t.begin(), t.end(),
                      "<tr><td width=\"368\" style=\"padding-left: 1px; padding-right: 1px\" align=\"right\">SEHIR</td>"
                      "<td style=\"padding-left: 1px; padding-right: 1px\"><input type=\"text\" name=\"SEHIR\""
                      "maxlength=\"20\" Style = \"width:400pxpx\" onblur=\"ucase(this)\" ></td></tr>"),
            t.end());
  // 91 - 18 - 1 + 2 gives 74 lines: the preview's part goes, and the table form differs by the
  // small rest.
  EXPECT_EQ(table.count(), page.count() - previewLines - 1 + 2);

  // With no fields there is no check for an empty input, so the confirmation must come directly
  // after the function's head.
  const LineList empty = MSQL04_VERIGIR(Fields({}), ConverterOptions{});
  const auto& e = empty.lines();
  const auto kontrol = std::find(e.begin(), e.end(), "function kontrol(){");
  // Has to be fatal, since the next line reads past this iterator.
  ASSERT_NE(kontrol, e.end());
  EXPECT_EQ(*(kontrol + 1), "cevap=confirm(\"BİLGİLERİNİZİ KONTROL ETTİKTEN SONRA KAYDI TAMAMLAYINIZ?\");");
}

TEST(ConverterPhpPages, HiddenValuesAndTheSelectLine) {
  ConverterOptions o;
  o.user = "velun";
  o.password = "";
  o.readPassword = "58";
  o.hidden = true;
  const LineList insert = MSQL05_EKLE_FORM(Fields({{"AD", 5}}), o);
  // The line that starts with `start`, in `page`.
  auto line = [](const LineList& page, const std::string& start) {
    for (const std::string& l : page.lines())
      if (l.rfind(start, 0) == 0) return l;
    return std::string();
  };
  EXPECT_EQ(insert.line(1), "fabrika\\ELEMANLAR\\ekleform.php");
  // The user name becomes one chr() a letter, v being 118. The empty password gives no text in
  // this mode, which is why nothing stands between the last comma and the bracket.
  EXPECT_EQ(line(insert, "$con"), "$con = @mysqli_connect(\"localhost\",chr(118).chr(101).chr(108).chr(117).chr(110),);");
  EXPECT_EQ(line(insert, "$sql"), "$sql=\"INSERT INTO `ELEMANLAR`(`AD`,`zaman`)");
  EXPECT_EQ(line(insert, "VALUES"), "VALUES ('\" . mysqli_real_escape_string($con, $_POST['AD'] ?? '') . \"','$zaman')\";");
  const LineList read = MSQL06_OKU(Fields({{"AD", 5}}), o);
  // The posted value is compared with the read password in the same form: "58" is the characters
  // 53 and 56.
  EXPECT_EQ(read.line(4), "<?php if (($_POST[\"T1\"] ?? \"\")!==chr(53).chr(56)){?>");
  // No table name was set in the options, so the table's own name is used; 69 and 76 are the E and
  // L of ELEMANLAR, and 62 characters reach just that far.
  EXPECT_EQ(line(read, "$result").substr(0, 62), "$result = mysqli_query($con, \"SELECT * FROM `\".chr(69).chr(76)");
  o.hidden = false;
  // Needs two layers of escaping: the backtick is doubled for MySQL, then the quote and the dollar
  // sign get a backslash for PHP. The result in the page is "A\"\$``B".
  o.T = "A\"$`B";
  const LineList plain = MSQL06_OKU(Fields({}), o);
  EXPECT_EQ(line(plain, "$result"), "$result = mysqli_query($con, \"SELECT * FROM `\".\"A\\\"\\$``B\".\"`\") or die('Error: ' . "
                                    "htmlspecialchars(mysqli_error($con), ENT_QUOTES, 'ISO-8859-1'));");
}

TEST_F(Converter, ConvertWritesFourFilesAndRefusesPathsOutside) {
  ConverterOptions o;
  const auto done = ConvertTable(dir_, fabrika_, "ELEMANLAR", o);
  ASSERT_TRUE(done.status().ok) << done.status().message;
  const fs::path folder = dir_ / "fabrika" / "ELEMANLAR";
  // The script, which holds every row, lies beside the pages' folder.
  EXPECT_EQ(done.written(), (std::vector<fs::path>{dir_ / "fabrika" / "ELEMANLARSQL.TXT", folder / "index.htm",
                                                 folder / "ekleform.php", folder / "oku.php"}));
  EXPECT_EQ(done.folder, folder);
  EXPECT_FALSE(fs::exists(folder / "ELEMANLARSQL.TXT"));
  const std::string script = test::ReadFileBytes(dir_ / "fabrika" / "ELEMANLARSQL.TXT");
  // The file begins with the DROP line: the path that heads the line list says where to write and
  // is not written itself. These 35 bytes include the line end, which is \r\n.
  EXPECT_EQ(script.substr(0, 35), "DROP TABLE IF EXISTS `ELEMANLAR`;\r\n");
  // The sample has no rows, so the script ends with the autocommit line, 17 characters and the
  // line end.
  EXPECT_EQ(script.substr(script.size() - 19), "SET autocommit=1;\r\n");
  EXPECT_NE(test::ReadFileBytes(folder / "oku.php").find("Bilgileri okumak i\xE7in"), std::string::npos);  // Windows-1254

  // Both kinds of slash are tried, since the generators' paths use the backslash while the disk
  // uses the other. An empty name that was set is refused, whereas one left unset, as above, takes
  // the table's name.
  for (const char* T : {"../x", "a/b", "a\\b", "..", ""}) {
    SCOPED_TRACE(T);
    o.T = T;
    const auto refused = ConvertTable(dir_, fabrika_, "ELEMANLAR", o);
    EXPECT_FALSE(refused.status().ok);
    EXPECT_TRUE(refused.written().empty());
  }
  EXPECT_FALSE(fs::exists(dir_ / "x"));
  // A valid name is put back so that only the password can be the cause of the next refusal.
  o.T = "ELEMANLAR";
  o.password = "şifre€✓";  // ✓ has no Windows-1254 byte
  const auto unencodable = ConvertTable(dir_, fabrika_, "ELEMANLAR", o);
  EXPECT_FALSE(unencodable.status().ok);
  // The message has to name the option at fault, not just report a character that cannot be
  // written.
  EXPECT_NE(unencodable.status().message.find("Kullanıcı şifresi"), std::string::npos) << unencodable.status().message;
  EXPECT_TRUE(unencodable.written().empty());
  // A leading backslash means the first part of the path is empty, which is refused; the same path
  // with its base name is accepted.
  EXPECT_FALSE(ScriptFilePath(dir_, "\\ELEMANLAR\\index.htm"));
  EXPECT_TRUE(ScriptFilePath(dir_, "fabrika\\ELEMANLAR\\index.htm"));
}

// How many times the system opened `file` while `work` ran, as inotify
// reports it; -1 when inotify refused to watch it. Reads and closes are
// watched too: inotify folds an event into the one before it when they
// are alike, and a read or a close comes between two openings.
template <typename Work>
int OpensOf(const fs::path& file, Work work) {
  // Non-blocking, so that the read loop ends once the queue is empty instead of waiting for an
  // event that will not come.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return -1;
  // The watch must be in place before the work runs, as inotify reports nothing from earlier. It
  // also needs the file to exist already.
  if (inotify_add_watch(fd, file.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE) < 0) {
    ::close(fd);
    return -1;
  }
  work();
  int opens = 0;
  // The events are read in place through a cast pointer, so the buffer must be aligned for them.
  alignas(inotify_event) char buffer[4096];
  // One read may bring several events, each a fixed head followed by `len` bytes of name, so the
  // step to the next is the sum of both.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(sizeof(inotify_event)) +
                                       reinterpret_cast<const inotify_event*>(buffer + at)->len)
      if (reinterpret_cast<const inotify_event*>(buffer + at)->mask & IN_OPEN) ++opens;
  ::close(fd);
  return opens;
}

// A conversion reads the field catalogue and the rows from one opening of
// the file: it opens it as often as opening and closing the database once
// does, whatever the table.
TEST_F(Converter, AConversionOpensTheFileOnce) {
  // The number is measured, not taken to be 1: how often the engine opens the file for one
  // database opening is its own matter, and the conversion is only held to the same figure.
  const int once = OpensOf(fabrika_, [&] {
    auto db = AccessEngine().OpenDatabase(fabrika_, /*readOnly=*/true);
    // A fatal check inside the lambda leaves only the lambda, so the count is checked once more
    // below.
    ASSERT_TRUE(db) << db.status().message;
    (void)(*db)->Close();
  });
  // Also catches -1. Without this, a system where the watch fails would give -1 on both sides and
  // the comparison would pass having measured nothing.
  ASSERT_GT(once, 0) << "inotify watches no opening of the file";
  for (const auto& [file, table] : {std::pair{fabrika_, "ELEMANLAR"}, {all_, test::kAllTypesTable}}) {
    SCOPED_TRACE(table);
    // Lives outside the lambda so that the outcome can be checked after the count: a conversion
    // that failed early might open the file just as often.
    ConvertOutcome done;
    EXPECT_EQ(OpensOf(file, [&] { done = ConvertTable(dir_, file, table, ConverterOptions{}); }), once);
    EXPECT_TRUE(done.ok()) << done.status().message;
  }
}

TEST_F(Converter, CancelledConversionLeavesNoFile) {
  std::vector<std::string> rows;
  // ADSOYAD is the primary key, so each row needs its own value: K0 to K2499.
  for (int i = 0; i < 2500; ++i) rows.push_back("INSERT INTO ELEMANLAR VALUES ('K" + std::to_string(i) + "','a','b','c','d','e')");
  ASSERT_EQ(test::RunSql(fabrika_, rows), "");
  // 2500 rows make about 2513 lines, so refusing from 2000 on stops the run among the rows, after
  // much of the script has been produced.
  const auto cancelled = ConvertTable(dir_, fabrika_, "ELEMANLAR", ConverterOptions{},
                                      [](std::int64_t lines) { return lines < 2000; });
  EXPECT_TRUE(cancelled.cancelled());
  EXPECT_FALSE(cancelled.status().ok);
  EXPECT_TRUE(cancelled.written().empty());
  std::error_code ec;
  // The folder itself may stay or not; what counts is that no page is in it.
  EXPECT_TRUE(!fs::exists(dir_ / "fabrika" / "ELEMANLAR") || fs::is_empty(dir_ / "fabrika" / "ELEMANLAR", ec));
}

TEST_F(Converter, SampleDatabasesReplaceTheOldFileWhole) {
  for (const SampleDatabase& s : kSampleDatabases) {
    SCOPED_TRACE(s.file);
    ASSERT_TRUE(MakeSampleDatabase(dir_, s).ok);
    auto tables = MYSQL_TABLO_LISTESI(dir_ / std::string(s.file));
    ASSERT_TRUE(tables);
    EXPECT_EQ(*tables, std::vector<std::string>{std::string(s.table)});
  }
  ASSERT_EQ(test::RunSql(fabrika_, "INSERT INTO ELEMANLAR VALUES ('A','a','b','c','d','e')"), "");
  // Entry 0 has to be the fabrika sample, because the next check reads fabrika_ and expects the
  // row just inserted to be gone.
  ASSERT_TRUE(MakeSampleDatabase(dir_, kSampleDatabases[0]).ok);
  // 13 lines are the path, DROP, CREATE, six columns, `zaman`, the key, the closing line and
  // autocommit; a surviving row would make it 14.
  EXPECT_EQ(Script(fabrika_, "ELEMANLAR", "E", false).count(), 13u);  // no rows left
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(dir_ / "STAJKAYIT.mdb", "STAJ");
  ASSERT_TRUE(alanlar);
  EXPECT_EQ(alanlar->fields.size(), 14u);
  EXPECT_EQ(alanlar->fields[4].size, 255);
}

// Where a name becomes code: a field name is an identifier of the entry
// page's script, the table name a literal everywhere.
TEST(ConverterNames, FieldsMustBeIdentifiersTheTableAnyTextButControls) {
  struct Case { const char* field; std::string T; const char* says; };
  // A null `says` means the names are accepted. The table name may hold quotes, backslashes and
  // markup, because each place escapes it; a field name may begin with an underscore but not a
  // digit, as in JavaScript.
  const Case cases[] = {
      {"AD", "A'B\"$`\\<C>", nullptr},
      {"_2AD", "ŞEHİR", nullptr},
      {"2AD", "T", "\"2AD\" olamaz"},
      {"AD", "A\nB", "denetim karakter"},
      {"AD", std::string("A\tB"), "denetim karakter"},
  };
  for (const Case& c : cases) {
    // The brackets make the first sum a std::string; two plain C strings cannot be added.
    SCOPED_TRACE(c.field + (" / " + c.T));
    const Status named = CheckPageNames(Fields({{c.field, 5}}), c.T);
    if (!c.says) {
      EXPECT_TRUE(named.ok) << named.message;
      continue;
    }
    EXPECT_FALSE(named.ok);
    EXPECT_TRUE(named.Is(ErrorKind::InvalidArgument));
    EXPECT_NE(named.message.find(c.says), std::string::npos) << named.message;
  }
  ConverterOptions o;
  o.T = "A<B>&C";
  const LineList page = MSQL04_VERIGIR(Fields({{"AD", 5}}), o);
  // In the title the table name is HTML text, so the angle brackets and the ampersand become
  // entities there.
  EXPECT_EQ(page.line(7), "<title>A&lt;B&gt;&amp;C</title>");
  EXPECT_EQ(PhpSingleQuoted("a'b\\c"), "'a\\'b\\\\c'");
}

// Tables whose names fold alike get distinct MySQL names (and folders):
// the first listed keeps the bare name.
TEST(ConverterNames, TablesThatFoldAlikeGetDistinctNames) {
  const std::vector<std::string> tables = {"a/b", "Ürün", "a\\b", "A_B_2", "a b"};
  struct Case { const char* table; const char* T; };
  // The names are given out in list order. a/b takes A_B and a\b takes A_B_2, so the table really
  // called A_B_2 finds its name taken and becomes A_B_2_2; "a b" then finds A_B and A_B_2 taken
  // and gets A_B_3. A table not in the list just has its name folded: yok gives YOK.
  for (const Case& c : {Case{"a/b", "A_B"}, Case{"a\\b", "A_B_2"}, Case{"A_B_2", "A_B_2_2"}, Case{"a b", "A_B_3"},
                        Case{"Ürün", "URUN"}, Case{"yok", "YOK"}}) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(DefaultTableName(tables, c.table), c.T);
  }
  // The form's own buttons are no field names: B1 (KAYDET), KAYIT (KAYDIMI TAMAMLA).
  EXPECT_EQ(ColumnNames({"b1", "kayıt", "AD"}), (std::vector<std::string>{"B1_2", "KAYIT_2", "AD"}));
}

TEST(ConverterFolder, SkipsMissingParts) {
  const fs::path dir = FreshTempDir("mysql-deep");
  fs::create_directories(dir / "a" / "c");
  // The search does not stop at the first missing part: b does not exist, so it is passed over and
  // c is looked for directly under a.
  EXPECT_EQ(DeepestExistingFolder(dir / "a" / "b" / "c"), dir / "a" / "c");
  // When no part exists below it, the starting folder itself is the answer.
  EXPECT_EQ(DeepestExistingFolder(dir / "x"), dir);
}

}  // namespace
}  // namespace tezgah::mysql
