// The nine ASP page generators: line counts over the field range, how each
// reads its boxes, fallbacks, and the lines that carry parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "gen/asp/asp_pages.h"
#include "base/cp1254.h"
#include "base/text_file.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah::asp {
namespace {
namespace fs = std::filesystem;

// Exercises page generation as plain text: each test fills an AspParams, has a page generated, and
// compares line counts, single lines at fixed positions or whole files of expected bytes. Tests
// that expect a page go mostly through the helper that unwraps the result into a vector, while
// those that expect a refusal call the generator directly and read its status message. The last
// tests tie the pages together, matching the names a form posts against those the insert page
// reads and the columns of the CREATE TABLE statement. Tests share no mutable state, so they can
// run in any order.
AspParams Range(std::string first, std::string last) {
  AspParams p;
  p.first = std::move(first);
  p.last = std::move(last);
  return p;
}

// Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A refused page is
// reported with its name and message, and the caller gets an empty vector.
std::vector<std::string> Lines(int page, const AspParams& p) {
  const AspPageResult r = GenerateAspPage(page, p);
  EXPECT_TRUE(r.ok()) << AspPageNames()[page] << ": " << r.status().message;
  return r.ok() ? r->lines() : std::vector<std::string>{};
}

// The lines that read a posted value.
std::vector<std::string> PostedLines(const std::vector<std::string>& lines) {
  // Keeps whole lines, not names, in page order. A line with two reads counts once, so the size
  // equals the number of posted values only while each has a line of its own.
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (l.find("Request.Form(") != std::string::npos) out.push_back(l);
  }
  return out;
}

TEST(AspPages, PageListInOrder) {
  const std::vector<std::string> expected = {"ekle.asp",   "oku.asp",     "del.asp",
                                             "form.asp",   "kontrol.asp", "update.asp",
                                             "default.asp", "anket.asp",  "ekle_anket.asp"};
  // The order matters beyond this test: page constants index this list throughout, and save-all
  // writes in the same order.
  EXPECT_EQ(AspPageNames(), expected);
  EXPECT_EQ(AspPageIndex("anket.asp"), kAnket);
  // The lookup is case-sensitive, so an upper-case name finds nothing.
  EXPECT_FALSE(AspPageIndex("ANKET.ASP"));
  // Nine is one past the last index, so it must come back as an error and not as a page.
  EXPECT_FALSE(GenerateAspPage(9, AspParams{}).ok());
}

// One expected total: the page's fixed lines plus those its fields add.
struct CountCase {
  int page;
  const char* first;
  const char* last;
  std::size_t lines;
};

TEST(AspPages, LineCountsFollowTheFieldRange) {
  // The totals follow from a fixed part and a cost per field. ekle.asp is 30 lines plus one per
  // field: 1..15 gives 45, "x".."2" counts 0, 1, 2 and gives 33, 1.5..3 covers 1.5 and 2.5 and
  // gives 32. The reversed 5..2 gives 31, as one value is still written. default.asp is 36 plus
  // two per field, so 2..3 gives 40. anket.asp is 99 plus ten per question, so -1..1 gives 129.
  // kontrol.asp is 5 plus one, and two empty boxes read as 0..0 give 6.
  const CountCase cases[] = {
      {kEkle, "1", "15", 45},      {kEkle, "3", "3", 31},        {kEkle, "5", "2", 31},
      {kEkle, "x", "2", 33},       {kEkle, "1.5", "3", 32},      {kEkle, "", "", 45},
      {kEkleAnket, "1", "15", 46}, {kEkleAnket, "5", "2", 32},   {kOku, "x", "y", 33},
      {kDel, "", "", 28},          {kForm, "1", "15", 66},       {kDefault, "3", "1", 36},
      {kDefault, " 2 ", "3", 40},  {kKontrol, "1", "15", 20},    {kKontrol, "x", "2", 8},
      {kKontrol, "", "", 6},       {kUpdate, "1", "15", 46},     {kUpdate, "15", "15", 32},
      {kUpdate, "5", "2", 32},     {kAnket, "1", "1", 109},      {kAnket, "2", "1", 99},
      {kAnket, "1", "15", 249},    {kAnket, "-1", "1", 129},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AspPageNames()[c.page] + " " + c.first + ".." + c.last);
    EXPECT_EQ(Lines(c.page, Range(c.first, c.last)).size(), c.lines);
  }
}

TEST(AspPages, StrictPagesFailOnEmptyOrNonNumericBoxes) {
  // Either box alone is enough to fail the page. "1x" and "2 3" begin with a number but are not
  // numbers as a whole, and blanks count as empty, although the count table shows that blanks
  // around a number (" 2 ") are accepted.
  const std::pair<const char*, const char*> bad[] = {
      {"", "15"}, {"1", ""}, {"x", "2"}, {"1x", "2"}, {"1", "2 3"}, {"   ", "4"}};
  for (int page : {kForm, kDefault, kAnket}) {
    for (const auto& [first, last] : bad) {
      SCOPED_TRACE(AspPageNames()[page] + " '" + first + "'..'" + last + "'");
      const AspPageResult r = GenerateAspPage(page, Range(first, last));
      EXPECT_FALSE(r.ok());
      // The message must name the page, since the same boxes feed several of them.
      EXPECT_NE(r.status().message.find(AspPageNames()[page] + " üretilemedi"), std::string::npos) << r.status().message;
    }
  }
  // The leading-number pages read the same boxes without failing.
  for (int page : {kEkle, kOku, kDel, kKontrol, kUpdate, kEkleAnket}) {
    // "x" reads as 0 here. The empty last box becomes 15 on the two insert pages through their
    // fallback.
    EXPECT_TRUE(GenerateAspPage(page, Range("x", "")).ok()) << AspPageNames()[page];
  }
}

TEST(AspPages, RangeTooLargeToWriteFailsInsteadOfExhaustingMemory) {
  for (int page : {kEkle, kForm, kKontrol, kUpdate, kDefault, kAnket, kEkleAnket}) {
    // The upper bound does not fit in 32 bits, so the refusal has to come before lines are built
    // and before the number is narrowed.
    const AspPageResult r = GenerateAspPage(page, Range("1", "99999999999"));
    EXPECT_FALSE(r.ok()) << AspPageNames()[page];
    EXPECT_FALSE(r.status().message.empty());
  }
  // The limit must leave room for ten thousand fields; lowering it below that fails here.
  EXPECT_TRUE(GenerateAspPage(kEkle, Range("1", "10000")).ok());
}

TEST(AspFallbacks, OnlyTheInsertPagesFillEmptyBoxes) {
  for (int page : {kEkle, kEkleAnket}) {
    AspParams p;
    p.prefix = p.first = p.last = "";
    // The call changes p in place and returns the boxes it filled, in the order prefix, first,
    // last.
    EXPECT_EQ(ApplyAspFallbacks(page, p),
              (std::vector<AspBox>{AspBox::Prefix, AspBox::First, AspBox::Last}));
    EXPECT_EQ(p.prefix, "T");
    EXPECT_EQ(p.first, "1");
    EXPECT_EQ(p.last, "15");
    // The file name keeps its old value although the prefix is now T, so the script inserts fields
    // T1, T2 and so on into the table adres.
    EXPECT_EQ(p.dbFile, "adres.mdb") << "Text5 follows Text2 only on a key release";
  }
  AspParams onlyLast = Range("4", "");
  // Boxes are judged one by one: "4" stays, and the returned list holds just the box that was
  // empty.
  EXPECT_EQ(ApplyAspFallbacks(kEkle, onlyLast), std::vector<AspBox>{AspBox::Last});
  EXPECT_EQ(onlyLast.first, "4");
  // This loop relies on the page order: ekle.asp stands first and ekle_anket.asp last, so kOku to
  // kAnket covers the seven pages between them.
  for (int page = kOku; page <= kAnket; ++page) {
    AspParams p;
    p.prefix = p.first = p.last = "";
    EXPECT_TRUE(ApplyAspFallbacks(page, p).empty()) << AspPageNames()[page];
    EXPECT_EQ(p.prefix, "");
  }
}

TEST(AspFallbacks, InsertPageGeneratedFromEmptyBoxesUsesThem) {
  AspParams p;
  p.prefix = p.first = p.last = "";
  // The generator applies the fallback itself; the caller need not call ApplyAspFallbacks first.
  const auto lines = Lines(kEkle, p);
  EXPECT_EQ(lines.size(), 45u);
  // Index 10 holds the INSERT statement. The table comes from the database file and the columns
  // from the prefix, which is why adres and T1 meet in one line.
  EXPECT_EQ(lines[10], "sql=\"INSERT INTO adres(T1,T2,T3,T4,T5,T6,T7,T8,T9,T10,T11,T12,T13,T14,T15,zaman)\"");
  // The other pages have no fallback: an empty prefix would name the fields
  // 0, 1, ... in the script, so those pages are refused.
  AspParams numbered = Range("1", "2");
  // The range is valid, so the strict pages cannot fail on their number boxes and the prefix must
  // be the cause.
  numbered.prefix = "";
  for (int page : {kForm, kKontrol, kUpdate, kDefault, kAnket}) {
    const AspPageResult r = GenerateAspPage(page, numbered);
    ASSERT_FALSE(r.ok()) << AspPageNames()[page];
    EXPECT_EQ(r.status().message, AspPageNames()[page] + " üretilemedi: Alan adı öneki boş olamaz.");
  }
}

TEST(AspDerived, TableAndDatabaseNames) {
  // The extension is appended without looking at the prefix, so dots already typed stay.
  EXPECT_EQ(DbFileForPrefix("musteri"), "musteri.mdb");
  EXPECT_EQ(DbFileForPrefix("a.b"), "a.b.mdb");
  EXPECT_EQ(DbFileForPrefix(""), ".mdb");
  // The table is the text before the first dot, not the name without its extension: "a.b.mdb"
  // gives a. A name that starts with a dot therefore gives an empty table.
  EXPECT_EQ(TableName("a.b.mdb"), "a");
  EXPECT_EQ(TableName("kayit"), "kayit");
  EXPECT_EQ(TableName(".mdb"), "");
}

TEST(AspInsertPage, SingleFieldAndReversedRange) {
  auto single = Lines(kEkle, Range("3", "3"));
  EXPECT_EQ(single[10], "sql=\"INSERT INTO adres(adres3,zaman)\"");
  // The first value carries the opening parenthesis of the value list, so a single field has the
  // same form as the first of many.
  EXPECT_EQ(PostedLines(single),
            std::vector<std::string>{"sql=sql & \"('\" & Replace(Request.Form(\"adres3\"),\"'\",\"''\") & \"',\""});

  // first > last: the columns are zaman alone, the value of `first` is still written.
  auto reversed = Lines(kEkle, Range("5", "2"));
  EXPECT_EQ(reversed[10], "sql=\"INSERT INTO adres(zaman)\"");
  EXPECT_EQ(reversed[12], "sql=sql & \"('\" & Replace(Request.Form(\"adres5\"),\"'\",\"''\") & \"',\"");
  // The timestamp line closes the value list and comes straight after the field values, here at
  // index 13 after one value at index 12.
  EXPECT_EQ(reversed[13], "sql=sql & \"'\" & zaman & \" ')\"");

  auto fromZero = Lines(kEkle, Range("x", "1"));
  // "x" has no leading number and counts as 0, so the range 0..1 names two fields.
  EXPECT_EQ(fromZero[10], "sql=\"INSERT INTO adres(adres0,adres1,zaman)\"");

  auto halves = Lines(kEkle, Range("1.5", "3"));
  // Fields advance by one from the typed start: 1.5, then 2.5, and 3.5 is past 3. The fraction
  // stays in the column name.
  EXPECT_EQ(halves[10], "sql=\"INSERT INTO adres(adres1.5,adres2.5,zaman)\"");
}

TEST(AspInsertPage, EveryPostedValueHasItsApostrophesDoubled) {
  for (int page : {kEkle, kEkleAnket, kUpdate}) {
    // Doubling keeps a value inside its SQL quotes: O'NE becomes 'O''NE', where a single
    // apostrophe would end the literal after O.
    const auto posted = PostedLines(Lines(page, AspParams{}));
    for (const auto& l : posted) {
      if (l.find("\"kimlik\"") != std::string::npos) continue;  // int() of the key
      EXPECT_NE(l.find("Replace(Request.Form(\""), std::string::npos) << l;
      EXPECT_NE(l.find("),\"'\",\"''\")"), std::string::npos) << l;
    }
    // Without this bound a page with no posted lines would pass, as the loop above would have
    // nothing to check.
    EXPECT_GE(posted.size(), 15u) << AspPageNames()[page];
  }
}

// Typed names that would end a literal, a script block or a statement, or
// that no script language takes as a name.
const char* const kHostileNames[] = {
    "a\"):x=1:y=(\"", "a%>b", "a\r\nb", "a\nb", "a b", " a", "1a", "<script>", "a:b", "a'b",
    "a/b", "a\\b", "..", "a.b", "x$$$y", "a;b", "a-b", "a€b", "a\tb"};

TEST(AspNames, HostilePrefixIsRefusedByEveryPageThatWritesIt) {
  for (const char* name : kHostileNames) {
    // The database file keeps its default, so the refusal can come from the prefix alone.
    AspParams p;
    p.prefix = name;
    for (int page : {kEkle, kForm, kKontrol, kUpdate, kDefault, kAnket, kEkleAnket}) {
      SCOPED_TRACE(AspPageNames()[page] + " <" + name + ">");
      const AspPageResult r = GenerateAspPage(page, p);
      ASSERT_FALSE(r.ok());
      // The whole message is compared, so the rejected name must be quoted back exactly as typed,
      // line breaks and tabs included.
      EXPECT_EQ(r.status().message, AspPageNames()[page] + " üretilemedi: Alan adı öneki \"" + name +
                                        "\" olamaz: yalnız harf, rakam ve \"_\" içerebilir ve rakamla başlayamaz.");
    }
    // The pages that do not write the prefix stay as they are.
    EXPECT_TRUE(GenerateAspPage(kOku, p).ok());
    EXPECT_TRUE(GenerateAspPage(kDel, p).ok());
  }
}

TEST(AspNames, HostileDatabaseFileIsRefusedByEveryPageThatWritesIt) {
  for (const char* name : kHostileNames) {
    // Each name is tried in two places: before the first dot, where it becomes the table, and
    // after it, where it is just part of the file name.
    for (const std::string db : {std::string(name) + ".mdb", "adres." + std::string(name)}) {
      // Dots after the table belong to the file name, and a piece between
      // them may start with a digit: these are names.
      if (db == "a.b.mdb" || db == "adres.1a" || db == "adres.a.b" || db == "adres...") continue;
      AspParams p;
      p.dbFile = db;
      for (int page : {kEkle, kOku, kDel, kEkleAnket}) {
        SCOPED_TRACE(AspPageNames()[page] + " <" + db + ">");
        const AspPageResult r = GenerateAspPage(page, p);
        ASSERT_FALSE(r.ok());
        // A position of 0 means the message begins with this text. The reason after the colon is
        // left open.
        EXPECT_EQ(r.status().message.find(AspPageNames()[page] + " üretilemedi: Veri tabanı dosyasının adı \"" + db +
                                          "\" olamaz: "),
                  0u)
            << r.status().message;
      }
      EXPECT_TRUE(GenerateAspPage(kDefault, p).ok()) << "the home page names no database";
    }
  }
}

TEST(AspNames, NamesOfLettersDigitsAndUnderscoreAreWrittenAsTyped) {
  AspParams p;
  // The field number is joined on without a separator, so this prefix and field 1 make şirket_Ğ21.
  // A prefix may end in a digit but not begin with one.
  p.prefix = "şirket_Ğ2";
  // The path keeps the full file name while the SQL uses _kayıt, the part before the first dot.
  p.dbFile = "_kayıt.2024.mdb";
  p.last = "1";
  const auto ekle = Lines(kEkle, p);
  EXPECT_EQ(ekle[6], "conn.Open(Server.MapPath(\".\")& \"\\_kayıt.2024.mdb\")");
  EXPECT_EQ(ekle[10], "sql=\"INSERT INTO _kayıt(şirket_Ğ21,zaman)\"");
  // The prefix is also the name of the form, so it appears on both sides of the dot in the script.
  EXPECT_EQ(Lines(kDefault, p)[20], "if (şirket_Ğ2.şirket_Ğ21.value==\"\") {şirket_Ğ2.şirket_Ğ21.focus();return false;}");
  EXPECT_EQ(Lines(kOku, p)[16], "rs.Open \"Select * from _kayıt\", conn");
  // rfind with position 0 is a starts-with test; the rest of the statement is not compared.
  EXPECT_EQ(CreateTableSql(p).rfind("CREATE TABLE _kayıt(kimlik COUNTER  NOT NULL PRIMARY KEY,şirket_Ğ21 ", 0), 0u);
}

TEST(AspNames, SaveAllAndTheDatabaseStepRefuseBeforeWritingAnything) {
  const fs::path ws = test::FreshTempDir("asp-names");
  for (const char* name : kHostileNames) {
    SCOPED_TRACE(name);
    AspParams prefix;
    prefix.prefix = name;
    AspSaveResult r = SaveAllAsp(prefix, ws);
    EXPECT_FALSE(r.status());
    EXPECT_EQ(r.status().kind, ErrorKind::InvalidArgument);
    EXPECT_TRUE(r.written().empty());
    EXPECT_FALSE(mdb_tablo_yap(ws / "asp" / "adres", prefix).ok());
    // Skips just the database half for this name; as a prefix it has already been refused above.
    if (std::string(name) == "a.b") continue;  // a.b.mdb: the table a
    AspParams db;
    db.dbFile = std::string(name) + ".mdb";
    r = SaveAllAsp(db, ws);
    EXPECT_FALSE(r.status());
    EXPECT_TRUE(r.written().empty());
  }
  // Checked once after the loop, so it covers every name tried: a single early write would leave
  // the folder behind.
  EXPECT_FALSE(fs::exists(ws / "asp")) << "no folder, page or database";
}

// Pages that store or change records act on the form's POST alone; anything
// else is refused before the database is opened.
TEST(AspPostOnly, PagesThatChangeDataRefuseEveryOtherMethod) {
  // The condition is the same on the four pages; what follows Then differs by page.
  const std::string check = "If Request.ServerVariables(\"REQUEST_METHOD\")<>\"POST\" Then ";
  struct Case {
    int page;
    std::size_t line;  // 0-based
    const char* answer;
  };
  const Case cases[] = {
      {kEkle, 3, "Response.Write(\"<p><center><h3>Bu sayfa yalnız formdan gönderilen bilgileri kaydeder.</h3>"
                 "<a href=default.asp>Forma dön</a>\") : Response.End"},
      {kEkleAnket, 3, "Response.Write(\"<p><center><h3>Bu sayfa yalnız formdan gönderilen bilgileri kaydeder.</h3>"
                      "<a href=anket.asp>Forma dön</a>\") : Response.End"},
      {kUpdate, 3, "Response.Write(\"<p><center><h3>Bu sayfa yalnız formdan gönderilen bilgileri kaydeder.</h3>"
                   "<a href=default.asp>Forma dön</a>\") : Response.End"},
      {kDel, 5, "Response.End %>"},  // after its own form: a visit shows the form alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AspPageNames()[c.page]);
    const auto lines = Lines(c.page, AspParams{});
    // The whole line is compared, so the check must open its own script block and end in
    // Response.End, which stops the page there.
    EXPECT_EQ(lines[c.line], "<% " + check + c.answer);
    // Looks at each line before the check. A connection opened or a request value read up there
    // would run for every visit, whatever the method.
    for (std::size_t k = 0; k < c.line; ++k) {
      EXPECT_EQ(lines[k].find("conn"), std::string::npos) << "nothing opens the database before the check";
      EXPECT_EQ(lines[k].find("Request"), std::string::npos);
    }
  }
}

TEST(AspRecordPages, UpdateRefusesAKeyThatIsNoNumberInsteadOfFailingOnTheServer) {
  // Index 4 comes right after the POST check and before the connection is opened at index 7. The
  // numeric test has to precede int(), which raises a type mismatch in VBScript for text such as
  // "abc".
  EXPECT_EQ(Lines(kUpdate, AspParams{})[4],
            "If IsNumeric(Request.Form(\"kimlik\")) Then no=int( Request.Form(\"kimlik\")) Else "
            "Response.Write(\"<p><center><h3>Güncellenecek kaydın numarası (kimlik) bir sayı olmalıdır.</h3>\") : "
            "Response.End");
}

TEST(AspListingPage, NamesAndValuesOfTheTableAreWrittenAsText) {
  const auto lines = Lines(kOku, AspParams{});
  // Builds the expected escaping. The ampersand must be replaced first: done last, it would turn
  // the "&lt;" made from "<" into "&amp;lt;". Joining an empty string turns a Null field into
  // text, since Replace fails on Null.
  auto shown = [](const std::string& expr) {
    return "Replace(Replace(Replace(" + expr + " & \"\",\"&\",\"&amp;\"),\"<\",\"&lt;\"),\">\",\"&gt;\")";
  };
  EXPECT_EQ(lines[20], "       Response.Write(" + shown("x.name") + ")");
  // The line break is added outside the Replace calls, so it stays markup while the value is shown
  // as text.
  EXPECT_EQ(lines[22], "       Response.Write(" + shown("x.value") + " & \"<br />\")");
  // Every other write is of the page's own text.
  for (const auto& l : lines) {
    // Passes over lines that write nothing from the record; what is left must start with the three
    // nested replacements.
    if (l.find("Response.Write(") == std::string::npos || l.find("x.") == std::string::npos) continue;
    EXPECT_NE(l.find("Replace(Replace(Replace(x."), std::string::npos) << l;
  }
}

TEST(AspSurveyInsertPage, CommentAndShiftedTimestamp) {
  const auto lines = Lines(kEkleAnket, AspParams{});
  // Format 4 of FormatDateTime is hours and minutes, so with seven hours added a server time of
  // 10:15 is stored as 17:15.
  EXPECT_EQ(lines[7],
            "zaman=\"KAYIT ZAMANI:\" &  Day( Date) &  \"/\"  &  Month(Date)  & \"/\" & Year(Date) & "
            "\" Saat: \"  & FormatDateTime(DateAdd(\"h\", 7, Time),4)");
  // An INSERT pairs columns and values by position, so yorum must stand between the last field and
  // zaman here and in the value lines below.
  EXPECT_NE(lines[10].find(",adres15,yorum,zaman)\""), std::string::npos);
  const auto posted = PostedLines(lines);
  // Fifteen fields and the comment.
  ASSERT_EQ(posted.size(), 16u);
  EXPECT_NE(posted.back().find("Request.Form(\"yorum\")"), std::string::npos);
  EXPECT_EQ(lines[28], "sql=sql & \"'\" & zaman & \" ')\"");
}

TEST(AspListingPage, PasswordComesFromTheSettingAndIsQuotedForTheScript) {
  AspParams p;
  p.readPassword = "42";
  // line() counts from 1, while the vectors returned by lines() are indexed from 0.
  EXPECT_EQ(oku(p)->line(1), "<% if Request.Form(\"T1\")<>\"42\" then %>");
  p.readPassword = "a\"b$$$%>c";
  // Two rules meet here. A quote inside a VBScript literal is written twice, and "%>" ends the
  // script block even inside a literal, so it is split into "%" and ">" and joined again when the
  // page runs. The dollar signs pass through unchanged.
  EXPECT_EQ(oku(p)->line(1), "<% if Request.Form(\"T1\")<>\"a\"\"b$$$%\" & \">c\" then %>");
  p.readPassword = "a\r\nb";  // a literal cannot span lines
  // CR and LF are replaced one at a time, which leaves an empty literal between vbCr and vbLf.
  EXPECT_EQ(oku(p)->line(1), "<% if Request.Form(\"T1\")<>\"a\" & vbCr & \"\" & vbLf & \"b\" then %>");
}

TEST(AspListingPage, DependsOnTheDatabaseNameAlone) {
  const LineList base = *oku(AspParams{});
  // Boxes that would make the strict pages fail, and another prefix, must leave this page the same
  // line for line.
  AspParams other = Range("x", "");
  other.prefix = "musteri";
  EXPECT_EQ(oku(other)->lines(), base.lines());
  other.dbFile = "kayit.mdb";
  const LineList kayit = *oku(other);
  EXPECT_EQ(kayit.line(15), "conn.Open(Server.MapPath(\".\")&\"\\kayit.mdb\")");
  EXPECT_EQ(kayit.line(17), "rs.Open \"Select * from kayit\", conn");
}

TEST(AspHomePage, FormAndDefaultAreTheSamePage) {
  // The last range has no fields, so the two pages must agree on that edge as well.
  for (const AspParams& p : {AspParams{}, Range("3", "7"), Range("3", "1")}) {
    EXPECT_EQ(Lines(kForm, p), Lines(kDefault, p));
  }
  const auto lines = Lines(kDefault, AspParams{});
  EXPECT_EQ(lines[20], "if (adres.adres1.value==\"\") {adres.adres1.focus();return false;}");
  // Index 56 follows from the range. With no fields the table closes at index 27; fifteen checks
  // higher up push the rows down to 42, and the fifteenth row is then 56.
  EXPECT_EQ(lines[56],
            "<tr><td width=\"368\" style=\"padding-left: 1px; padding-right: 1px\" align=\"right\">adres15"
            "</td><td style=\"padding-left: 1px; padding-right: 1px\"><input type=\"text\" name=\"adres15\" "
            "size=\"49\"></td></tr>");
  // No fields: the script and the form frame are still whole.
  const auto empty = Lines(kDefault, Range("3", "1"));
  EXPECT_EQ(empty[19].substr(0, 8), "//<input");
  EXPECT_EQ(empty[20], "return true;");
  EXPECT_EQ(empty[27], "</table>");
}

TEST(AspRecordPages, DeleteFollowsTheDatabaseUpdateAlwaysUsesBasvuru) {
  AspParams p;
  p.dbFile = "kayit.mdb";
  // Needs a successful result, as the dereference takes the page out of it directly.
  const LineList d = *del(p);
  EXPECT_EQ(d.line(10), "conn.Open(Server.MapPath(\".\")& \"\\kayit.mdb\")");
  EXPECT_EQ(d.line(11), "sql=\"DELETE FROM kayit\"");
  EXPECT_EQ(d.line(12), "sql=sql & \" WHERE   ((kimlik)=\" & silno & \")\"");
  const auto u = Lines(kUpdate, p);
  // The database typed in p is kayit.mdb, yet this page keeps its own fixed database and table.
  EXPECT_EQ(u[7], "conn.Open(Server.MapPath(\".\")&\"\\basvuru.mdb\")");
  EXPECT_EQ(u[11], "sql=\"UPDATE basvuru SET \"");
}

TEST(AspRecordPages, DeleteUsesTheKeyOnlyWhenItIsAllDigits) {
  // Line 7 sets silno; every later use of the posted key goes through it.
  const LineList d = *del(AspParams{});
  const std::string& check = d.line(7);
  EXPECT_EQ(check.substr(0, 3), "<% ");
  EXPECT_NE(check.find("silno=CStr(Request.Form(\"sil\"))"), std::string::npos);
  EXPECT_NE(check.find("Pattern=\"[^0-9]\""), std::string::npos);
  // The pattern finds one character that is not a digit. "12" has none and is kept; "12a" has one,
  // so silno is emptied just as when nothing was posted.
  EXPECT_NE(check.find("If silno=\"\" Or rakamsiz.Test(silno) Then silno=\"\""), std::string::npos);
  // Runs to count() inclusive because line() counts from 1. A later line that read the posted key
  // again would bypass the check.
  for (std::size_t k = 8; k <= d.count(); ++k) {
    EXPECT_EQ(d.line(k).find("Request"), std::string::npos) << d.line(k);
  }
}

TEST(AspRecordPages, UpdateLastAssignmentHasNoComma) {
  auto same = Lines(kUpdate, Range("15", "15"));
  // With one field the first assignment is also the last. A comma here would stand right before
  // WHERE and break the statement.
  EXPECT_EQ(same[12], "sql=sql & \"adres15='\" & Replace(Request.Form(\"adres15\"),\"'\",\"''\") & \" '\"");
  EXPECT_EQ(same[13], "sql=sql & \" WHERE kimlik=\" & no");
  auto reversed = Lines(kUpdate, Range("5", "2"));
  // For a reversed range the closing assignment is still written, and it uses the last box, 2,
  // where ekle.asp uses the first.
  EXPECT_EQ(reversed[12], "sql=sql & \"adres2='\" & Replace(Request.Form(\"adres2\"),\"'\",\"''\") & \" '\"");
  auto two = Lines(kUpdate, Range("1", "2"));
  // The first of two fields does end in a comma, inside the script's string after the closing
  // apostrophe.
  EXPECT_EQ(two[12], "sql=sql & \"adres1='\" & Replace(Request.Form(\"adres1\"),\"'\",\"''\") & \" ',\"");
}

TEST(AspScripts, ValidationAlwaysAddressesBasvuru) {
  AspParams p = Range("x", "2");
  p.prefix = "musteri";
  const auto lines = Lines(kKontrol, p);
  // "x" reads as 0, so there are three checks, for fields 0, 1 and 2, at indexes 3 to 5, with five
  // fixed lines around them.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "if (basvuru.musteri0.value==\"\") {alert(\"HATA VAR!\");basvuru.musteri0.focus();return false;}");
  EXPECT_EQ(lines[5].substr(0, 25), "if (basvuru.musteri2.valu");
  // The form page reads the same first box strictly, so "x" fails there while this script is
  // produced.
  EXPECT_FALSE(GenerateAspPage(kForm, p).ok());
}

TEST(AspScripts, SurveyChecksEachQuestion) {
  const auto one = Lines(kAnket, Range("1", "1"));
  // Each question has five radio buttons under one name, which the script sees as an array 0..4.
  // Adding the checked flags gives 0 when none is chosen, and the negation then raises the alert.
  EXPECT_EQ(one[19],
            "if (!(adres.adres1[0].checked+adres.adres1[1].checked+adres.adres1[2].checked+"
            "adres.adres1[3].checked+adres.adres1[4].checked)) {alert  (\"Soru 1 işaretlenmedi!\");return false;}");
  EXPECT_EQ(one[85], "<TD align=middle height=1><INPUT type=\"radio\" value=\"1\"name=\"adres1\"><BR></TD>");
  const auto none = Lines(kAnket, Range("2", "1"));
  EXPECT_EQ(none[18], "function kontrol(){");
  // Without questions the function goes straight to its return, so the script remains complete.
  EXPECT_EQ(none[19], "return true;");
}

TEST(AspCreateTable, ColumnsForTheFieldRange) {
  // The columns yorum and zaman follow the fields whatever the range, since the survey insert page
  // writes both.
  EXPECT_EQ(CreateTableSql(AspParams{}),
            "CREATE TABLE adres(kimlik COUNTER  NOT NULL PRIMARY KEY,adres1 VARCHAR(50),adres2 VARCHAR(50),"
            "adres3 VARCHAR(50),adres4 VARCHAR(50),adres5 VARCHAR(50),adres6 VARCHAR(50),adres7 VARCHAR(50),"
            "adres8 VARCHAR(50),adres9 VARCHAR(50),adres10 VARCHAR(50),adres11 VARCHAR(50),adres12 VARCHAR(50),"
            "adres13 VARCHAR(50),adres14 VARCHAR(50),adres15 VARCHAR(50),yorum VARCHAR(50),zaman VARCHAR(50))");
  AspParams p = Range("5", "2");
  // The columns stay VARCHAR(50) with the width set to 80.
  p.width = "80";  // Text6 plays no part
  EXPECT_EQ(CreateTableSql(p),
            "CREATE TABLE adres(kimlik COUNTER  NOT NULL PRIMARY KEY,yorum VARCHAR(50),zaman VARCHAR(50))");
}

// The golden pages are the exact bytes the program prints and saves for the
// window's defaults (Windows-1254, CR LF).
TEST(AspGolden, DefaultsMatchTheReviewedPages) {
  for (int page = 0; page < static_cast<int>(AspPageNames().size()); ++page) {
    const std::string& name = AspPageNames()[page];
    // Opened in binary so that line ends are compared as stored, with no translation on any
    // platform.
    std::ifstream in(test::SourceDir() / "tests/gen/asp/golden" / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::ostringstream golden;
    golden << in.rdbuf();
    const AspPageResult r = GenerateAspPage(page, AspParams{});
    ASSERT_TRUE(r.ok()) << name;
    // The generated text is encoded before the comparison, so a letter that Windows-1254 stores
    // differently from UTF-8, such as ş, is checked by its byte.
    EXPECT_EQ(cp1254::Encode(COL_TEXTBOX(*r)), golden.str()) << name;
  }
}

}  // namespace
}  // namespace tezgah::asp

namespace tezgah::asp {
namespace {

// Every name="..." of an input field (the submit button aside), or every
// Request.Form("...") of a page, in order of first appearance.
std::vector<std::string> Quoted(const std::vector<std::string>& lines, const std::string& before) {
  std::vector<std::string> names;
  for (const auto& l : lines) {
    // Both spellings are needed: the home page writes its inputs in lower case and the survey its
    // radio buttons in upper case.
    const bool field = l.find("<input") != std::string::npos || l.find("<INPUT") != std::string::npos ||
                       l.find("<textarea") != std::string::npos;
    if (before == "name=\"" && !field) continue;  // the form's own name
    // Resumes one character after each match, so several names on one line are all found.
    for (std::size_t p = l.find(before); p != std::string::npos; p = l.find(before, p + 1)) {
      const std::size_t start = p + before.size();
      const std::string name = l.substr(start, l.find('"', start) - start);
      // The five radio buttons of a question share a name, which is listed once at its first
      // appearance.
      if (name != "B1" && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

// The column list of "INSERT INTO t(a,b)" or of the CREATE TABLE statement.
std::vector<std::string> Columns(const std::string& text, bool create) {
  std::vector<std::string> cols;
  std::string list = text.substr(text.find('(') + 1);
  // Drops the parenthesis that closes the list. For CREATE TABLE it also drops the one before it,
  // which belongs to the last VARCHAR(50).
  list = list.substr(0, list.rfind(')') - (create ? 1 : 0));
  std::size_t p = 0;
  // The test includes the end so that an empty list gives one empty name. After the last column p
  // is one past the end, which stops the loop.
  while (p <= list.size()) {
    std::size_t comma = list.find(',', p);
    if (comma == std::string::npos) comma = list.size();
    std::string col = list.substr(p, comma - p);
    // Cuts a column definition down to its name: "adres1 VARCHAR(50)" gives adres1. Names in an
    // INSERT have no blank and are kept whole.
    cols.push_back(col.substr(0, col.find(' ')));
    p = comma + 1;
  }
  return cols;
}

// The form pages in Chromium: the checks stop an empty form, and a filled
// one posts the names the insert page reads, for a Turkish prefix too.
TEST(AspPageSet, ChromiumSendsTheFormPagesToTheirInsertPages) {
  TEZGAH_NEED(test::ProgramMissing("node"));
  TEZGAH_NEED(test::ProgramMissing("chromium"));
  // The argument is the text of what is missing, and empty when the module is there.
  TEZGAH_NEED(fs::exists(test::SourceDir() / "tests/node/node_modules/playwright-core") ? ""
                                                                                         : "playwright-core (npm ci)");
  const fs::path dir = test::FreshTempDir("asp-chromium");
  // Three values for fields 1 to 3, as JSON. They mix markup, an apostrophe, an ampersand, Turkish
  // capitals and a quote, which must all arrive unchanged.
  const std::string values = R"(["<b>O'NE</b>","İZMİR & ŞİŞLİ","a\"b"])";
  for (const char* prefix : {"adres", "şirket_Ğ"}) {
    AspParams p = Range("1", "3");
    p.prefix = prefix;
    for (int page : {kDefault, kAnket}) {
      SCOPED_TRACE(AspPageNames()[page] + " " + prefix);
      const fs::path file = dir / AspPageNames()[page];
      ASSERT_TRUE(WriteTextFile(file, COL_TEXTBOX(*GenerateAspPage(page, p))).ok);
      const auto run = test::RunCommand("node " + test::ShellQuote((test::SourceDir() / "tests/node/asp_entry_form.mjs").string()) +
                                        " " + test::ShellQuote(file.string()) + " " + test::ShellQuote(values));
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string& out = run.out;
      // The empty form must be stopped by the page's own check, with no script error that could
      // have stopped it instead.
      EXPECT_NE(out.find(R"("errors":[],"stopped":true)"), std::string::npos) << out;
      const bool survey = page == kAnket;
      const std::string p1 = std::string(prefix) + "1", p2 = std::string(prefix) + "2", p3 = std::string(prefix) + "3";
      // The two pages report an empty form differently: the survey shows an alert for question 1,
      // the home page moves the focus to the first field in silence.
      EXPECT_NE(out.find(survey ? R"("alerts":["Soru 1 işaretlenmedi!"])" : R"("alerts":[])"), std::string::npos) << out;
      if (!survey) EXPECT_NE(out.find("\"focused\":\"" + p1 + "\""), std::string::npos) << out;
      EXPECT_NE(out.find(std::string("\"url\":\"http://pages.invalid/") + (survey ? "ekle_anket.asp" : "ekle.asp") +
                         "\",\"method\":\"POST\""),
                std::string::npos)
          << out;
      // Expected posts, button included. The survey sends the chosen radio value, 3, for each
      // question and the first sample text as the comment; the home page sends the three texts in
      // field order.
      const std::string fields =
          survey ? "[[\"" + p1 + "\",\"3\"],[\"" + p2 + "\",\"3\"],[\"" + p3 + R"(","3"],["yorum","<b>O'NE</b>"],["B1","KAYDET"]])"
                 : "[[\"" + p1 + R"(","<b>O'NE</b>"],[")" + p2 + R"(","İZMİR & ŞİŞLİ"],[")" + p3 +
                       R"(","a\"b"],["B1","KAYDET"]])";
      EXPECT_NE(out.find("\"fields\":" + fields), std::string::npos) << out;
      // What the insert page reads is what the form sent.
      std::vector<std::string> sent = {p1, p2, p3};
      if (survey) sent.push_back("yorum");
      // The button B1 is posted too but left out of the expected names, as the insert page does
      // not read it.
      EXPECT_EQ(Quoted(Lines(survey ? kEkleAnket : kEkle, p), "Request.Form(\""), sent);
    }
  }
}

TEST(AspPageSet, FormsPostWhatTheInsertPagesReadAndTheTableHolds) {
  // The ranges cover the defaults, a start above 1 and a single field with a two-digit number.
  for (const AspParams& p : {AspParams{}, Range("3", "7"), Range("10", "10")}) {
    const auto ekle = Lines(kEkle, p);
    // Compares order as well as names, so a field moved on one page alone fails here.
    EXPECT_EQ(Quoted(Lines(kDefault, p), "name=\""), Quoted(ekle, "Request.Form(\""));

    const auto anket = Lines(kEkleAnket, p);
    auto surveyNames = Quoted(Lines(kAnket, p), "name=\"");
    EXPECT_EQ(surveyNames, Quoted(anket, "Request.Form(\""));
    EXPECT_EQ(surveyNames.back(), "yorum");

    // What the insert pages name exists in the table save-all creates.
    const auto table = Columns(CreateTableSql(p), true);
    // Index 10 is the INSERT line on both insert pages.
    for (const auto& line : {ekle[10], anket[10]}) {
      for (const auto& col : Columns(line, false)) {
        EXPECT_NE(std::find(table.begin(), table.end(), col), table.end()) << col << " in " << line;
      }
    }
    // The first table column, kimlik, is skipped because the database numbers it itself. The rest
    // must match the survey's columns in the same order.
    EXPECT_EQ(Columns(anket[10], false), std::vector<std::string>(table.begin() + 1, table.end()));
  }
}

}  // namespace
}  // namespace tezgah::asp
