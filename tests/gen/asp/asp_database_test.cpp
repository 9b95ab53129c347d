// The database that ASP save-all creates beside the pages, read back by
// mdbtools and mdb-reader: the table the pages insert into, new and empty on
// every save.
#include <gtest/gtest.h>

#include "gen/asp/asp_pages.h"
#include "engine/access_engine.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah::asp {
namespace {
namespace fs = std::filesystem;
using test::MdbDump;

// The placeholder engine fails every call with this text until the real
// one is built; the tests below need the real one.
std::vector<std::string> ExpectedColumns(const AspParams& p, int first, int last) {
  std::vector<std::string> names = {"kimlik"};
  for (int i = first; i <= last; ++i) names.push_back(p.prefix + std::to_string(i));
  names.push_back("yorum");
  names.push_back("zaman");
  return names;
}

// Both readers see one table `table` with these columns: kimlik a long
// integer, every other column text of 50, and no rows.
void ExpectTable(const fs::path& file, const std::string& table, const std::vector<std::string>& columns) {
  for (const MdbDump& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
    SCOPED_TRACE(dump.reader);
    ASSERT_TRUE(dump.ok()) << dump.error;
    EXPECT_EQ(dump.TableNames(), std::vector<std::string>{table});
    const test::MdbTable* t = dump.Table(table);
    ASSERT_TRUE(t);
    std::vector<std::string> names;
    for (const auto& c : t->columns) {
      names.push_back(c.name);
      if (c.name == "kimlik") {
        EXPECT_EQ(c.type, "long");
      } else {
        EXPECT_EQ(c.type, "text") << c.name;
        EXPECT_EQ(c.size, 50) << c.name;
      }
    }
    EXPECT_EQ(names, columns);
    EXPECT_TRUE(t->rows.empty());
    if (dump.reader == "mdbtools") {
      EXPECT_EQ(t->PrimaryKey(), std::optional<std::vector<std::string>>({"kimlik"}));
    }
  }
  // kimlik numbers itself: mdb-reader reports the counter flag.
  const auto json = test::RunCommand("node " + test::ShellQuote((test::SourceDir() / "tests/node/mdb_dump.mjs").string()) +
                                     " " + test::ShellQuote(file.string()));
  const std::size_t kimlik = json.out.find("{\"name\":\"kimlik\"");
  ASSERT_NE(kimlik, std::string::npos) << json.out << json.err;
  const std::string column = json.out.substr(kimlik, json.out.find('}', kimlik) - kimlik);
  EXPECT_NE(column.find("\"autoLong\":true"), std::string::npos) << column;
}

TEST(AspDatabase, SaveWithTheDefaultsCreatesTheTableThePagesUse) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path ws = test::FreshTempDir("asp-db-defaults");
  const auto r = test::RunCommand("cd " + test::ShellQuote(ws.string()) + " && TEZGAH_SETTINGS_FILE=" +
                                  test::ShellQuote((ws / "s.ini").string()) + " " +
                                  test::ShellQuote(test::TezgahBinary().string()) + " asp save");
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path file = ws / "asp" / "adres" / "adres.mdb";
  EXPECT_NE(r.out.find(file.string() + "\n"), std::string::npos) << r.out;
  const AspParams defaults;
  const auto columns = ExpectedColumns(defaults, 1, 15);
  EXPECT_EQ(columns.size(), 18u);
  ExpectTable(file, "adres", columns);
}

TEST(AspDatabase, SecondSaveAskedToReplaceLeavesANewEmptyDatabase) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path ws = test::FreshTempDir("asp-db-twice");
  const AspParams p;
  AspSaveResult first = SaveAllAsp(p, ws);
  ASSERT_TRUE(first.status()) << first.status().message;
  ASSERT_TRUE(first.failures().empty()) << first.failures().front().message;
  const fs::path file = first.folder / "adres.mdb";
  {
    AccessEngine engine;
    Status opened;
    auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &opened);
    ASSERT_TRUE(db) << opened.message;
    ASSERT_TRUE(db->Execute("INSERT INTO adres (adres1, zaman) VALUES ('eski', 'dün')").ok);
    EXPECT_TRUE(db->Close().ok);
  }
  ASSERT_EQ(test::ReadWithMdbTools(file).Table("adres")->rows.size(), 1u);

  const AspSaveResult second = SaveAllAsp(p, ws, ExistingData::Replace);  // the user chose to replace it
  ASSERT_TRUE(second.status());
  EXPECT_TRUE(second.failures().empty());
  ExpectTable(file, "adres", ExpectedColumns(p, 1, 15));
}

TEST(AspDatabase, ReversedRangeGivesOnlyKeyCommentAndTime) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path ws = test::FreshTempDir("asp-db-reversed");
  AspParams p;
  p.first = "5";
  p.last = "2";
  const AspSaveResult r = SaveAllAsp(p, ws);
  ASSERT_TRUE(r.status());
  EXPECT_TRUE(r.failures().empty());
  ExpectTable(r.folder / "adres.mdb", "adres", {"kimlik", "yorum", "zaman"});
}

TEST(AspDatabase, TableNameTheEngineRefusesIsReportedNotFatal) {
  const fs::path ws = test::FreshTempDir("asp-db-refused");
  AspParams p;
  p.dbFile = std::string(70, 't') + ".mdb";  // a name, but longer than a table's 64 characters
  const AspSaveResult r = SaveAllAsp(p, ws);
  // The table is refused before the database is made: no empty file stays.
  EXPECT_EQ(r.written().size(), 9u) << "the pages, and no table-less database";
  EXPECT_FALSE(fs::exists(r.folder / p.dbFile));
  // The save is not a success, and the engine's refusal keeps its kind.
  EXPECT_FALSE(r.ok());
  ASSERT_EQ(r.failures().size(), 1u);
  EXPECT_EQ(r.failures().front().kind, ErrorKind::InvalidArgument);
  EXPECT_NE(r.failures().front().message.find("64 karakter"), std::string::npos) << r.failures().front().message;
}

}  // namespace
}  // namespace tezgah::asp
