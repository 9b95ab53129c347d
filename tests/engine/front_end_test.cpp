// The engine as the layers above it use it: a table found by its name with
// its fields, properties and keys, its rows as typed values, and every
// failure a Status of its kind, never an exception.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/access_engine.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// Builds a new database file for each test, so a test may close or change its own without touching
// the others. SetUp() closes the file after filling it; the tests then open it again through
// Open().
class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("engine-front");
    file_ = dir_ / "musteri.mdb";
    AccessEngine engine;
    ASSERT_TRUE(engine.CreateDatabase(file_, GeneralLocale, dbopt::Version40).ok);
    auto db = engine.OpenDatabase(file_);
    ASSERT_TRUE(db) << db.status().message;
    // The amount is given as text and must be stored as currency. The second row leaves Tutar and
    // Kod empty: it supplies the null that the row test looks for, and the unique key accepts it.
    for (const char* sql : {"CREATE TABLE [Müşteri Listesi] (No COUNTER PRIMARY KEY, Ad TEXT(30) NOT NULL, "
                            "Tutar CURRENCY, Kod TEXT(4), CONSTRAINT KodTek UNIQUE (Kod))",
                            "INSERT INTO [Müşteri Listesi] (Ad, Tutar, Kod) VALUES ('Ayşe', '12.5', 'A1')",
                            "INSERT INTO [Müşteri Listesi] (Ad) VALUES ('Şule')"})
      ASSERT_TRUE((*db)->Execute(sql).ok) << sql;
    ASSERT_TRUE((*db)->Close().ok);
  }

  // A failure is recorded with EXPECT and returned as null, because ASSERT cannot be used in a
  // function that returns a value. Each caller therefore checks the pointer before using it. The
  // engine is a temporary, so the database has to work after it is gone.
  std::unique_ptr<Database> Open(bool readOnly = true) {
    auto db = AccessEngine().OpenDatabase(file_, readOnly);
    EXPECT_TRUE(db) << db.status().message;
    return db ? std::move(*db) : nullptr;
  }

  fs::path dir_, file_;
};

TEST_F(FrontEnd, ATableIsFoundByItsNameWithItsFieldsAndKeys) {
  auto db = Open();
  ASSERT_TRUE(db);
  auto def = db->TableDefs("müşteri LISTESI");
  ASSERT_TRUE(def) << def.status().message;
  EXPECT_EQ(def->Name, "Müşteri Listesi");  // the stored spelling
  EXPECT_EQ(def->RecordCount, 2u);
  // The two inserted rows took 1 and 2 from the counter.
  EXPECT_EQ(def->NextAutoNumber, 3);
  ASSERT_EQ(def->Fields.size(), 4u);
  const FieldDef& no = def->Fields[0];
  EXPECT_EQ(no.Name, "No");
  EXPECT_EQ(no.Type, dao::Long);
  EXPECT_TRUE(no.AutoIncrement);
  // Field() ignores case as well and gives a pointer into the definition, or null for an unknown
  // name, as checked below with "yok".
  const FieldDef* ad = def->Field("AD");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->Type, dao::Text);
  EXPECT_EQ(ad->Size, 30);
  EXPECT_EQ(ad->Length, 30);
  EXPECT_EQ(ad->Position, 1u);
  EXPECT_TRUE(ad->Required);
  EXPECT_FALSE(def->Field("Tutar")->Required);
  EXPECT_EQ(def->Field("Tutar")->ValueType, jet::ColumnType::Currency);
  EXPECT_EQ(def->Field("yok"), nullptr);
  // One index comes from PRIMARY KEY and one from the KodTek constraint; the primary one is
  // expected first.
  ASSERT_EQ(def->Indexes.size(), 2u);
  EXPECT_TRUE(def->Indexes[0].Primary);
  EXPECT_EQ(def->Indexes[0].Fields, std::vector<std::string>{"No"});
  EXPECT_EQ(def->Indexes[0].Ascending, std::vector<bool>{true});
  EXPECT_EQ(def->Indexes[1].Name, "KodTek");
  EXPECT_TRUE(def->Indexes[1].Unique);
  EXPECT_FALSE(def->Indexes[1].Primary);

  // The list of every table gives the same definition.
  auto all = db->TableDefs();
  ASSERT_TRUE(all) << all.status().message;
  // Stays false both when the table is missing from the list and when its fields or indexes differ
  // in number.
  bool listed = false;
  for (const TableDef& t : *all)
    if (t.Name == def->Name) listed = t.Fields.size() == def->Fields.size() && t.Indexes.size() == def->Indexes.size();
  EXPECT_TRUE(listed);
  auto relations = db->Relations();
  ASSERT_TRUE(relations) << relations.status().message;
  EXPECT_TRUE(relations->empty());
  auto linked = db->LinkedTableNames();
  ASSERT_TRUE(linked) << linked.status().message;
  EXPECT_TRUE(linked->empty());
}

TEST_F(FrontEnd, RowsComeAsTypedValuesAndAsTheLocaleText) {
  auto db = Open();
  ASSERT_TRUE(db);
  auto rows = db->OpenRows("MÜŞTERI listesi");
  ASSERT_TRUE(rows) << rows.status().message;
  std::vector<jet::Value> values;
  ASSERT_TRUE((*rows)->Next(values));
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0], jet::Value(std::int64_t{1}));
  EXPECT_EQ(values[1], jet::Value(std::string("Ayşe")));
  // Currency is held as a whole number of ten-thousandths: 12.5 * 10000 = 125000.
  EXPECT_EQ(values[2], jet::Value(jet::Currency{125000}));
  ASSERT_TRUE((*rows)->Next(values));
  EXPECT_TRUE(jet::IsNull(values[2]));
  EXPECT_FALSE((*rows)->Next(values));
  // Next() returns false at the end of the rows, so the status is what shows that the reading did
  // not stop on an error.
  EXPECT_TRUE((*rows)->ReadStatus().ok);

  auto rs = db->OpenRecordset("müşteri listesi");
  ASSERT_TRUE(rs) << rs.status().message;
  // The recordset stands on its first row as soon as it is opened, and the values are text here.
  EXPECT_EQ((*rs)->Fields()[1].Value, "Ayşe");
  EXPECT_EQ((*rs)->Fields()[1].SourceTable, "Müşteri Listesi");
  // DAO's statement for the same rows.
  for (const char* source : {"select * from [Müşteri Listesi];", "SELECT * FROM [müşteri listesi]"}) {
    // The statement works with or without the closing semicolon, and in either case of its words
    // and of the table name.
    auto selected = db->OpenRecordset(source);
    ASSERT_TRUE(selected) << source << ": " << selected.status().message;
    EXPECT_EQ((*selected)->Fields()[1].Value, "Ayşe") << source;
  }
}

// Each failure keeps its kind, so that a window and the command line can
// tell a missing table from a damaged file; none throws.
TEST_F(FrontEnd, FailuresComeBackWithTheirKind) {
  { std::ofstream(dir_ / "bozuk.mdb") << "bu bir veri tabanı değil"; }
  // Has to be read-only, since one case expects a change to be refused for that reason.
  auto db = Open(/*readOnly=*/true);
  ASSERT_TRUE(db);
  const std::string table = "Müşteri Listesi";
  struct Case {
    const char* what;
    // Kept as a function so that nothing runs before its turn in the loop.
    std::function<Status()> run;
    ErrorKind kind;
  };
  // The order matters: the last case closes the shared database, so a new case that uses `db` must
  // stand before it.
  const std::vector<Case> cases = {
      {"no such table", [&] { return db->TableDefs("Yok").status(); }, ErrorKind::NotFound},
      {"no such table to read", [&] { return db->OpenRecordset("Yok").status(); }, ErrorKind::NotFound},
      {"no such table to read typed", [&] { return db->OpenRows("Yok").status(); }, ErrorKind::NotFound},
      {"no such field", [&] { return db->ReadComplexValues(table, "Yok").status(); }, ErrorKind::NotFound},
      {"not a complex field", [&] { return db->ReadComplexValues(table, "Ad").status(); }, ErrorKind::InvalidArgument},
      {"a change to a file opened for reading", [&] { return db->Execute("INSERT INTO [" + table + "] (Ad) VALUES ('x')"); },
       ErrorKind::Refused},
      {"no such file", [&] { return AccessEngine().OpenDatabase(dir_ / "yok.mdb").status(); }, ErrorKind::NotFound},
      {"not an Access file", [&] { return AccessEngine().OpenDatabase(dir_ / "bozuk.mdb").status(); },
       ErrorKind::NotSupported},
      {"a statement the engine refuses before a file", [&] { return CheckStatement("CREATE TABLE T (A TEXT(300))"); },
       ErrorKind::InvalidArgument},
      {"a closed database", [&] {
         (void)db->Close();
         return db->TableDefs(table).status();
       },
       ErrorKind::InvalidArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Status st;
    // The call is made inside the macro so that an exception becomes a failed check of this case
    // and the remaining cases still run.
    EXPECT_NO_THROW(st = c.run());
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.kind, c.kind) << st.message;
    EXPECT_FALSE(st.message.empty());
  }
  // The same statement with a size of 30 passes, so the refusal above comes from the 300 and not
  // from the form of the statement.
  EXPECT_TRUE(CheckStatement("CREATE TABLE T (A TEXT(30))").ok);
}

}  // namespace
}  // namespace tezgah
