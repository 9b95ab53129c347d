// Databases written through Jet SQL by our engine, in the Access 2000-2003
// (Jet 4), the Access 97 (Jet 3) and the Access 2007, 2010 and 2016 (.accdb)
// formats, read back by the two
// independent readers (mdbtools and mdb-reader): both must see exactly what
// was written, tables, column types and sizes, keys and every value.
#include <gtest/gtest.h>

#include <map>

#include "engine/access_engine.h"
#include "engine/locale_format.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using test::MdbDump;
using test::MdbRow;
using test::MdbTable;

// The program's locale pinned for the test, whatever the machine's.
class PinnedLocale {
 public:
  // The member initializer reads the old locale before the body replaces it; in the other order
  // the destructor would put back the pinned one.
  explicit PinnedLocale(const Locale& l) : saved_(ProgramLocale()) { SetProgramLocale(l); }
  ~PinnedLocale() { SetProgramLocale(saved_); }

 private:
  Locale saved_;
};

// The file formats each test runs in. Jet4 is the fallback: code that tests for neither Jet3 nor
// IsAce treats a kind as Jet4, so a new kind has to be added to IsAce, to the options in Written
// and to the suite's name switch.
enum class Kind { Jet4, Jet3, Ace2007, Ace2010, Ace2016 };

bool IsAce(Kind kind) { return kind == Kind::Ace2007 || kind == Kind::Ace2010 || kind == Kind::Ace2016; }

// A file of the kind under the name its format calls for.
std::string FileName(const std::string& stem, Kind kind) { return stem + (IsAce(kind) ? ".accdb" : ".mdb"); }

// A new database that is open for as long as the object lives. Tests keep it in an inner block, so
// that the destructor has closed the file before the outside readers open it.
class Written {
 public:
  // The caller's options are adjusted to the kind: Jet3 and the Ace kinds lose Version40 and get
  // their own version flag, while Jet4 passes the options on as given. With dbopt::Encrypt alone,
  // Jet3 ends up with Encrypt and Version30, and Jet4 with Encrypt and no version flag.
  Written(const fs::path& file, Kind kind, int options = dbopt::Version40) : file_(file) {
    AccessEngine engine(kind == Kind::Jet3 ? EngineClass35 : EngineClass36);
    if (kind == Kind::Jet3) options = (options & ~dbopt::Version40) | dbopt::Version30;
    if (IsAce(kind)) {
      options &= ~dbopt::Version40;
      options |= kind == Kind::Ace2007 ? dbopt::Version120 : kind == Kind::Ace2010 ? dbopt::Version140 : dbopt::Version160;
    }
    const Status created = engine.CreateDatabase(file, GeneralLocale, options);
    EXPECT_TRUE(created.ok) << created.message;
    Status opened;
    db_ = tezgah::test::OrNull(engine.OpenDatabase(file), &opened);
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed open
    // is only recorded here and db_ stays null; Run checks for that.
    EXPECT_TRUE(db_) << opened.message;
  }
  ~Written() { Close(); }
  // For statements that must succeed. ASSERT leaves only this function, so the test goes on with
  // its next statement after a failure. The message is cut to 300 bytes because some statements
  // carry memos of thousands.
  void Run(const std::string& sql) {
    ASSERT_TRUE(db_);
    const Status s = db_->Execute(sql);
    ASSERT_TRUE(s.ok) << sql.substr(0, 300) << "\n" << s.message;
  }
  // For statements the engine should refuse: the status goes back to the test, and nothing is
  // recorded as a failure here.
  Status Try(const std::string& sql) { return db_->Execute(sql); }
  // May be called more than once: reset() empties db_, so a second call, such as the destructor's,
  // does nothing. A close that reports an error fails the test.
  void Close() {
    if (db_) {
      EXPECT_TRUE(db_->Close().ok);
    }
    db_.reset();
  }

 private:
  fs::path file_;
  std::unique_ptr<Database> db_;
};

// Makes a Jet SQL text literal by doubling each apostrophe: a'b becomes 'a''b'. Everything else,
// line ends and backslashes included, goes through unchanged. Working byte by byte is sound for
// UTF-8, where no byte of a longer character equals an apostrophe.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Both readers' view of the file, after checking that they read it at all.
std::vector<MdbDump> BothReaders(const fs::path& file) {
  // The order matters: the key test takes element 0 as the mdbtools view. A dump with an error is
  // still returned, so the caller's checks run on it too.
  std::vector<MdbDump> dumps{test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)};
  for (const auto& d : dumps) EXPECT_TRUE(d.ok()) << d.reader << ": " << d.error;
  return dumps;
}

// The type is the name the readers report, not the SQL one: SHORT is "integer" and SINGLE is
// "float". A size left at 0 still has to match when the reader reports a size of 0 or more.
struct ExpectedColumn {
  std::string name, type;
  int size = 0;
};

// Compares columns and rows by position, so the expected rows must be in the order the reader
// returns them, which these tests take to be the order of insertion. A wrong column or row count
// ends the comparison early, since the indexes below rely on equal counts.
void ExpectTable(const MdbDump& dump, const std::string& name, const std::vector<ExpectedColumn>& columns,
                 const std::vector<MdbRow>& rows) {
  const MdbTable* t = dump.Table(name);
  ASSERT_NE(t, nullptr) << dump.reader << " sees no table " << name;
  ASSERT_EQ(t->columns.size(), columns.size()) << dump.reader;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(t->columns[i].name, columns[i].name) << dump.reader;
    EXPECT_EQ(t->columns[i].type, columns[i].type) << dump.reader << " " << columns[i].name;
    // A negative size means the reader gave none for this column, so there is nothing to compare.
    if (t->columns[i].size >= 0) {
      EXPECT_EQ(t->columns[i].size, columns[i].size) << dump.reader << " " << columns[i].name;
    }
  }
  ASSERT_EQ(t->rows.size(), rows.size()) << dump.reader << " " << name;
  int shown = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < columns.size() && c < t->rows[r].size(); ++c) {
      // The counter moves only on a mismatch, because && evaluates SameValue first. At most ten
      // differences are printed per call, which keeps a broken table of ten thousand rows
      // readable.
      if (!dump.SameValue(rows[r][c], t->rows[r][c]) && shown++ < 10) {
        ADD_FAILURE() << dump.reader << " " << name << " row " << r << " " << columns[c].name << ": read "
                      << t->rows[r][c].value_or("<Null>") << ", written " << rows[r][c].value_or("<Null>");
      }
    }
  }
}

class MdbReadback : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { TEZGAH_REQUIRE_MDB_READERS(); }
  // As a member it holds for the whole test, SetUp included. The quoted numbers and dates in the
  // statements depend on it: '1,5' is one and a half and '05.01.2026' is the fifth of January.
  PinnedLocale locale_{Locale::Turkish()};
  // For a parameterized test gtest's name includes the suffix from the suite's name function, as
  // in DroppedTable/Access97, so each kind asks for a directory under its own name.
  fs::path dir_ = test::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_P(MdbReadback, EveryColumnType) {
  const fs::path file = dir_ / FileName("turler", GetParam());
  // Access 97 has every type but DECIMAL, which it refuses.
  const bool decimal = GetParam() != Kind::Jet3;
  {
    Written db(file, GetParam());
    if (!decimal) {
      EXPECT_FALSE(db.Try("CREATE TABLE Ondalikli (Ondalik DECIMAL(10,2))").ok);
    }
    db.Run(std::string("CREATE TABLE Turler (Kimlik COUNTER NOT NULL PRIMARY KEY, Metin TEXT(20), Notlar MEMO, "
                       "Bayt BYTE, Kisa SHORT, Uzun LONG, Tek SINGLE, Cift DOUBLE, Para CURRENCY, Tarih DATETIME, "
                       "EvetHayir YESNO, Ikili BINARY(8), Nesne LONGBINARY, Guid GUID") +
           (decimal ? ", Ondalik DECIMAL(10,2))" : ")"));
    // Bayt, Kisa and Uzun get limits of their ranges. In Para the dots group thousands and the
    // comma starts the decimals, so the readers should see 1234567.8901.
    db.Run(std::string("INSERT INTO Turler (Metin, Notlar, Bayt, Kisa, Uzun, Tek, Cift, Para, Tarih, EvetHayir, Ikili, "
                       "Nesne, Guid") +
           (decimal ? ", Ondalik" : "") +
           ") VALUES ('Çağrı Öztürk', 'satır 1\r\nsatır 2', '255', '-32768', "
           "'2147483647', '1,5', '3,14159265358979', '1.234.567,8901', '22.12.2026 14:30:05', 'True', "
           "'ĞŞ', 'ÇĞ', '{00112233-4455-6677-8899-AABBCCDDEEFF}'" +
           (decimal ? ", '-12345678,91')" : ")"));
    // An empty text is not a Null: Metin must come back as "" here and as Null in the next row.
    db.Run("INSERT INTO Turler (Metin, Kisa, Para, Tarih, EvetHayir) VALUES ('', '0', '0', '01.01.1900', '0')");
    db.Run("INSERT INTO Turler (Metin) VALUES (NULL)");
  }
  std::vector<ExpectedColumn> columns = {
      {"Kimlik", "long"},    {"Metin", "text", 20}, {"Notlar", "memo"},     {"Bayt", "byte"},
      {"Kisa", "integer"},   {"Uzun", "long"},      {"Tek", "float"},       {"Cift", "double"},
      {"Para", "currency"},  {"Tarih", "datetime"}, {"EvetHayir", "boolean"}, {"Ikili", "binary", 8},
      {"Nesne", "ole"},      {"Guid", "repid"},     {"Ondalik", "numeric"},
  };
  const std::nullopt_t N = std::nullopt;
  // Text put into a binary column is stored as UTF-16, low byte first: Ğ is U+011E and Ş is
  // U+015E, which gives 1E015E01. Kimlik is never written; the counter supplies 1, 2 and 3.
  // EvetHayir reads as 0 in the third row, though no value was given, while the other unset
  // columns are Null.
  std::vector<MdbRow> rows = {
      {"1", "Çağrı Öztürk", "satır 1\r\nsatır 2", "255", "-32768", "2147483647", "1.5", "3.14159265358979",
       "1234567.8901", "2026-12-22 14:30:05", "1", "1E015E01", "C7001E01",
       "{00112233-4455-6677-8899-AABBCCDDEEFF}", "-12345678.91"},
      {"2", "", N, N, "0", N, N, N, "0", "1900-01-01 00:00:00", "0", N, N, N, N},
      {"3", N, N, N, N, N, N, N, N, N, "0", N, N, N, N},
  };
  if (!decimal) {
    // This works only while Ondalik is the last column here and the last value in each row.
    columns.pop_back();
    for (auto& row : rows) row.pop_back();
  }
  for (const auto& dump : BothReaders(file)) ExpectTable(dump, "Turler", columns, rows);
}

TEST_P(MdbReadback, KeysOnTextAndCounterAndAUniqueIndex) {
  const fs::path file = dir_ / FileName("anahtar", GetParam());
  {
    Written db(file, GetParam());
    db.Run("CREATE TABLE ELEMANLAR(ADSOYAD TEXT(50) NOT NULL PRIMARY KEY,SEHIR TEXT(50),YAS SHORT)");
    db.Run("CREATE TABLE adres(kimlik COUNTER  NOT NULL PRIMARY KEY,adres1 VARCHAR(50),adres2 VARCHAR(50))");
    db.Run("CREATE TABLE Uye (No LONG NOT NULL, Eposta TEXT(80) CONSTRAINT EpostaTek UNIQUE, "
           "Kod TEXT(5), CONSTRAINT Anahtar PRIMARY KEY (No, Kod))");
    // adres gets no kimlik, so its counter must number these names 1 to 5 in this order. ELEMANLAR
    // has the name itself as its key, which puts Turkish letters into a text index.
    for (const char* name : {"ŞULE", "ALİ", "ömer", "Zeki", "çiğdem"}) {
      db.Run(std::string("INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,YAS)VALUES('") + name + "','ADANA','30')");
      db.Run(std::string("INSERT INTO adres(adres1)VALUES('") + name + "')");
    }
    // What a key or unique index refuses leaves the table as it was.
    EXPECT_FALSE(db.Try("INSERT INTO ELEMANLAR(ADSOYAD)VALUES('ALİ')").ok);
    EXPECT_FALSE(db.Try("INSERT INTO ELEMANLAR(SEHIR)VALUES('BURSA')").ok);  // Null key
    // The key is the pair (No, Kod), so No may repeat as long as Kod differs.
    db.Run("INSERT INTO Uye VALUES (1, 'a@b.tr', 'X')");
    db.Run("INSERT INTO Uye VALUES (1, 'c@d.tr', 'Y')");
    // Each refused row breaks one rule only: this one has a new key but a used Eposta, the next a
    // new Eposta but the used key (1, 'X').
    EXPECT_FALSE(db.Try("INSERT INTO Uye VALUES (2, 'a@b.tr', 'Z')").ok);
    EXPECT_FALSE(db.Try("INSERT INTO Uye VALUES (1, 'e@f.tr', 'X')").ok);
  }
  const auto dumps = BothReaders(file);
  const MdbDump& tools = dumps[0];
  ASSERT_NE(tools.Table("ELEMANLAR"), nullptr);
  EXPECT_EQ(tools.Table("ELEMANLAR")->PrimaryKey(), std::vector<std::string>{"ADSOYAD"});
  EXPECT_EQ(tools.Table("adres")->PrimaryKey(), std::vector<std::string>{"kimlik"});
  EXPECT_EQ(tools.Table("Uye")->PrimaryKey(), (std::vector<std::string>{"No", "Kod"}));
  // Without the flag the test would pass if the index were missing, as the checks in the loop
  // would never run.
  bool uniqueSeen = false;
  for (const auto& index : tools.Table("Uye")->indexes) {
    if (index.name == "EpostaTek") {
      uniqueSeen = true;
      EXPECT_TRUE(index.unique);
      EXPECT_EQ(index.columns, std::vector<std::string>{"Eposta"});
    }
  }
  EXPECT_TRUE(uniqueSeen);
  for (const auto& dump : dumps) {
    ExpectTable(dump, "adres", {{"kimlik", "long"}, {"adres1", "text", 50}, {"adres2", "text", 50}},
                {{"1", "ŞULE", std::nullopt}, {"2", "ALİ", std::nullopt}, {"3", "ömer", std::nullopt},
                 {"4", "Zeki", std::nullopt}, {"5", "çiğdem", std::nullopt}});
    ExpectTable(dump, "Uye", {{"No", "long"}, {"Eposta", "text", 80}, {"Kod", "text", 5}},
                {{"1", "a@b.tr", "X"}, {"1", "c@d.tr", "Y"}});
    const MdbTable* e = dump.Table("ELEMANLAR");
    ASSERT_NE(e, nullptr);
    // Five names went in; a duplicate or Null key that slipped through would raise the count.
    EXPECT_EQ(e->rows.size(), 5u) << dump.reader;
  }
}

// Ten thousand rows of Turkish text, Nulls and long texts: what the sample
// and converter windows do at scale.
TEST_P(MdbReadback, TenThousandRows) {
  const fs::path file = dir_ / FileName("kalabalik", GetParam());
  const std::string letters = "ÇĞİÖŞÜçğıöşü€";
  std::vector<MdbRow> expected;
  {
    Written db(file, GetParam());
    db.Run("CREATE TABLE Kisi (No LONG NOT NULL PRIMARY KEY, Ad TEXT(255), Aciklama MEMO, Yas SHORT, "
           "Maas CURRENCY, Giris DATE)");
    for (int k = 0; k < 10000; ++k) {
      // The first twelve letters take two bytes each in UTF-8, so an even length never cuts one in
      // half. For k = 8 it is 6 bytes: "ÇĞİ 8".
      std::string ad = letters.substr(0, 2 * (1 + k % 6)) + " " + std::to_string(k);
      // 249 x's and six Turkish letters make 255 characters but 261 bytes, so the row fits only if
      // TEXT(255) counts characters.
      if (k % 97 == 0) ad = std::string(255 - 6, 'x') + "çğışöü";  // 255 characters
      std::optional<std::string> note;
      static const char* const kPieces[] = {"a", "b", "\t", "ç", "\r\n", "\"", "'", "\\", "ğ "};
      if (k % 3 == 0) {
        note = letters;
        // Adds k % 2500 + 1 pieces, walking backwards through the table: k = 9 adds ten, beginning
        // with "a" and then "ğ ". The longest note gets 2500 pieces.
        for (int n = k % 2500; n >= 0; --n) *note += kPieces[(k + n) % 9];
      }
      const bool nullAge = k % 7 == 0;
      // The day stops at 28, so the date exists in every month.
      const auto date = *MakeDate(1990 + k % 30, 1 + k % 12, 1 + k % 28, k % 24, k % 60, (k * 7) % 60);
      const std::string cents = (k % 100 < 10 ? "0" : "") + std::to_string(k % 100);
      db.Run("INSERT INTO Kisi (No, Ad, Aciklama, Yas, Maas, Giris) VALUES ('" + std::to_string(k) + "', " +
             Quote(ad) + ", " + (note ? Quote(*note) : "NULL") + ", " +
             (nullAge ? "NULL" : "'" + std::to_string(k % 100) + "'") + ", '" + std::to_string(k) + "," + cents +
             "', '" + FormatDate(date, Locale::Turkish()) + "')");
      const CivilDateTime c = ToCivil(date);
      char when[32];
      std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
      std::string maas = std::to_string(k);
      // The readers' form drops trailing zeros: '120,20' is expected as 120.2, '105,05' as 105.05
      // and '200,00' as 200.
      if (k % 100) maas += "." + (cents.back() == '0' ? cents.substr(0, 1) : cents);
      expected.push_back({std::to_string(k), ad, note, nullAge ? std::nullopt : std::optional(std::to_string(k % 100)),
                          maas, std::string(when)});
    }
  }
  for (const auto& dump : BothReaders(file)) {
    EXPECT_EQ(dump.TableNames(), std::vector<std::string>{"Kisi"}) << dump.reader;
    ExpectTable(dump, "Kisi",
                {{"No", "long"}, {"Ad", "text", 255}, {"Aciklama", "memo"}, {"Yas", "integer"},
                 {"Maas", "currency"}, {"Giris", "datetime"}},
                expected);
  }
}

// A dropped table is gone for every reader; the tables beside it keep their rows.
TEST_P(MdbReadback, DroppedTable) {
  const fs::path file = dir_ / FileName("silinen", GetParam());
  {
    Written db(file, GetParam());
    db.Run("CREATE TABLE Kalan (A TEXT(10))");
    db.Run("CREATE TABLE Gecici (A TEXT(10), B MEMO)");
    db.Run("INSERT INTO Kalan VALUES ('bir')");
    // Memos of 3000 characters give the dropped table plenty of space to release. Kalan has a row
    // from before and one from after them, and Yeni is created after the drop, so wrongly freed or
    // reused space would show in either.
    for (int k = 0; k < 50; ++k) db.Run("INSERT INTO Gecici VALUES ('silinecek', '" + std::string(3000, 'x') + "')");
    db.Run("INSERT INTO Kalan VALUES ('iki')");
    db.Run("DROP TABLE Gecici");
    db.Run("CREATE TABLE Yeni (A TEXT(10))");
    db.Run("INSERT INTO Yeni VALUES ('üç')");
  }
  for (const auto& dump : BothReaders(file)) {
    EXPECT_EQ(dump.TableNames(), (std::vector<std::string>{"Kalan", "Yeni"})) << dump.reader;
    ExpectTable(dump, "Kalan", {{"A", "text", 10}}, {{"bir"}, {"iki"}});
    ExpectTable(dump, "Yeni", {{"A", "text", 10}}, {{"üç"}});
  }
}

TEST_P(MdbReadback, EncodedDatabase) {
  const fs::path file = dir_ / FileName("sifreli", GetParam());
  if (IsAce(GetParam())) {
    // Office encryption is a password's: the engine makes no such file.
    EXPECT_FALSE(AccessEngine().CreateDatabase(file, GeneralLocale, dbopt::Version120 | dbopt::Encrypt).ok);
    EXPECT_FALSE(fs::exists(file));
    return;
  }
  {
    // Encrypt takes the place of the default options, so the version flag comes from Written
    // alone, if at all.
    Written db(file, GetParam(), dbopt::Encrypt);
    db.Run("CREATE TABLE ELEMANLAR(ADSOYAD TEXT(50) NOT NULL PRIMARY KEY,SEHIR TEXT(50),GIRIS DATE)");
    db.Run("INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,GIRIS)VALUES('AYŞE GÜL','İZMİR','05.01.2026')");
  }
  for (const auto& dump : BothReaders(file)) {
    ExpectTable(dump, "ELEMANLAR", {{"ADSOYAD", "text", 50}, {"SEHIR", "text", 50}, {"GIRIS", "datetime"}},
                {{"AYŞE GÜL", "İZMİR", "2026-01-05 00:00:00"}});
  }
}

// NOT NULL is the column's Required property ("MR2" block in Jet 4, "KKD"
// in Jet 3): the engine refuses a Null there, and mdbtools sees it.
TEST_P(MdbReadback, RequiredColumns) {
  const fs::path file = dir_ / FileName("zorunlu", GetParam());
  {
    Written db(file, GetParam());
    db.Run("CREATE TABLE Kayit (Ad TEXT(10) NOT NULL, No LONG NOT NULL, Not_ TEXT(5))");
    // A column left out of the list counts as Null, so this row fails on Ad and the next on No.
    EXPECT_FALSE(db.Try("INSERT INTO Kayit (No, Not_) VALUES ('1', 'x')").ok);
    EXPECT_FALSE(db.Try("INSERT INTO Kayit (Ad, Not_) VALUES ('Şule', 'x')").ok);
    db.Run("INSERT INTO Kayit (Ad, No) VALUES ('Şule', '1')");
  }
  const auto schema = test::RunCommand("mdb-schema " + test::ShellQuote(file.string()));
  ASSERT_EQ(schema.status, 0) << schema.err;
  EXPECT_NE(schema.out.find("[Ad]\t\t\tText (10) NOT NULL"), std::string::npos) << schema.out;
  EXPECT_NE(schema.out.find("[No]\t\t\tLong Integer NOT NULL"), std::string::npos) << schema.out;
  // A missing column would satisfy this check as well; the ExpectTable call below proves that Not_
  // is there and may hold a Null.
  EXPECT_EQ(schema.out.find("[Not_]\t\t\tText (5) NOT NULL"), std::string::npos) << schema.out;
  for (const auto& dump : BothReaders(file))
    ExpectTable(dump, "Kayit", {{"Ad", "text", 10}, {"No", "long"}, {"Not_", "text", 5}}, {{"Şule", "1", std::nullopt}});
}

INSTANTIATE_TEST_SUITE_P(Versions, MdbReadback,
                         ::testing::Values(Kind::Jet4, Kind::Jet3, Kind::Ace2007, Kind::Ace2010, Kind::Ace2016),
                         [](const auto& info) {
                           // gtest requires these names to be unique and made of letters, digits
                           // and underscores. Jet4 takes the default, so a kind without a case of
                           // its own would clash with it.
                           switch (info.param) {
                             case Kind::Jet3: return "Access97";
                             case Kind::Ace2007: return "Access2007";
                             case Kind::Ace2010: return "Access2010";
                             case Kind::Ace2016: return "Access2016";
                             default: return "Access2000";
                           }
                         });

}  // namespace
}  // namespace tezgah
