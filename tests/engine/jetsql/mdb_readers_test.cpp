/*
 * Checks that mdbtools and mdb-reader give the same picture of databases written by Access. Both
 * dump one file, and the dumps are compared from the outside in: table names, columns, then cell
 * values. The outer checks are ASSERTs because the inner loops index both dumps with the same
 * counters.
 */
#include <gtest/gtest.h>

#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {

// The two readers must agree on files that Access itself wrote, or a
// disagreement on our own files would say nothing about our engine.
TEST(MdbReaders, AgreeOnFilesWrittenByAccess) {
  TEZGAH_REQUIRE_MDB_READERS();
  TEZGAH_NEED_DATA("mdb/access");
  const auto data = SharedTestData();
  for (const char* name : {"mdb/access/V2000/testV2000.mdb", "mdb/access/V2003/test2V2003.mdb",
                           "mdb/access/V2000/fixedNumericTestV2000.mdb"}) {
    const auto file = data / name;
    // A sample that is not there is passed over and the remaining ones are still compared.
    if (!std::filesystem::exists(file)) continue;
    const MdbDump tools = ReadWithMdbTools(file), reader = ReadWithMdbReader(file);
    ASSERT_TRUE(tools.ok()) << tools.error;
    ASSERT_TRUE(reader.ok()) << reader.error;
    ASSERT_EQ(tools.TableNames(), reader.TableNames()) << name;
    for (const auto& t : tools.tables) {
      const MdbTable* r = reader.Table(t.name);
      ASSERT_NE(r, nullptr);
      // With unequal column counts the index i below could run past the end of r->columns.
      ASSERT_EQ(t.columns.size(), r->columns.size()) << t.name;
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        EXPECT_EQ(t.columns[i].name, r->columns[i].name) << t.name;
        EXPECT_EQ(t.columns[i].type, r->columns[i].type) << t.name << "." << t.columns[i].name;
        EXPECT_EQ(t.columns[i].size, r->columns[i].size) << t.name << "." << t.columns[i].name;
      }
      // Rows are paired by position, so both readers must return them in the same order as well as
      // in the same number.
      ASSERT_EQ(t.rows.size(), r->rows.size()) << t.name;
      for (std::size_t i = 0; i < t.rows.size(); ++i) {
        for (std::size_t k = 0; k < t.columns.size(); ++k) {
          EXPECT_EQ(t.rows[i][k], r->rows[i][k]) << name << " " << t.name << " row " << i << " " << t.columns[k].name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tezgah::test
