// The table definitions of a database Access wrote, read back: columns in
// row order, the real and logical index sections, the long-value maps.
#include "engine/jet/table_def.h"

#include "engine/jet/bytes.h"
#include "engine/jet/system_tables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

constexpr const char* kEmptyAdox = "mdb/access/adox_jet4.mdb";

std::filesystem::path EmptyAdox() { return test::SharedTestData() / kEmptyAdox; }

TEST(TableDefinition, ReadsTheCatalogueTableOfAnEmptyDatabase) {
  TEZGAH_NEED_DATA(kEmptyAdox);
  auto path = EmptyAdox();
  auto store = FileStore::Open(path, false);
  // Jet keeps the definition of its catalogue table on page 2, so the test needs no lookup by name
  // first.
  TableDefinition objects = ReadTableDefinition(*store, 2);
  EXPECT_EQ(objects.rowCount, 8u);
  EXPECT_EQ(objects.tableType, 0x53);
  // The sizes are asserted, not just expected, because later lines index into these vectors and
  // would read past the end of a shorter one.
  ASSERT_EQ(objects.columns.size(), 17u);
  EXPECT_EQ(objects.columns[0].name, "Id");
  EXPECT_EQ(objects.columns[2].name, "Name");
  EXPECT_EQ(objects.columns[2].type, ColumnType::Text);
  // The length counts bytes: 255 UTF-16 units of two bytes each make 510.
  EXPECT_EQ(objects.columns[2].length, 510);
  ASSERT_EQ(objects.realIndexes.size(), 2u);
  ASSERT_EQ(objects.indexes.size(), 2u);
  // ParentIdName covers (ParentId, Name); Id is the primary key on column 0.
  const RealIndexDef& parentIdName = objects.realIndexes[0];
  ASSERT_EQ(parentIdName.columns.size(), 2u);
  EXPECT_EQ(parentIdName.columns[0].columnNumber, 1);
  EXPECT_EQ(parentIdName.columns[1].columnNumber, 2);
  EXPECT_EQ(parentIdName.rootPage, 7u);
  EXPECT_EQ(objects.realIndexes[1].rootPage, 8u);
  EXPECT_TRUE(objects.realIndexes[1].flags & idxflag::Unique);
  // The logical indexes stand in another order than the real ones: Id is first here, yet its real
  // index is realIndexes[1]. The two are tied through realIndex, not by position.
  EXPECT_EQ(objects.indexes[0].name, "Id");
  EXPECT_TRUE(objects.indexes[0].primaryKey());
  EXPECT_EQ(objects.indexes[1].name, "ParentIdName");
  EXPECT_EQ(objects.longValueMaps.size(), 7u);
}

// Every field of a definition, for comparing two of them whole.
std::string Describe(const TableDefinition& d) {
  std::ostringstream o;
  // The int casts print enums and small fields as numbers; a byte-wide field streamed as it is
  // would come out as a character.
  o << "rows " << d.rowCount << " auto " << d.nextAutoNumber << "/" << int(d.autoNumberFlag) << " type "
    << int(d.tableType) << " max " << d.maxColumns << " var " << d.variableColumns << " maps " << d.ownedMap << ","
    << d.freeMap << "\n";
  // A column's place counts among its own kind (fixed or variable); precision
  // and scale only for decimals, where the bytes hold them.
  for (const auto& c : d.columns) {
    o << "col " << c.name << " " << int(c.type) << " #" << c.number << " id" << c.id << " len" << c.length << " f"
      << int(c.flags) << "/" << int(c.extFlags) << " sort" << c.sortOrder << "/" << int(c.sortVersion);
    // The marks keep the two kinds apart: offset 4 prints as @4 and variable index 4 as v4, so a
    // column that changed kind cannot compare equal.
    if (c.fixed()) o << " @" << c.fixedOffset; else o << " v" << c.varIndex;
    if (c.type == ColumnType::Numeric) o << " p" << int(c.precision) << "," << int(c.scale);
    o << "\n";
  }
  for (const auto& r : d.realIndexes) {
    o << "real rows" << r.rowCount << " map" << r.usageMap << " root" << r.rootPage << " f" << int(r.flags);
    // Key columns print in key order, so (1, 2) with both ascending gives " 1+ 2+" and a swapped
    // pair shows as a difference.
    for (const auto& k : r.columns) o << " " << k.columnNumber << (k.ascending ? "+" : "-");
    o << "\n";
  }
  for (const auto& l : d.indexes)
    o << "index " << l.name << " #" << l.number << " real" << l.realIndex << " rel" << int(l.relTableType) << ","
      << l.relIndexNumber << "," << l.relTablePage << " cascade" << int(l.cascadeUpdates) << int(l.cascadeDeletes)
      << " type" << int(l.indexType) << "\n";
  for (const auto& m : d.longValueMaps) o << "lv " << m.columnNumber << " " << m.ownedMap << "," << m.freeMap << "\n";
  return o.str();
}

TEST(TableDefinition, EncodingRoundTripsWhatWasRead) {
  TEZGAH_NEED_DATA(kEmptyAdox);
  auto path = EmptyAdox();
  // The test writes, so it works on a copy. The directory must be fresh because copy_file fails
  // when the target exists.
  const auto copy = test::FreshTempDir("tdef-roundtrip") / "adox.mdb";
  std::filesystem::copy_file(path, copy);
  auto store = FileStore::Open(copy, true);
  store->lockForChange();
  for (PageNumber page : {2u, 3u, 4u, 5u}) {
    TableDefinition def = ReadTableDefinition(*store, page);
    // Taken before the encode and the write, so that nothing they do to def can change what is
    // expected.
    const std::string before = Describe(def);
    // The four bytes at offset 8 of the page hold the stored definition's length. A mismatch stops
    // the test before a definition of another size is written.
    ASSERT_EQ(EncodeTableDefinition(def).size(), U32((*store->get(page)), 8)) << "page " << page;
    WriteTableDefinition(*store, def);
    EXPECT_EQ(Describe(ReadTableDefinition(*store, page)), before) << "page " << page;
  }
}

TEST(TableDefinition, NamesThatDifferOnlyInCaseAreTakenTwice) {
  auto text = [](const char* name) { return ColumnSpec{name, ColumnType::Text, 5}; };
  // The last two pairs differ in letters outside ASCII, which a plain ASCII case fold would take
  // for different names.
  const std::vector<std::pair<const char*, const char*>> twins = {{"ad", "AD"}, {"Şehir", "şehir"}, {"Ödeme", "ödeme"}};
  for (const auto& [first, second] : twins) {
    TableSpec columns{"t", {text(first), text(second)}, {}};
    EXPECT_THROW(ValidateTableSpec(columns), JetError) << first << " / " << second;
    // The columns are distinct here, so only the index names can clash.
    TableSpec indexes{"t", {text("a"), text("b")}, {}};
    indexes.indexes.push_back(IndexSpec{first, {"a"}});
    indexes.indexes.push_back(IndexSpec{second, {"b"}});
    EXPECT_THROW(ValidateTableSpec(indexes), JetError) << first << " / " << second;
  }
  // Case is folded but accents are not: s and ş stay different letters.
  EXPECT_NO_THROW(ValidateTableSpec(TableSpec{"t", {text("sehir"), text("şehir")}, {}}));
}

}  // namespace
}  // namespace tezgah::jet
