// The web-page generators: the texts for the FABRIKA sample table against
// golden files, and the cases where a typed value or an odd field would
// break the page or the query.
#include <gtest/gtest.h>

#include "mysql/mysql_test_files.h"
#include "mysql/sample_databases.h"
#include <algorithm>

#include "base/cp1254.h"
#include "base/text_file.h"
#include "support/test_paths.h"
#include "webpages/column_width.h"
#include "webpages/page_save.h"
#include "webpages/read_insert_pages.h"
#include "webpages/sql_name.h"
#include "webpages/table_pages.h"
#include "webpages/vb_text.h"
#include "access/make_mdb.h"
#include <optional>

namespace tezgah::webpages {
namespace {
namespace fs = std::filesystem;
using test::FreshTempDir;
using test::ReadFileBytes;

// Builds a table description in memory, so a test can try field lists and names without making a
// database file for them.
TabloAlanlari Catalogue(std::string table, std::vector<AlanKaydi> fields) {
  TabloAlanlari t;
  t.table = std::move(table);
  t.base = "veri";
  t.fields = std::move(fields);
  return t;
}
AlanKaydi Field(std::string name, int type, int size) {
  AlanKaydi f;
  f.name = std::move(name);
  f.type = type;
  f.size = size;
  return f;
}
AlanKaydi Text(std::string name, int size) { return Field(std::move(name), dao::Text, size); }

// Empty settings make the inputs the built-in defaults, among them the table ELEMANLAR and the
// database master that later checks expect.
PageInputs SqlDefaults() {
  MemorySettings none;
  return DefaultPageInputs(Backend::SqlServer, none);
}

// Gives each test a fresh folder holding its own copy of the sample database, and the field list
// read from it. Tests may therefore write into dir_ freely. A failed ASSERT in SetUp keeps the
// test body from running with an empty alanlar_.
class FabrikaPages : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTempDir("webpages-gen");
    ASSERT_TRUE(mysql::MakeSampleDatabase(dir_, *mysql::FindSampleDatabase("fabrika")).ok);
    auto read = MSQL03_TABLO_VE_ALANLAR(dir_ / "fabrika.mdb", "ELEMANLAR");
    ASSERT_TRUE(read) << read.status().message;
    alanlar_ = *read;
  }
  static std::string Golden(const std::string& name) {
    return ReadFileBytes(test::SourceDir() / "tests/webpages/golden" / name);
  }
  // Generators return UTF-8 while golden and saved files hold code page 1254, so text is encoded
  // before comparing. The result is dereferenced unchecked: the text must contain only characters
  // that code page has.
  static std::string Bytes(const std::string& text) { return *cp1254::Encode(text); }
  fs::path dir_;
  TabloAlanlari alanlar_;
};

// The query is the one text returned without a closing line end, so it is added here to match its
// file. Bytes are compared, which makes line ends and Turkish letters count too.
TEST_F(FabrikaPages, EveryTextMatchesItsGoldenFile) {
  MemorySettings none;
  PageInputs access = DefaultPageInputs(Backend::Access, none);
  const struct {
    const char* golden;
    std::string text;
  } cases[] = {
      {"fields.txt", SERVER_COL_ALAN_TEXT(alanlar_)},
      {"query.txt", SERVER_COL_SQL(alanlar_, "ELEMANLAR") + "\r\n"},
      {"index.html", SERVER_COL_HTML(alanlar_, false)},
      {"index_preview.html", SERVER_COL_HTML(alanlar_, true)},
      {"sqlserver_oku.asp", SERVER_OKU(Backend::SqlServer, SqlDefaults())},
      {"sqlserver_ekleform.asp", SERVER_EKLE_FORM(alanlar_, Backend::SqlServer, SqlDefaults())},
      {"access_oku.asp", SERVER_OKU(Backend::Access, access)},
      {"access_ekleform.asp", SERVER_EKLE_FORM(alanlar_, Backend::Access, access)},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(c.text), Golden(c.golden)) << c.golden;
}

// The first field becomes the primary key. KAYIT_ZAMANI is appended by the generator and must not
// become the key, even when it is next to a single field. The insert statement names ELEMANLAR
// rather than T because the insert page takes its table from the page inputs, not from the
// catalogue.
TEST(PageGenerators, OneFieldTableKeysThatFieldAndNeverTheTimestamp) {
  const TabloAlanlari one = Catalogue("T", {Text("ADSOYAD", 30)});
  EXPECT_EQ(SERVER_COL_ALAN_TEXT(one), "ADSOYAD varchar(30) NOT NULL PRIMARY KEY\r\n");
  EXPECT_EQ(SERVER_COL_SQL(one, "T"), "CREATE TABLE T(ADSOYAD varchar(30) NOT NULL PRIMARY KEY,KAYIT_ZAMANI varchar(50))");
  const std::string insert = SERVER_EKLE_FORM(one, Backend::SqlServer, SqlDefaults());
  EXPECT_NE(insert.find("sql=\"INSERT INTO ELEMANLAR(ADSOYAD,KAYIT_ZAMANI)\"\r\n"), std::string::npos);
  EXPECT_EQ(insert.find("Request.Form"), insert.rfind("Request.Form")) << "exactly one value line";
}

// Widths count the characters of the longest written value, not the stored bytes. A Long takes 4
// bytes but needs 11 characters for -2147483648, an Integer 6 for -32768, and a Guid 38 with its
// braces. Text keeps its own size; a size of 0, as with Memo, becomes 255.
TEST(PageGenerators, EveryTypeGetsAWidthThatHoldsItsValues) {
  const struct {
    int type, size;
    int width;
  } cases[] = {
      {dao::Text, 50, 50},   {dao::Text, 0, 255},    {dao::Memo, 0, 255},   {dao::LongBinary, 0, 255},
      {dao::Long, 4, 11},    {dao::Integer, 2, 6},   {dao::Byte, 1, 3},     {dao::Date, 8, 19},
      {dao::Double, 8, 24},  {dao::Currency, 8, 21}, {dao::Boolean, 1, 5},  {dao::Guid, 16, 38},
  };
  for (const auto& c : cases) {
    const AlanKaydi f = Field("A", c.type, c.size);
    EXPECT_EQ(ColumnWidth(f), c.width) << "type " << c.type;
  }
  // The widths reach the list, the query and the form alike; no 0 anywhere.
  const TabloAlanlari t = Catalogue("T", {Field("KOD", dao::Long, 4), Field("NOTLAR", dao::Memo, 0)});
  EXPECT_EQ(SERVER_COL_ALAN_TEXT(t), "KOD varchar(11) NOT NULL PRIMARY KEY\r\nNOTLAR varchar(255)\r\n");
  const std::string html = SERVER_COL_HTML(t, false);
  EXPECT_NE(html.find("NOTLAR<input type=\"text\" name=\"NOTLAR\"maxlength=\"255\" Style = \"width:400px\""),
            std::string::npos);
  EXPECT_EQ(html.find("maxlength=\"0\""), std::string::npos);
}

TEST(PageGenerators, EntryPageLabelsTitleAndPreview) {
  // The table name goes into the title as text, so its angle brackets and ampersand must come out
  // as entities instead of opening a tag.
  const TabloAlanlari t = Catalogue("<b>&T", {Text("AD_SOYAD", 20)});
  const std::string html = SERVER_COL_HTML(t, true);
  EXPECT_NE(html.find("<title>&lt;b&gt;&amp;T</title>\r\n"), std::string::npos);
  // The label shows the underscore as a blank, but the name attribute keeps it, because the posted
  // field name has to match the column.
  EXPECT_NE(html.find("AD SOYAD<input type=\"text\" name=\"AD_SOYAD\"maxlength=\"20\""), std::string::npos);
  EXPECT_NE(html.find("if (dosya.AD_SOYAD.value==\"\") {dosya.AD_SOYAD.focus();return false;}"), std::string::npos);
  EXPECT_NE(html.find("var AD_SOYAD=document.dosya.AD_SOYAD.value;"), std::string::npos);
  // The confirmation question belongs to the preview variant alone; the direct page must not
  // contain it.
  EXPECT_EQ(SERVER_COL_HTML(t, false).find("cevap=confirm(\"BİLGİLERİNİZİ KONTROL"), std::string::npos);
  // The closing tags take 21 characters and the line end 2, which gives the 23 compared here.
  // Nothing may follow them.
  EXPECT_EQ(html.substr(html.size() - 23), "</form></body></html>\r\n");
}

// sifrele_VB returns text for use inside an already open literal, so its hidden form closes the
// quote, chains chr calls and opens it again. sifrele_VB2 returns a complete expression, so an
// empty value still needs a pair of quotes. Codes are those of code page 1254, where ş is 254. The
// pair %> is split in two because it would end the script block even inside a string.
TEST(PasswordHiders, ChainsLiteralsAndEmptyValues) {
  const struct {
    const char* value;
    bool hide;
    const char* inLiteral;  // sifrele_VB
    const char* expression;  // sifrele_VB2
  } cases[] = {
      {"abc", true, "\" & chr(97) & chr(98) & chr(99) & \"", "chr(97) & chr(98) & chr(99)"},
      {"abc", false, "abc", "\"abc\""},
      {"", true, "", "\"\""},
      {"", false, "", "\"\""},
      {"ş", true, "\" & chr(254) & \"", "chr(254)"},
      {"a\"b", false, "a\"\"b", "\"a\"\"b\""},
      {"x%>y", false, "x%\" & \">y", "\"x%\" & \">y\""},
      {"12", false, "12", "\"12\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(sifrele_VB(c.value, c.hide), c.inLiteral);
    EXPECT_EQ(sifrele_VB2(c.value, c.hide), c.expression);
  }
}

// Counts the script blocks and the quotes inside them: a typed value that
// ended a literal or a block early would leave them unbalanced.
void ExpectBalancedVbScript(const std::string& page) {
  std::size_t open = 0, pos = 0;
  while ((pos = page.find("<%", pos)) != std::string::npos) {
    // The search starts after the opening mark, and each block ends at the first %> whether or not
    // that stands inside a string, just as the server would read it.
    const std::size_t end = page.find("%>", pos + 2);
    ASSERT_NE(end, std::string::npos) << "unclosed <% at " << pos;
    std::size_t lineStart = pos + 2;
    const std::string block = page.substr(lineStart, end - lineStart);
    std::size_t start = 0;
    while (start < block.size()) {
      std::size_t stop = block.find("\r\n", start);
      // The last line of a block has no line end of its own and runs to the block's end.
      if (stop == std::string::npos) stop = block.size();
      const std::string line = block.substr(start, stop - start);
      // VBScript strings cannot span lines, so each line must balance by itself. A doubled quote
      // inside a literal adds two and keeps the count even.
      EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << "odd quotes in: " << line;
      start = stop + 2;
    }
    pos = end + 2;
    ++open;
  }
  // Without this, a page with no script block at all would pass, as the loop would have checked
  // nothing.
  EXPECT_GE(open, 1u);
}

TEST(ReadAndInsertPages, TypedValuesStayInsideTheirLiterals) {
  PageInputs in = SqlDefaults();
  const char* awkward[] = {"a\"b", "x%>y", "", "o'ne", "12"};
  // Each value fills all five boxes at once, hidden and plain, for both back ends and both pages,
  // so any place that writes a box without escaping it shows up as an odd quote or a block cut
  // short.
  for (const char* v : awkward) {
    for (bool hide : {false, true}) {
      SCOPED_TRACE(std::string(v) + (hide ? " hidden" : ""));
      in.server = in.database = in.user = in.password = in.readPassword = v;
      in.hidePassword = in.hideReadPassword = hide;
      for (Backend b : {Backend::SqlServer, Backend::Access}) {
        ExpectBalancedVbScript(SERVER_OKU(b, in));
        ExpectBalancedVbScript(SERVER_EKLE_FORM(Catalogue("T", {Text("A", 5)}), b, in));
      }
    }
  }
  in.readPassword = "";
  in.hideReadPassword = false;
  // An empty read password is compared with an empty literal, giving an opening of 36 characters;
  // the two letters of "ab" below make it 38.
  EXPECT_EQ(SERVER_OKU(Backend::Access, in).substr(0, 36), "<% if request.form(\"T1\")<>\"\" then %>");
  in.readPassword = "ab";
  EXPECT_EQ(SERVER_OKU(Backend::Access, in).substr(0, 38), "<% if request.form(\"T1\")<>\"ab\" then %>");
}

TEST(ReadAndInsertPages, ConnectionBlocksOfBothBackEnds) {
  PageInputs in = SqlDefaults();
  in.password = "p1";
  in.hidePassword = true;
  LineList sql;
  AddConnectionBlock(sql, Backend::SqlServer, in);
  // Lines count from 0, so the four values checked next are the last four of seven. The Access
  // block is shorter, with the file opened on its last line.
  ASSERT_EQ(sql.count(), 7u);
  EXPECT_EQ(sql.line(3), "    \"Data Source = .\\SQLEXPRESS;\" & _ ");
  EXPECT_EQ(sql.line(4), "    \"Initial Catalog =master;\" & _ ");
  EXPECT_EQ(sql.line(5), "    \"User ID = velun;\" & _ ");
  // Hiding affects the password alone here: p and 1 become chr(112) and chr(49), while the server,
  // database and user lines stay readable.
  EXPECT_EQ(sql.line(6), "    \"Password = \" & chr(112) & chr(49) & \";\"");
  in.database = "veri.mdb";
  LineList access;
  AddConnectionBlock(access, Backend::Access, in);
  ASSERT_EQ(access.count(), 4u);
  EXPECT_EQ(access.line(3), "conn.Open (Server.MapPath(\".\") & \"\\veri.mdb\")");
}

TEST(ReadAndInsertPages, ReadPageShowsNamesAndValuesAsText) {
  const std::string page = SERVER_OKU(Backend::Access, SqlDefaults());
  for (const char* what : {"x.name", "x.value"}) {
    // The ampersand is replaced innermost, hence first; done later, it would turn the finished
    // &lt; into &amp;lt;. Joining an empty string to the value turns a Null field into text, which
    // Replace needs.
    const std::string escaped = std::string("Replace(Replace(Replace(") + what + " & \"\",\"&\",\"&amp;\"),\"<\",\"&lt;\"),\">\",\"&gt;\")";
    EXPECT_NE(page.find(escaped), std::string::npos) << what;
  }
}

// Plain names stay bare. Others go in square brackets, with a closing bracket inside doubled so it
// does not end the name: a]b becomes [a]]b].
TEST(ReadAndInsertPages, TableNamesWithBlanksAreBracketed) {
  EXPECT_EQ(SqlName("ELEMANLAR"), "ELEMANLAR");
  EXPECT_EQ(SqlName("TÜR TABLO"), "[TÜR TABLO]");
  EXPECT_EQ(SqlName("a]b"), "[a]]b]");
  PageInputs in = SqlDefaults();
  in.table = "İŞ LİSTESİ";
  EXPECT_NE(SERVER_OKU(Backend::SqlServer, in).find("rs.Open \"Select * from [İŞ LİSTESİ]\", conn"), std::string::npos);
  EXPECT_EQ(SERVER_COL_SQL(Catalogue("T", {Text("A", 5)}), "İŞ LİSTESİ").rfind("CREATE TABLE [İŞ LİSTESİ](", 0), 0u);
}

// The text a VBScript string expression of the page means: quoted pieces
// (doubled quotes inside) joined by " & " with vbCr and vbLf; `at` is the
// opening quote. None when the expression is malformed.
std::optional<std::string> VbStringAt(const std::string& line, std::size_t at) {
  std::string text;
  // Each turn reads one piece, then either returns at the end of the expression or steps over the
  // joiner to the next piece. For example, "a""b" & vbCr yields a"b followed by a carriage return.
  for (;;) {
    // Reached when a joiner is the last thing on the line: a piece must follow it, so the
    // expression is malformed.
    if (at >= line.size()) return std::nullopt;
    if (line.compare(at, 4, "vbCr") == 0) {
      text += '\r';
      at += 4;
    } else if (line.compare(at, 4, "vbLf") == 0) {
      text += '\n';
      at += 4;
    } else if (line[at] == '"') {
      for (++at;; ++at) {
        // The line ended before the closing quote. This is how a raw line break written into a
        // literal is noticed.
        if (at >= line.size()) return std::nullopt;
        if (line[at] != '"') {
          text += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
          text += '"';
          ++at;
        } else {
          // Moves past the closing quote, so that the joiner test below starts right after the
          // piece.
          ++at;
          break;
        }
      }
    } else {
      return std::nullopt;
    }
    // A line continued by " & _" ends the expression of this line.
    if (line.compare(at, 3, " & ") != 0 || line.compare(at, 4, " & _") == 0) return text;
    at += 3;
  }
}

// The meaning of the literal that starts at `prefix` in the page's line that
// begins with it.
std::optional<std::string> LiteralOfLine(const std::string& page, const std::string& prefix) {
  // The line end in front ties the match to the start of a line. The very first line of a page is
  // therefore never found.
  const std::size_t start = page.find("\r\n" + prefix);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t stop = page.find("\r\n", start + 2);
  // The cut line begins with the prefix, so the prefix's length is the position of the opening
  // quote. On a last line without a line end, substr simply runs to the end of the page.
  return VbStringAt(page.substr(start + 2, stop - start - 2), prefix.size());
}

// Names typed into the boxes that would end a literal, a script block, a
// statement or the connection text, or that no script takes as a name.
const char* const kHostileNames[] = {
    "a\"):x=1:y=(\"", "a%>b", "a\r\nb", "a\nb", "a b", " a", "1a", "<script>", "a:b", "a'b", "a;b",
    "a]b", "a[b", "a-b", "a.b", "x$$$y", "a€b", "a\tb", "", "a/b", "..", "a\\b"};

// True when at least one of the listed characters occurs in the text; the order and number of them
// do not matter.
bool Has(std::string_view text, std::string_view chars) { return text.find_first_of(chars) != std::string_view::npos; }

// Each name has just two permitted outcomes: refused with a message naming the box, or written so
// that reading the literal back gives the same name. A name that is accepted but altered fails.
TEST(PageNames, TableNameIsRefusedOrWrittenAsALiteralThatMeansIt) {
  const TabloAlanlari one = Catalogue("T", {Text("A", 5)});
  for (const char* name : kHostileNames) {
    SCOPED_TRACE(std::string("<") + name + ">");
    for (Backend b : {Backend::SqlServer, Backend::Access}) {
      PageInputs in = SqlDefaults();
      if (b == Backend::Access) in.database = "veri.mdb";
      in.table = name;
      const Status checked = CheckPageNames(b, in, &one);
      // Empty names, square brackets, line breaks and tabs are refused. Blanks, quotes and %> are
      // not, since brackets and literal escaping can carry them.
      if (std::string_view(name).empty() || Has(name, "[]\r\n\t")) {
        EXPECT_FALSE(checked);
        EXPECT_EQ(checked.kind, ErrorKind::InvalidArgument);
        EXPECT_NE(checked.message.find("Tablo adı (TABLO)"), std::string::npos) << checked.message;
        continue;
      }
      ASSERT_TRUE(checked) << checked.message;
      const std::string sqlName = SqlName(name);
      // The literal is decoded before comparing, so the pieces a%>b is split into must join up to
      // the whole name again.
      EXPECT_EQ(LiteralOfLine(SERVER_OKU(b, in), "rs.Open "), "Select * from " + sqlName);
      EXPECT_EQ(LiteralOfLine(SERVER_EKLE_FORM(one, b, in), "sql="), "INSERT INTO " + sqlName + "(A,KAYIT_ZAMANI)");
      EXPECT_EQ(SERVER_COL_SQL(one, name), "CREATE TABLE " + sqlName + "(A varchar(5) NOT NULL PRIMARY KEY,KAYIT_ZAMANI varchar(50))");
    }
  }
}

TEST(PageNames, DatabaseAndConnectionNamesAreRefusedOrWrittenAsLiteralsThatMeanThem) {
  for (const char* name : kHostileNames) {
    SCOPED_TRACE(std::string("<") + name + ">");
    // The Access file beside the pages: a path below the pages' folder.
    PageInputs access = SqlDefaults();
    access.database = name;
    const Status file = CheckPageNames(Backend::Access, access);
    const std::string_view n = name;
    // Slashes, backslashes and two dots in a row could lead out of the pages' folder. A single dot
    // is allowed, so a.b passes while .. and a/b are refused.
    if (n.empty() || Has(n, "/\\\r\n\t") || n.find("..") != std::string_view::npos) {
      EXPECT_FALSE(file);
      EXPECT_NE(file.message.find("Veri tabanı (VERİ TABANI)"), std::string::npos) << file.message;
    } else {
      ASSERT_TRUE(file) << file.message;
      EXPECT_EQ(LiteralOfLine(SERVER_OKU(Backend::Access, access), "conn.Open (Server.MapPath(\".\") & "),
                "\\" + std::string(name));
    }
    // A value of the SQL Server connection text: nothing that ends or quotes it.
    struct Box {
      // A member pointer lets one loop body set a different box each time. Every round starts from
      // fresh defaults, so a refusal can only come from the box under test.
      std::string PageInputs::*value;
      const char* label;
      const char* line;  // the connection line, up to its literal
    };
    for (const Box& box : {Box{&PageInputs::server, "SERVER ADI", "    "},
                           Box{&PageInputs::database, "VERİ TABANI", "    "},
                           Box{&PageInputs::user, "KULLANICI ADI", "    "}}) {
      PageInputs in = SqlDefaults();
      in.*box.value = name;
      const Status checked = CheckPageNames(Backend::SqlServer, in);
      // A semicolon ends a value in the connection text and a quote mark can enclose one, so these
      // are refused even though a VBScript literal could hold them. Unlike the table name, an
      // empty value or one with square brackets is accepted.
      if (Has(n, ";\"'\r\n\t")) {
        EXPECT_FALSE(checked) << box.label;
        EXPECT_NE(checked.message.find(box.label), std::string::npos) << checked.message;
        continue;
      }
      ASSERT_TRUE(checked) << box.label << ": " << checked.message;
      LineList block;
      AddConnectionBlock(block, Backend::SqlServer, in);
      std::string joined;
      for (std::size_t k = 3; k <= 5; ++k) joined += VbStringAt(block.line(k), 4).value_or("<bozuk>");
      EXPECT_EQ(joined, "Data Source = .\\" + in.server + ";Initial Catalog =" + in.database + ";User ID = " +
                            in.user + ";");
    }
  }
}

TEST(PageNames, FieldNamesMustBeNames) {
  PageInputs in = SqlDefaults();
  for (const char* name : kHostileNames) {
    SCOPED_TRACE(std::string("<") + name + ">");
    // The awkward name comes second, behind a valid one, so a check that looked only at the first
    // field would not pass. Field names face stricter rules than table names: "a b" and "1a" are
    // refused here because a field name also serves as a script variable, where brackets are no
    // help.
    const TabloAlanlari t = Catalogue("T", {Text("ADSOYAD", 5), Text(name, 5)});
    const Status checked = CheckPageNames(Backend::SqlServer, in, &t);
    EXPECT_FALSE(checked);
    EXPECT_NE(checked.message.find("Alan adı"), std::string::npos) << checked.message;
  }
  // A leading underscore, a digit after the first character and Turkish letters are all accepted.
  for (const char* name : {"ADSOYAD", "_X", "A1", "ŞEHİR"}) {
    const TabloAlanlari t = Catalogue("T", {Text(name, 5)});
    EXPECT_TRUE(CheckPageNames(Backend::Access, SqlDefaults(), &t)) << name;
  }
}

// The insert page stores a row only for the entry form's POST.
TEST(ReadAndInsertPages, InsertPageRefusesEveryMethodButPost) {
  for (Backend b : {Backend::SqlServer, Backend::Access}) {
    const std::string page = SERVER_EKLE_FORM(Catalogue("T", {Text("A", 5)}), b, SqlDefaults());
    // The test must be the page's very first line. Response.End stops the script there, so no
    // request other than a POST gets as far as the connection or the insert.
    EXPECT_EQ(page.substr(0, page.find("\r\n")),
              "<% If Request.ServerVariables(\"REQUEST_METHOD\")<>\"POST\" Then Response.Write(\"<p><center><h3>Bu "
              "sayfa yalnız formdan gönderilen bilgileri kaydeder.</h3><a href=index.html>Forma dön</a>\") : "
              "Response.End");
  }
}

TEST_F(FabrikaPages, SaveRefusesNamesThePagesCannotWriteBeforeMakingAnything) {
  PageInputs in = SqlDefaults();
  in.database = "a;b";
  SaveOutcome out = SaveAllPages(dir_, Backend::SqlServer, dir_ / "fabrika.mdb", "ELEMANLAR", in);
  EXPECT_EQ(out.status().kind, ErrorKind::InvalidArgument);
  in = SqlDefaults();
  in.table = "a]b";
  out = SaveAllPages(dir_, Backend::SqlServer, dir_ / "fabrika.mdb", "ELEMANLAR", in);
  EXPECT_EQ(out.status().kind, ErrorKind::InvalidArgument);
  EXPECT_TRUE(out.written().empty());
  // A field of the file's table that begins with a digit.
  ASSERT_TRUE(MAKE_MDB(dir_ / "rakam.mdb", "T", "(1AD TEXT(5),B TEXT(5))").ok);
  // Here the typed inputs are plain defaults and the bad name comes from the database file itself.
  // The save must therefore read the table's fields and check them before it makes a folder.
  out = SaveAllPages(dir_, Backend::Access, dir_ / "rakam.mdb", "T", DefaultPageInputs(Backend::Access, MemorySettings{}));
  EXPECT_EQ(out.status().kind, ErrorKind::InvalidArgument);
  EXPECT_NE(out.status().message.find("Alan adı \"1AD\""), std::string::npos) << out.status().message;
  // An empty folder path reports that no place was made. The two folders looked for next are those
  // the SQL Server and Access saves would have used.
  EXPECT_EQ(out.folder, fs::path());
  EXPECT_FALSE(fs::exists(dir_ / "SQLfabrika"));
  EXPECT_FALSE(fs::exists(dir_ / "fabrika_MDB"));
}

TEST(SavePages, FolderAndDatabaseNames) {
  // For SQL Server the folder is named after the source file; for Access it is named after the
  // target database, so x.mdb plays no part. The .mdb ending is added only when missing, whatever
  // its case.
  EXPECT_EQ(PagesFolderName(Backend::SqlServer, "fabrika.mdb", "master"), "SQLfabrika");
  EXPECT_EQ(PagesFolderName(Backend::Access, "x.mdb", "fabrika.mdb"), "fabrika_MDB");
  EXPECT_EQ(SavedDatabaseName(Backend::Access, "veri"), "veri.mdb");
  EXPECT_EQ(SavedDatabaseName(Backend::Access, "veri.MDB"), "veri.MDB");
  EXPECT_EQ(SavedDatabaseName(Backend::SqlServer, "master"), "master");
}

TEST_F(FabrikaPages, SaveRefusesNamesThatLeaveTheWorkingFolder) {
  for (const char* bad : {"../x", "a/b", "..", "a\\b"}) {
    SCOPED_TRACE(bad);
    PageInputs in = SqlDefaults();
    // The table name becomes a folder name below the working folder, so a path in it could place
    // files elsewhere.
    in.table = bad;
    const auto out = SaveAllPages(dir_, Backend::SqlServer, dir_ / "fabrika.mdb", "ELEMANLAR", in);
    EXPECT_FALSE(out.status().ok);
    EXPECT_TRUE(out.written().empty());
    MemorySettings none;
    PageInputs access = DefaultPageInputs(Backend::Access, none);
    // The ending is added first, as in a normal save: ../x arrives as ../x.mdb and must still be
    // refused.
    access.database = SavedDatabaseName(Backend::Access, std::string(bad));
    const auto acc = SaveAllPages(dir_, Backend::Access, dir_ / "fabrika.mdb", "ELEMANLAR", access);
    EXPECT_FALSE(acc.status().ok);
    EXPECT_TRUE(acc.written().empty());
  }
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "x"));
}

TEST_F(FabrikaPages, AccessSaveMakesTheDatabaseAndKeepsItOnASecondSave) {
  MemorySettings none;
  PageInputs in = DefaultPageInputs(Backend::Access, none);
  in.database = SavedDatabaseName(Backend::Access, "veri");
  const auto first = SaveAllPages(dir_, Backend::Access, dir_ / "fabrika.mdb", "ELEMANLAR", in);
  ASSERT_TRUE(first.status().ok) << first.status().message;
  EXPECT_EQ(first.folder, dir_ / "veri_MDB" / "ELEMANLAR");
  ASSERT_EQ(first.written().size(), 5u);
  // Saving adds a line end after each generated text, hence the extra two characters in both
  // comparisons.
  EXPECT_EQ(ReadFileBytes(first.folder / "SQLTABLO.TXT"), Bytes(SERVER_COL_SQL(alanlar_, "ELEMANLAR")) + "\r\n");
  EXPECT_EQ(ReadFileBytes(first.folder / "ekleform.asp"),
            Bytes(SERVER_EKLE_FORM(alanlar_, Backend::Access, in)) + "\r\n");
  // The new database is read back with the same function that read the source. It must have one
  // field more, with the time stamp last.
  auto made = MSQL03_TABLO_VE_ALANLAR(first.folder / "veri.mdb", "ELEMANLAR");
  ASSERT_TRUE(made) << made.status().message;
  ASSERT_EQ(made->fields.size(), alanlar_.fields.size() + 1);
  EXPECT_EQ(made->fields.back().name, "KAYIT_ZAMANI");

  // Repeating the save with the same inputs must succeed. Only the four text files are written
  // again, so rows already stored in the database survive.
  const auto second = SaveAllPages(dir_, Backend::Access, dir_ / "fabrika.mdb", "ELEMANLAR", in);
  EXPECT_TRUE(second.status().ok) << second.status().message;
  EXPECT_EQ(second.written().size(), 4u);  // the database stays as it was
}

TEST_F(FabrikaPages, TheAccessQueryRunsOnOurEngineAndMdbtoolsReadsIt) {
  TEZGAH_NEED(test::ProgramMissing("mdb-schema"));
  ASSERT_EQ(test::MakeAllTypesFile(dir_ / "turler.mdb"), "");
  auto types = MSQL03_TABLO_VE_ALANLAR(dir_ / "turler.mdb", test::kAllTypesTable);
  ASSERT_TRUE(types) << types.status().message;
  MemorySettings none;
  PageInputs in = DefaultPageInputs(Backend::Access, none);
  in.database = "sayfa.mdb";
  // The target name differs from the source table and holds a blank, which makes the real engine
  // run the bracketed form of the query.
  in.table = "TÜR TABLO";
  const auto out = SaveAllPages(dir_, Backend::Access, dir_ / "turler.mdb", test::kAllTypesTable, in);
  ASSERT_TRUE(out.status().ok) << out.status().message;
  const auto schema = test::RunCommand("mdb-schema '" + (out.folder / "sayfa.mdb").string() + "'");
  ASSERT_EQ(schema.status, 0) << schema.err;
  EXPECT_NE(schema.out.find("CREATE TABLE [TÜR TABLO]"), std::string::npos) << schema.out;
  // An outside reader confirms the widths in the file itself: 255 and 11 are what ColumnWidth
  // gives memo and long fields, and every column is text because the query declares varchar
  // throughout.
  EXPECT_NE(schema.out.find("[NOTLAR]\t\t\tText (255)"), std::string::npos) << schema.out;
  EXPECT_NE(schema.out.find("[KOD]\t\t\tText (11) NOT NULL"), std::string::npos) << schema.out;
  EXPECT_NE(schema.out.find("[KAYIT_ZAMANI]\t\t\tText (50)"), std::string::npos) << schema.out;
}

TEST_F(FabrikaPages, ChromiumPostsExactlyWhatWasTyped) {
  TEZGAH_NEED(test::ProgramMissing("node"));
  TEZGAH_NEED(test::ProgramMissing("chromium"));
  TEZGAH_NEED(fs::exists(test::SourceDir() / "tests/node/node_modules/playwright-core") ? ""
                                                                                         : "playwright-core (npm ci)");
  // Typed upper-case, as each box's onblur leaves it.
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "direct");
    const fs::path page = dir_ / "index.html";
    ASSERT_TRUE(WriteTextFile(page, SERVER_COL_HTML(alanlar_, preview)).ok);
    // The shell needs the apostrophe written as '\'' within single quotes: close, escaped quote,
    // reopen. The script thus receives O'BRİEN as plain JSON text.
    const auto posted = test::RunCommand("node '" + (test::SourceDir() / "tests/node/web_entry_form.mjs").string() +
                                         "' '" + page.string() + "' '" +
                                         R"(["O'\''BRİEN <B>ÖZGÜR</B>","İZMİR & ŞİŞLİ","0532"])" + "'");
    ASSERT_EQ(posted.status, 0) << posted.err;
    // The apostrophe, tags, ampersand and Turkish letters must arrive unchanged, neither turned
    // into entities nor dropped, with or without the preview step.
    EXPECT_NE(posted.out.find(R"("ADSOYAD":"O'BRİEN <B>ÖZGÜR</B>","SEHIR":"İZMİR & ŞİŞLİ","TELEFON":"0532")"),
              std::string::npos)
        << posted.out;
    // The form has to use POST, the one method the insert page accepts.
    EXPECT_NE(posted.out.find(R"("url":"http://pages.invalid/ekleform.asp","method":"POST")"), std::string::npos);
    EXPECT_NE(posted.out.find(preview ? R"("preview":true)" : R"("preview":false)"), std::string::npos);
  }
}

}  // namespace
}  // namespace tezgah::webpages
