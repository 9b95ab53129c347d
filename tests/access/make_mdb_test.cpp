/*
 * Tests table creation through real database files: which format results, what an existing file
 * keeps, and what a refusal leaves behind. Files are made through the MAKE_MDB overloads or
 * MAKE_FABRIKA_MDB, then reopened with the engine and, where the outside tools are present, read
 * by independent readers. Refusals are checked by comparing bytes or by looking for files that
 * should not exist. Each test starts from a new temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "access/make_mdb.h"
#include "access/sample_rows.h"
#include "engine/jet/file_store.h"
#include "engine/jet/jet_database.h"
#include "engine/access_engine.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;


// Returns the user tables, or a single entry with the error message in angle brackets. A failed
// open therefore shows its reason in the caller's comparison instead of looking like an empty
// database.
std::vector<std::string> Tables(const fs::path& file) {
  AccessEngine engine;
  Status opened;
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &opened);
  if (!db) return {"<" + opened.message + ">"};
  auto names = UserTableNames(*db);
  EXPECT_TRUE(db->Close().ok);
  if (!names) return {"<" + names.status().message + ">"};
  return *names;
}

void Insert(const fs::path& file, const std::string& sql) {
  AccessEngine engine;
  Status opened;
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &opened);
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // step.
  ASSERT_TRUE(db) << opened.message;
  const Status s = db->Execute(sql);
  EXPECT_TRUE(s.ok) << s.message;
  EXPECT_TRUE(db->Close().ok);
}

const char* const kElemanlar = "(ADSOYAD TEXT(50) NOT NULL PRIMARY KEY,SEHIR TEXT(50),YAS SHORT)";

// Both ways of making a table: the creation window's and the one the
// converter and page windows use.
struct Form {
  const char* name;
  Status (*make)(const fs::path&, const std::string&, const std::string&);
};
// The lambdas give both overloads one signature, with the kind fixed at 0 in the first, so a test
// can run the same steps through either form.
const Form kForms[] = {
    {"creation window", [](const fs::path& f, const std::string& t, const std::string& c) { return MAKE_MDB(f, t, 0, c); }},
    {"three parameters", [](const fs::path& f, const std::string& t, const std::string& c) { return MAKE_MDB(f, t, c); }},
};

// The steps build on one another: the row inserted after the first creation must survive the
// second, and the bytes taken after the second are the reference for both refusals.
TEST(MakeMdb, NewFileExistingFileAndExistingTable) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    // Asked for again on each pass, so the second form also begins without a file.
    const fs::path dir = test::FreshTempDir("make_mdb");
    const fs::path file = dir / "yeni.mdb";

    const Status first = form.make(file, "ELEMANLAR", kElemanlar);
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_EQ(Tables(file), std::vector<std::string>{"ELEMANLAR"});
    Insert(file, "INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,YAS)VALUES('ALİ','ADANA','20')");

    // An existing file gets the table added; what it held stays.
    const Status second = form.make(file, "SEHIRLER", "(AD TEXT(20))");
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(Tables(file), (std::vector<std::string>{"ELEMANLAR", "SEHIRLER"}));

    // An existing table: refused, and the file is byte for byte as it was.
    const std::string before = test::ReadFileBytes(file);
    // The definition differs from the existing table's, so replacing the table would show up in
    // the bytes as well as in the status.
    const Status again = form.make(file, "ELEMANLAR", "(X SHORT)");
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(test::ReadFileBytes(file), before);

    // A definition the engine refuses changes nothing either.
    EXPECT_FALSE(form.make(file, "BOZUK", "(A TEXTT(5))").ok);
    EXPECT_EQ(test::ReadFileBytes(file), before);

    // The names of missing tools are joined into one text, so this block depends on both readers
    // together.
    if (test::OutsideCheckRuns(test::MdbToolsMissing() + test::MdbReaderMissing())) {
      for (const auto& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
        ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
        EXPECT_EQ(dump.TableNames(), (std::vector<std::string>{"ELEMANLAR", "SEHIRLER"})) << dump.reader;
        ASSERT_NE(dump.Table("ELEMANLAR"), nullptr);
        // The one row was inserted before SEHIRLER was added, and its dotted capital İ also checks
        // that Turkish text survives.
        ASSERT_EQ(dump.Table("ELEMANLAR")->rows.size(), 1u) << dump.reader;
        EXPECT_EQ(dump.Table("ELEMANLAR")->rows[0][0], "ALİ") << dump.reader;
      }
      EXPECT_EQ(test::ReadWithMdbTools(file).Table("ELEMANLAR")->PrimaryKey(), std::vector<std::string>{"ADSOYAD"});
    }
  }
}

TEST(MakeMdb, CreationWindowFormFollowsTheFileKind) {
  const fs::path dir = test::FreshTempDir("make_mdb_kind");
  // Kind 2 (all files) is written like kind 0, whatever the name.
  const Status all = MAKE_MDB(dir / "veri.dat", "T", 2, "(A TEXT(5))");
  ASSERT_TRUE(all.ok) << all.message;
  EXPECT_EQ(Tables(dir / "veri.dat"), std::vector<std::string>{"T"});

  // Access 97 makes an encoded Jet 3 file with Turkish code page 1254; on an
  // existing file the table is added whatever its version.
  const Status old = MAKE_MDB(dir / "eski.mdb", "T", 1, "(A TEXT(5))");
  ASSERT_TRUE(old.ok) << old.message;
  EXPECT_EQ(Tables(dir / "eski.mdb"), std::vector<std::string>{"T"});
  {
    auto store = jet::FileStore::Open(dir / "eski.mdb", false);
    // A nonzero key in the header is what shows the file to be encoded.
    EXPECT_EQ(store->format().version, jet::kJet3.version);
    EXPECT_EQ(store->header().codePage, 1254);
    EXPECT_NE(store->header().databaseKey, 0u);
  }
  // Kind 1 asks for Access 97, but veri.dat already exists as Jet 4. The table is added and the
  // version stays, which the last check confirms.
  ASSERT_TRUE(MAKE_MDB(dir / "veri.dat", "U", 1, "(A TEXT(5))").ok);
  EXPECT_EQ(Tables(dir / "veri.dat"), (std::vector<std::string>{"T", "U"}));
  EXPECT_EQ(jet::FileStore::Open(dir / "veri.dat", false)->format().version, jet::kJet4.version);
}

// The Access 2007 kind of the windows' type list, and "all files" under an
// .accdb name, make an Access 2007 file; a name of the other format is
// refused before anything is made.
TEST(MakeMdb, AccessTwoThousandSevenFilesByKindAndByName) {
  const fs::path dir = test::FreshTempDir("make_mdb_accdb");
  auto versionOf = [](const fs::path& file) { return jet::JetDatabase::Open(file, false)->store().format().version; };
  // When made is false, the case expects a failed status, no file on disk, and a message that
  // mentions .accdb.
  struct Case {
    const char* name;
    Status (*make)(const fs::path&);
    bool made;
  };
  // Kind 3 needs an .accdb name, while kind 2 and the three-parameter form take the format from
  // the name. Kinds 0 and 1 are refused under .accdb, and kind 3 under .mdb. The sample maker
  // follows the same rule in the cases given for it.
  const Case cases[] = {
      {"pencere.accdb", [](const fs::path& f) { return MAKE_MDB(f, "ELEMANLAR", 3, kElemanlar); }, true},
      {"tum.accdb", [](const fs::path& f) { return MAKE_MDB(f, "ELEMANLAR", 2, kElemanlar); }, true},
      {"cevirici.accdb", [](const fs::path& f) { return MAKE_MDB(f, "ELEMANLAR", kElemanlar); }, true},
      {"ornek.accdb",
       [](const fs::path& f) { return MAKE_FABRIKA_MDB(f, "ELEMANLAR", "50", 3).status(); }, true},
      {"yanlis.mdb", [](const fs::path& f) { return MAKE_MDB(f, "ELEMANLAR", 3, kElemanlar); }, false},
      {"yanlis2.accdb", [](const fs::path& f) { return MAKE_MDB(f, "ELEMANLAR", 0, kElemanlar); }, false},
      {"ornek.mdb", [](const fs::path& f) { return MAKE_FABRIKA_MDB(f, "ELEMANLAR", "50", 3).status(); }, false},
      {"ornek2.accdb", [](const fs::path& f) { return MAKE_FABRIKA_MDB(f, "ELEMANLAR", "50", 1).status(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    const Status st = c.make(file);
    EXPECT_EQ(st.ok, c.made) << st.message;
    EXPECT_EQ(fs::exists(file), c.made);
    if (!c.made) {
      EXPECT_NE(st.message.find(".accdb"), std::string::npos) << st.message;
      // A refused case has no file to open, so the version and table checks are skipped.
      continue;
    }
    EXPECT_EQ(versionOf(file), jet::kAce12.version);
    EXPECT_EQ(Tables(file), std::vector<std::string>{"ELEMANLAR"});
    if (test::OutsideCheckRuns(test::MdbToolsMissing() + test::MdbReaderMissing()))
      for (const auto& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
        ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
        ASSERT_NE(dump.Table("ELEMANLAR"), nullptr);
        // Only ornek.accdb comes from the sample maker, which was asked for "50" rows; the other
        // files hold an empty table.
        EXPECT_EQ(dump.Table("ELEMANLAR")->rows.size(), std::string(c.name) == "ornek.accdb" ? 50u : 0u);
      }
  }
  // Once the engine has closed the file, nothing temporary may remain next to it.
  EXPECT_TRUE(jet::WorkingFilesBeside(dir / "ornek.accdb").empty());
}

// Both forms run against the same text file, so the second also shows that the first left it
// usable as a reference.
TEST(MakeMdb, ForeignFilesAndMissingFoldersAreLeftAlone) {
  const fs::path dir = test::FreshTempDir("make_mdb_foreign");
  const fs::path text = dir / "notlar.mdb";
  { std::ofstream(text, std::ios::binary) << "Bu bir Access dosyası değil.\r\n"; }
  const std::string before = test::ReadFileBytes(text);
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.name);
    EXPECT_FALSE(form.make(text, "T", "(A TEXT(5))").ok);
    EXPECT_EQ(test::ReadFileBytes(text), before);
    EXPECT_FALSE(form.make(dir / "yok" / "x.mdb", "T", "(A TEXT(5))").ok);
    // The missing parent folder must not be created as a side effect of the failed attempt.
    EXPECT_FALSE(fs::exists(dir / "yok"));
  }
}

}  // namespace
}  // namespace tezgah
