/*
 * Checks what ParseStatement makes of CREATE TABLE, INSERT and DROP TABLE text, and what it says
 * when it refuses. The result lands in a Statement, a variant that holds one kind of parsed
 * statement at a time. Create and InsertOf parse into a new Statement and hand back the wanted
 * kind, while the reuse test parses into one Statement again and again to show that nothing is
 * left over. The last test covers the name comparison that ignores case.
 */
#include <gtest/gtest.h>

#include "engine/jet/names.h"
#include "engine/jetsql/parser.h"

namespace tezgah::jetsql {
namespace {

using jet::ColumnType;

// Parses sql and returns its table. A parse error is recorded as a failure but does not stop the
// caller, which then gets an empty spec; a statement of another kind also gives an empty spec,
// with no failure recorded here. The size checks in the callers are what notice that.
jet::TableSpec Create(std::string_view sql) {
  Statement st;
  const Status s = ParseStatement(sql, st);
  EXPECT_TRUE(s.ok) << sql << "\n" << s.message;
  if (!s.ok || !std::holds_alternative<CreateTable>(st)) return {};
  return std::get<CreateTable>(st).table;
}

// The INSERT counterpart of Create, with the same empty result on a parse error or on a statement
// of another kind.
Insert InsertOf(std::string_view sql) {
  Statement st;
  const Status s = ParseStatement(sql, st);
  EXPECT_TRUE(s.ok) << sql << "\n" << s.message;
  if (!s.ok || !std::holds_alternative<Insert>(st)) return {};
  return std::get<Insert>(st);
}

TEST(JetSqlParser, TheProgramsOwnStatementsWithTheirBlanks) {
  // The odd blanks are part of the test: two before TEXT and one between the closing bracket and
  // the comma.
  const auto fabrika = Create(
      "CREATE TABLE ELEMANLAR(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS "
      "CURRENCY,GIRIS DATE)");
  EXPECT_EQ(fabrika.name, "ELEMANLAR");
  ASSERT_EQ(fabrika.columns.size(), 6u);
  EXPECT_EQ(fabrika.columns[0].name, "ADSOYAD");
  EXPECT_EQ(fabrika.columns[0].type, ColumnType::Text);
  EXPECT_EQ(fabrika.columns[0].size, 50);
  EXPECT_EQ(fabrika.columns[2].size, 9);
  EXPECT_EQ(fabrika.columns[3].type, ColumnType::Integer);
  EXPECT_EQ(fabrika.columns[4].type, ColumnType::Currency);
  EXPECT_EQ(fabrika.columns[5].type, ColumnType::DateTime);
  EXPECT_TRUE(fabrika.indexes.empty());

  const auto adres = Create(
      "CREATE TABLE adres(kimlik COUNTER  NOT NULL PRIMARY KEY,adres1 VARCHAR(50),adres2 "
      "VARCHAR(50))");
  ASSERT_EQ(adres.columns.size(), 3u);
  // COUNTER is no type of its own: it gives a Long column with autoNumber set.
  EXPECT_TRUE(adres.columns[0].autoNumber);
  EXPECT_TRUE(adres.columns[0].notNull);
  EXPECT_EQ(adres.columns[0].type, ColumnType::Long);
  ASSERT_EQ(adres.indexes.size(), 1u);
  // A key declared on the column without a CONSTRAINT name gets the name PrimaryKey.
  EXPECT_EQ(adres.indexes[0].name, "PrimaryKey");
  EXPECT_TRUE(adres.indexes[0].primaryKey);
  EXPECT_TRUE(adres.indexes[0].unique);
  EXPECT_EQ(adres.indexes[0].columns, std::vector<std::string>{"kimlik"});

  // Here NOT follows the closing bracket with no blank, so the bracket alone has to end the size.
  // The semicolon at the end is accepted too.
  const auto glued = Create("CREATE TABLE T(ADSOYAD TEXT(50)NOT NULL PRIMARY KEY,SEHIR TEXT(50));");
  ASSERT_EQ(glued.indexes.size(), 1u);
  EXPECT_EQ(glued.indexes[0].columns, std::vector<std::string>{"ADSOYAD"});
}

// Each type word is put into a one-column table and parsed. Some words are in lower or mixed case,
// since the type words are matched without regard to case.
TEST(JetSqlParser, EveryColumnTypeWord) {
  struct Case {
    const char* type;
    ColumnType expected;
    // The expected size, where 0 means that the size is not checked for this word. TEXT without a
    // length is expected to give 255.
    int size;
  } cases[] = {
      {"TEXT(5)", ColumnType::Text, 5},       {"text", ColumnType::Text, 255},
      {"VARCHAR(255)", ColumnType::Text, 255}, {"char(1)", ColumnType::Text, 1},
      {"MEMO", ColumnType::Memo, 0},          {"LongText", ColumnType::Memo, 0},
      {"BYTE", ColumnType::Byte, 0},          {"SHORT", ColumnType::Integer, 0},
      {"SMALLINT", ColumnType::Integer, 0},   {"INTEGER2", ColumnType::Integer, 0},
      {"LONG", ColumnType::Long, 0},          {"INTEGER", ColumnType::Long, 0},
      {"INT", ColumnType::Long, 0},           {"COUNTER", ColumnType::Long, 0},
      {"AUTOINCREMENT", ColumnType::Long, 0}, {"SINGLE", ColumnType::Single, 0},
      {"REAL", ColumnType::Single, 0},        {"DOUBLE", ColumnType::Double, 0},
      {"FLOAT", ColumnType::Double, 0},       {"CURRENCY", ColumnType::Currency, 0},
      {"MONEY", ColumnType::Currency, 0},     {"DATE", ColumnType::DateTime, 0},
      {"DATETIME", ColumnType::DateTime, 0},  {"TIME", ColumnType::DateTime, 0},
      {"YESNO", ColumnType::Boolean, 0},      {"BIT", ColumnType::Boolean, 0},
      {"LOGICAL", ColumnType::Boolean, 0},    {"BINARY(16)", ColumnType::Binary, 16},
      {"LONGBINARY", ColumnType::OLE, 0},     {"OLEOBJECT", ColumnType::OLE, 0},
      {"GUID", ColumnType::Guid, 0},          {"DECIMAL(10,2)", ColumnType::Numeric, 0},
      {"NUMERIC", ColumnType::Numeric, 0},    {"BIGINT", ColumnType::BigInt, 0},
      {"datetime2", ColumnType::DateTimeExtended, 0},
  };
  for (const auto& c : cases) {
    const auto t = Create(std::string("CREATE TABLE T (F ") + c.type + ")");
    ASSERT_EQ(t.columns.size(), 1u) << c.type;
    EXPECT_EQ(t.columns[0].type, c.expected) << c.type;
    if (c.size) {
      EXPECT_EQ(t.columns[0].size, c.size) << c.type;
    }
  }
  // The loop above checks only the type of these two. DECIMAL(10,2) must give precision 10 and
  // scale 2, and NUMERIC without arguments falls back to 18 and 0.
  const auto dec = Create("CREATE TABLE T (A DECIMAL(10,2), B NUMERIC)");
  EXPECT_EQ(dec.columns[0].precision, 10);
  EXPECT_EQ(dec.columns[0].scale, 2);
  EXPECT_EQ(dec.columns[1].precision, 18);
  EXPECT_EQ(dec.columns[1].scale, 0);
}

TEST(JetSqlParser, ConstraintsAndBracketedNames) {
  const auto t = Create(
      "create table [Müşteri Listesi] ([No] LONG NOT NULL, [Ad Soyad] TEXT(50) NULL UNIQUE, "
      "Kod TEXT(10) CONSTRAINT KodDizini UNIQUE, Şehir TEXT(20), "
      "CONSTRAINT Anahtar PRIMARY KEY ([No], Kod))");
  EXPECT_EQ(t.name, "Müşteri Listesi");
  ASSERT_EQ(t.columns.size(), 4u);
  EXPECT_EQ(t.columns[1].name, "Ad Soyad");
  // NULL written out is accepted and leaves the column nullable, just as if it were absent.
  EXPECT_FALSE(t.columns[1].notNull);
  EXPECT_EQ(t.columns[3].name, "Şehir");
  // Indexes come in the order they are written: the UNIQUE on Ad Soyad, the named one on Kod, then
  // the table constraint at the end.
  ASSERT_EQ(t.indexes.size(), 3u);
  EXPECT_EQ(t.indexes[0].name, "Ad Soyad");  // Access names a one-field index after its field
  EXPECT_TRUE(t.indexes[0].unique);
  EXPECT_FALSE(t.indexes[0].primaryKey);
  EXPECT_EQ(t.indexes[1].name, "KodDizini");
  EXPECT_EQ(t.indexes[2].name, "Anahtar");
  EXPECT_TRUE(t.indexes[2].primaryKey);
  // The key columns keep the order of the constraint's list, and the brackets around No are not
  // part of the name.
  EXPECT_EQ(t.indexes[2].columns, (std::vector<std::string>{"No", "Kod"}));

  // The same constraints without names: a key over two fields is still called PrimaryKey, and
  // UNIQUE (B) takes the name of its single field.
  const auto bare = Create("CREATE TABLE T (A SHORT, B SHORT, PRIMARY KEY (A, B), UNIQUE (B))");
  ASSERT_EQ(bare.indexes.size(), 2u);
  EXPECT_EQ(bare.indexes[0].name, "PrimaryKey");
  EXPECT_EQ(bare.indexes[1].name, "B");

  // Columns may be called Unique or Primary; only the keyword form starts a constraint.
  const auto named = Create("CREATE TABLE T (Unique TEXT(5), Primary SHORT)");
  ASSERT_EQ(named.columns.size(), 2u);
  EXPECT_EQ(named.columns[0].name, "Unique");
}

TEST(JetSqlParser, RejectsWhatJetRejects) {
  struct Case {
    const char* sql;
    // A piece of the expected message, not the whole of it, so the wording around it can change
    // without breaking the case.
    const char* inMessage;
  } cases[] = {
      {"CREATE TABLE T (A TEXTT(5))", "bilinmeyen alan türü: TEXTT"},
      {"CREATE TABLE T (A TEXT(5), a SHORT)", "aynı adla iki alan"},
      {"CREATE TABLE T (Ş TEXT(5), ş SHORT)", "aynı adla iki alan"},
      {"CREATE TABLE T (A TEXT(0))", "1 ile 255"},
      {"CREATE TABLE T (A TEXT(256))", "1 ile 255"},
      {"CREATE TABLE T (A SHORT PRIMARY KEY, B SHORT PRIMARY KEY)", "birden çok birincil anahtar"},
      {"CREATE TABLE T (A SHORT, PRIMARY KEY (B))", "B adında alan yok"},
      {"CREATE TABLE T (A SHORT DEFAULT 0)", "DEFAULT desteklenmiyor"},
      {"CREATE TABLE T (A SHORT", "bekleniyordu"},
      {"CREATE TABLE T ()", "bekleniyordu"},
      {"CREATE TABLE [T.x] (A SHORT)", "geçersiz karakter"},
      {"CREATE TABLE T (A SHORT) extra", "deyimin sonu"},
      {"CREATE INDEX I ON T (A)", "yalnız CREATE TABLE"},
      {"SELECT * FROM T", "desteklenmeyen SQL deyimi"},
      {"UPDATE T SET A=1", "desteklenmeyen SQL deyimi"},
      {"", "boş"},
      {"INSERT INTO T (A, B) VALUES ('x')", "2 alan için 1 değer"},
      {"INSERT INTO T (A) VALUES ('x)", "kapanmayan metin"},
      {"INSERT INTO T (A) VALUES (abc)", "değer bekleniyordu"},
      {"INSERT INTO T (A, a) VALUES (1, 2)", "iki kez"},
      {"INSERT INTO T SELECT * FROM U", "desteklenmiyor"},
      {"DROP INDEX I ON T", "yalnız DROP TABLE"},
  };
  // A new Statement for each case keeps an earlier parse from influencing the result. A refusal
  // alone is not enough: the message must also name the right reason, or a case could pass because
  // of some other error.
  for (const auto& c : cases) {
    Statement st;
    const Status s = ParseStatement(c.sql, st);
    EXPECT_FALSE(s.ok) << c.sql;
    EXPECT_NE(s.message.find(c.inMessage), std::string::npos) << c.sql << "\n" << s.message;
  }
}

TEST(JetSqlParser, InsertLiterals) {
  // VALUES is glued to the brackets on both sides. The quoted '20' and '1500' are text literals
  // here; the parser does not look at column types.
  const auto a = InsertOf(
      "INSERT INTO X(ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS)VALUES('A B','ADANA','212 37 08','20',"
      "'1500','22.12.2026')");
  EXPECT_EQ(a.table, "X");
  ASSERT_EQ(a.columns.size(), 6u);
  EXPECT_EQ(a.columns[5], "GIRIS");
  ASSERT_EQ(a.values.size(), 6u);
  EXPECT_EQ(a.values[0].kind, Literal::Kind::Text);
  EXPECT_EQ(a.values[0].text, "A B");
  EXPECT_EQ(a.values[5].text, "22.12.2026");

  const auto b = InsertOf(
      "insert into [Ad Liste] values ('O''Brien', \"say \"\"hi\"\"\", -12.5, +3, 1E3, NULL, "
      "#12/22/2026 10:30#, TRUE, false, '');");
  EXPECT_EQ(b.table, "Ad Liste");
  // Without a column list the columns stay empty, and the parser does not compare the number of
  // values with anything.
  EXPECT_TRUE(b.columns.empty());
  ASSERT_EQ(b.values.size(), 10u);
  // A doubled quote inside a text of the same quote stands for one quote, for single and double
  // quotes alike.
  EXPECT_EQ(b.values[0].text, "O'Brien");
  EXPECT_EQ(b.values[1].text, "say \"hi\"");
  EXPECT_EQ(b.values[2].kind, Literal::Kind::Number);
  // Numbers are kept as text: the minus stays, a leading plus is dropped (+3 gives 3) and 1E3 is
  // not expanded.
  EXPECT_EQ(b.values[2].text, "-12.5");
  EXPECT_EQ(b.values[3].text, "3");
  EXPECT_EQ(b.values[4].text, "1E3");
  EXPECT_EQ(b.values[5].kind, Literal::Kind::Null);
  EXPECT_EQ(b.values[6].kind, Literal::Kind::Date);
  // The date is what stands between the # signs, not yet converted.
  EXPECT_EQ(b.values[6].text, "12/22/2026 10:30");
  EXPECT_EQ(b.values[7].kind, Literal::Kind::Boolean);
  EXPECT_TRUE(b.values[7].boolean);
  EXPECT_FALSE(b.values[8].boolean);
  EXPECT_EQ(b.values[9].kind, Literal::Kind::Text);
  EXPECT_EQ(b.values[9].text, "");

  // Text keeps line breaks, commas, brackets and the other quote as they are.
  const auto c = InsertOf("INSERT INTO T (A) VALUES ('a,b\r\n[c] \"d\" #e#')");
  EXPECT_EQ(c.values[0].text, "a,b\r\n[c] \"d\" #e#");
}

TEST(JetSqlParser, ReusedStatementGetsNoStaleValues) {
  // One Statement serves the whole test, as it would for a script of many rows.
  Statement st;
  ASSERT_TRUE(ParseStatement("INSERT INTO T (A, B, C) VALUES ('1', '2', '3')", st).ok);
  ASSERT_TRUE(ParseStatement("INSERT INTO U VALUES ('x')", st).ok);
  // This reference points into st, so it is read before the next ParseStatement call changes what
  // st holds.
  const auto& ins = std::get<Insert>(st);
  EXPECT_EQ(ins.table, "U");
  EXPECT_TRUE(ins.columns.empty());
  ASSERT_EQ(ins.values.size(), 1u);
  EXPECT_EQ(ins.values[0].text, "x");

  // Row after row with the same head: only the values change.
  ASSERT_TRUE(ParseStatement("INSERT INTO T(A,B)VALUES('1','2')", st).ok);
  ASSERT_TRUE(ParseStatement("INSERT INTO T(A,B)VALUES('3',NULL)", st).ok);
  {
    // The second row replaced both values: '3' for '1', and NULL for '2'. The columns are still
    // listed once, not appended a second time.
    const auto& again = std::get<Insert>(st);
    EXPECT_EQ(again.table, "T");
    EXPECT_EQ(again.columns, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(again.values.size(), 2u);
    EXPECT_EQ(again.values[0].text, "3");
    EXPECT_EQ(again.values[1].kind, Literal::Kind::Null);
  }
  // The head is the same as in the row before, yet the values must still be counted against its
  // two columns.
  const Status wrong = ParseStatement("INSERT INTO T(A,B)VALUES('3')", st);
  EXPECT_FALSE(wrong.ok);
  EXPECT_NE(wrong.message.find("2 alan için 1 değer"), std::string::npos) << wrong.message;
  // Positions count from 1 over the whole statement, also when its head repeats: the head up to
  // VALUES takes 24 characters, the bracket is the 25th, '3' takes 26 to 28, the comma is the 29th
  // and x the 30th.
  const Status broken = ParseStatement("INSERT INTO T(A,B)VALUES('3',x)", st);
  EXPECT_NE(broken.message.find("30. karakter"), std::string::npos) << broken.message;
  // Two failed parses in a row must leave st fit for the next good one.
  ASSERT_TRUE(ParseStatement("INSERT INTO T(A,B)VALUES('5','6')", st).ok);
  ASSERT_TRUE(ParseStatement("INSERT INTO T(B)VALUES('7')", st).ok);  // another head
  EXPECT_EQ(std::get<Insert>(st).columns, std::vector<std::string>{"B"});

  // Going from INSERT to DROP TABLE changes the kind held in st, so std::get<DropTable> would
  // throw if the old one had stayed.
  ASSERT_TRUE(ParseStatement("DROP TABLE [Eski Tablo];", st).ok);
  EXPECT_EQ(std::get<DropTable>(st).table, "Eski Tablo");
}

TEST(JetNames, CompareWithoutCase) {
  using jet::SameName;
  EXPECT_TRUE(SameName("adsoyad", "ADSOYAD"));
  EXPECT_TRUE(SameName("Şehir", "şEHİR") == false);  // İ is not I
  EXPECT_TRUE(SameName("Şehir", "şEHiR"));
  EXPECT_TRUE(SameName("ÇÖĞÜ", "çöğü"));
  // A name that is merely the beginning of the other does not match.
  EXPECT_FALSE(SameName("AD", "ADI"));
  EXPECT_TRUE(SameName("MüŞteri_no", "MÜşTERI_NO"));
  EXPECT_FALSE(SameName("Müşteri", "Müşterü"));
  // In UTF-8 ç takes two bytes and b one, so names with equally many letters can differ in byte
  // length.
  EXPECT_FALSE(SameName("aç", "ab"));
}

}  // namespace
}  // namespace tezgah::jetsql
