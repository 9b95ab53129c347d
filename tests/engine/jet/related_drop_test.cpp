// A table that takes part in a relationship is not dropped, as Access does
// not drop it: its rows in MSysRelationships and the foreign-key index in
// the other table's definition would be left naming a table that is gone
// (Jackcess then refuses the other table: "Reference to missing table").
#include <gtest/gtest.h>

#include <set>

#include "engine/access_engine.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/table_def.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// Every foreign-key index of every table names a table the catalogue has:
// the check Jackcess makes when it opens a table.
void ExpectNoReferenceToAMissingTable(const fs::path& file) {
  auto db = jet::JetDatabase::Open(file, false);
  std::set<jet::PageNumber> ids;
  for (const auto& e : db->tables()) ids.insert(static_cast<jet::PageNumber>(e.id));
  for (const auto& e : db->tables())
    for (const auto& li : db->definition(e.name).indexes)
      if (li.indexType == jet::kForeignKeyIndex) {
        EXPECT_TRUE(ids.count(li.relTablePage & 0x00FFFFFF)) << e.name << "." << li.name << " names table " << li.relTablePage;
      }
}

TEST(RelatedTableDrop, IsRefusedAndTheFileStaysAsItWas) {
  TEZGAH_REQUIRE_MDB_READERS();
  TEZGAH_NEED_DATA("mdb/access");
  const fs::path root = test::SharedTestData();
  const fs::path dir = test::FreshTempDir("jet-related-drop");
  // In each, Table1 refers to Table2 and to Table3.
  const struct {
    const char* file;
    const char* table;
    const char* relationships;
  } cases[] = {
      {"mdb/access/V1997/indexTestV1997.mdb", "Table2", "Table2Table1"},
      {"mdb/access/V2000/indexTestV2000.mdb", "Table2", "Table2Table1"},
      {"mdb/access/V2000/indexTestV2000.mdb", "table3", "Table3Table1"},
      {"mdb/access/V2000/indexTestV2000.mdb", "Table1", "Table2Table1, Table3Table1"},
      {"mdb/access/V2003/indexTestV2003.mdb", "Table2", "Table2Table1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.table);
    const fs::path file = dir / "kopya.mdb";
    fs::remove(file);
    fs::copy_file(root / c.file, file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const std::string before = test::ReadFileBytes(file);
    const auto run = test::RunCommand("'" + test::TezgahBinary().string() + "' mdb exec " + test::ShellQuote(file.string()) +
                                      " " + test::ShellQuote(std::string("DROP TABLE ") + c.table));
    EXPECT_EQ(run.status, 1);
    const std::string stored = c.table == std::string("table3") ? "Table3" : c.table;
    EXPECT_EQ(run.err, "tezgah: '" + stored + "' tablosu bir ilişkide yer alıyor (" + c.relationships + "); önce ilişkiyi silin\n");
    EXPECT_TRUE(test::ReadFileBytes(file) == before) << "the file was changed";
    ExpectNoReferenceToAMissingTable(file);
  }
}

// Dropping a table outside the relationships leaves the related ones whole
// for every reader.
TEST(RelatedTableDrop, AnUnrelatedTableGoesAndTheRelatedOnesStay) {
  TEZGAH_REQUIRE_MDB_READERS();
  TEZGAH_NEED_DATA("mdb/access");
  const fs::path root = test::SharedTestData();
  const fs::path file = test::FreshTempDir("jet-unrelated-drop") / "kopya.mdb";
  fs::copy_file(root / "mdb/access/V2000/indexTestV2000.mdb", file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  const test::MdbDump toolsBefore = test::ReadWithMdbTools(file), readerBefore = test::ReadWithMdbReader(file);
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    ASSERT_TRUE(db);
    for (const char* sql : {"CREATE TABLE gecici (NO COUNTER PRIMARY KEY, AD TEXT(20))", "INSERT INTO gecici (AD) VALUES ('x')",
                            "DROP TABLE gecici"}) {
      const Status st = db->Execute(sql);
      ASSERT_TRUE(st.ok) << sql << ": " << st.message;
    }
    ASSERT_TRUE(db->Close().ok);
  }
  ExpectNoReferenceToAMissingTable(file);
  for (auto [before, after] : {std::pair{toolsBefore, test::ReadWithMdbTools(file)},
                               std::pair{readerBefore, test::ReadWithMdbReader(file)}}) {
    SCOPED_TRACE(after.reader);
    ASSERT_TRUE(after.ok()) << after.error;
    EXPECT_EQ(after.TableNames(), before.TableNames());
    for (const auto& t : before.tables) EXPECT_EQ(after.Table(t.name)->rows, t.rows) << t.name;
  }
}

}  // namespace
}  // namespace tezgah
