// The indexes of databases our engine writes: after CREATE TABLE and many
// INSERTs (and a DROP TABLE), each index of the file holds exactly one
// entry per row, in key order, with the key encoded from that row; a
// duplicate key is refused without a trace; mdbtools lists the indexes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "engine/jet/bytes.h"
#include "engine/jet/index_checks.h"
#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/jet_database.h"
#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;
using test::ExpectWellFormedIndex;

// Three indexes cover the kinds the engine must keep apart: a primary key on the autonumber ID, a
// unique one on ADSOYAD, and SEHIRYAS, which spans two columns and may hold repeated keys. ID
// comes first in the list, and a test below reads realIndexes[0] as its index, so a new index
// belongs after it.
TableSpec CustomerTable() {
  TableSpec table;
  table.name = "MUSTERI";
  auto col = [](std::string name, ColumnType type, int size = 0) {
    ColumnSpec c;
    c.name = std::move(name);
    c.type = type;
    c.size = size;
    return c;
  };
  table.columns = {col("ID", ColumnType::Long), col("ADSOYAD", ColumnType::Text, 50),
                  col("SEHIR", ColumnType::Text, 50), col("YAS", ColumnType::Integer),
                  col("MAAS", ColumnType::Currency), col("GIRIS", ColumnType::DateTime)};
  table.columns[0].autoNumber = true;
  table.columns[0].notNull = true;
  table.indexes = {{"PrimaryKey", {"ID"}, true, true},
                  {"ADSOYAD", {"ADSOYAD"}, false, true},
                  {"SEHIRYAS", {"SEHIR", "YAS"}, false, false}};
  return table;
}

// The name ends in i, so rows made with different i never collide in the unique ADSOYAD index; i =
// 9 takes names[0] and gives "Ayşe 9". The caller's generator supplies the other values, so the
// same seed and the same order of calls give the same rows again.
std::vector<Value> CustomerRow(std::size_t i, std::mt19937& rng) {
  static const char* names[] = {"Ayşe", "Çağrı", "Işıl", "İlker", "Gülşen", "Şükrü", "Öykü", "Ümit", "Ali"};
  static const char* cities[] = {"İstanbul", "Çanakkale", "Iğdır", "Şırnak", "Ödemiş", "Ankara"};
  std::vector<Value> row;
  // A null ID leaves the number to the autonumber column, so the first row inserted into a new
  // table gets 1, whatever i is.
  row.push_back(Null{});
  row.push_back(std::string(names[i % 9]) + " " + std::to_string(i));
  // About one row in seven has no SEHIR, so the SEHIRYAS index also gets keys that are null in the
  // first column and filled in the second, as YAS is never null here.
  if (rng() % 7 == 0) row.push_back(Null{});
  else row.push_back(std::string(cities[rng() % 6]));
  row.push_back(static_cast<std::int64_t>(rng() % 90));
  row.push_back(Currency{static_cast<std::int64_t>(rng() % 100000000)});
  row.push_back(DateTime{36526.0 + (rng() % 10000) / 7.0});
  return row;
}

// For every real index of the table: well-formed pages, one entry per row,
// each carrying the key of its row.
void ExpectIndexesMatchRows(JetDatabase& db, const std::string& table) {
  TableDefinition def = db.table(table);
  std::map<RowPointer, std::vector<Value>> rows;
  auto cursor = db.scan(table);
  std::vector<Value> values;
  while (cursor->next(values)) rows[cursor->position()] = values;
  ASSERT_EQ(rows.size(), def.rowCount) << table;
  for (const RealIndexDef& ri : def.realIndexes) {
    ExpectWellFormedIndex(db.store(), ri.rootPage, def.page);
    IndexTree tree(db.store(), def.page, ri.rootPage);
    std::vector<IndexEntry> entries;
    ASSERT_NO_THROW(entries = tree.Scan());
    // An index with this flag leaves out rows whose key columns are all null, so those rows are
    // skipped below and not counted in expected.
    bool ignoreNulls = ri.flags & 0x02;
    std::size_t expected = 0;
    for (const auto& [at, v] : rows) {
      std::vector<Value> keyValues;
      std::vector<IndexColumn> cols;
      // Key columns are gathered in the index's order and looked up by column number, since a
      // number need not equal the column's position in the row.
      for (const IndexColumnRef& kc : ri.columns) {
        for (std::size_t c = 0; c < def.columns.size(); ++c)
          if (def.columns[c].number == kc.columnNumber) {
            keyValues.push_back(v[c]);
            // The last field marks a file whose format is not Unicode, that is Jet 3, so that
            // EncodeIndexKey makes the keys of that format.
            cols.push_back({def.columns[c].type, kc.ascending, def.columns[c].scale, def.columns[c].sortOrder,
                            def.columns[c].sortVersion, !def.format->unicode});
          }
      }
      if (ignoreNulls && IsAllNullKey(keyValues, cols)) continue;
      ++expected;
      // A key may belong to several rows, as with two customers of the same SEHIR and YAS, so Find
      // returns a list and the row has only to be among them.
      std::vector<RowPointer> found;
      ASSERT_NO_THROW(found = tree.Find(EncodeIndexKey(keyValues, cols)));
      EXPECT_NE(std::find(found.begin(), found.end(), at), found.end())
          << table << ": row " << at.page << ":" << int(at.row) << " missing from an index";
    }
    // With each expected row already found under its key, an equal count leaves no room for a
    // second entry of a row or a stray one.
    EXPECT_EQ(entries.size(), expected) << table;
    for (const IndexEntry& e : entries) EXPECT_TRUE(rows.count(e.row)) << table << ": entry of no row";
  }
}

// In Access 2000-2003 and Access 97 files: 3,000 rows split pages of all three indexes.
TEST(IndexEngine, EveryIndexHoldsEveryRowInKeyOrder) {
  for (const JetFormat* format : {&kJet4, &kJet3}) {
    SCOPED_TRACE(format->unicode ? "Jet 4" : "Jet 3");
    fs::path path = test::FreshTempDir(format->unicode ? "index_engine_rows" : "index_engine_rows_97") / "musteri.mdb";
    NewDatabaseOptions options;
    options.format = format;
    options.codePage = 1254;  // the Turkish names need it in Jet 3
    JetDatabase::Create(path, options);
    std::mt19937 rng(11);
    {
      auto db = JetDatabase::Open(path, true);
      db->createTable(CustomerTable());
      // 1543 shares no factor with 3000, so the product runs through 0 to 2999 once each in
      // scattered order: 0, 1543, 86, 1629 and so on. Names therefore reach the unique index out
      // of order and without a repeat, while ID still counts up from 1 with each insert.
      for (std::size_t i = 0; i < 3000; ++i) db->insertRow("MUSTERI", CustomerRow((i * 1543) % 3000, rng));
      db->close();
    }
    auto db = JetDatabase::Open(path, false);
    ExpectIndexesMatchRows(*db, "MUSTERI");
    ExpectIndexesMatchRows(*db, "MSysObjects");
    TableDefinition def = db->table("MUSTERI");
    std::vector<IndexEntry> byId;
    ASSERT_NO_THROW(byId = IndexTree(db->store(), def.page, def.realIndexes[0].rootPage).Scan());
    ASSERT_EQ(byId.size(), 3000u);
    // The smallest and largest keys show that the IDs ran from 1 to 3000: as a Long, 1 becomes
    // 7f80000001 and 3000, which is 0xbb8, becomes 7f80000bb8.
    EXPECT_EQ(byId.front().key, EncodeIndexKey({Value{std::int64_t{1}}}, {{ColumnType::Long, true}}));
    EXPECT_EQ(byId.back().key, EncodeIndexKey({Value{std::int64_t{3000}}}, {{ColumnType::Long, true}}));
  }
}

TEST(IndexEngine, DuplicateKeyIsRefusedAndLeavesTheFileAsItWas) {
  fs::path path = test::FreshTempDir("index_engine_dup") / "musteri.mdb";
  JetDatabase::Create(path, {});
  std::mt19937 rng(5);
  auto db = JetDatabase::Open(path, true);
  db->createTable(CustomerTable());
  for (std::size_t i = 0; i < 500; ++i) db->insertRow("MUSTERI", CustomerRow(i, rng));
  // The file is read through a separate stream while the database stays open, so pending pages
  // have to be written out first, here and again before the second reading.
  db->flush();
  std::vector<std::uint8_t> before;
  {
    std::ifstream in(path, std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The text order ignores case, so "AYŞE 9" is the key of "Ayşe 9".
  std::vector<Value> dupName = CustomerRow(600, rng);
  // Row 9 was stored as "Ayşe 9", since 9 % 9 picks names[0]. The ID of this row is null and so
  // draws a new number, which leaves ADSOYAD as the one cause of the refusal.
  dupName[1] = std::string("AYŞE 9");
  EXPECT_THROW(db->insertRow("MUSTERI", dupName), JetError);
  std::vector<Value> dupId = CustomerRow(601, rng);
  dupId[0] = std::int64_t{17};
  EXPECT_THROW(db->insertRow("MUSTERI", dupId), JetError);
  db->flush();
  std::vector<std::uint8_t> after;
  {
    std::ifstream in(path, std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_TRUE(before == after) << "a refused INSERT changed the file";
  EXPECT_EQ(db->table("MUSTERI").rowCount, 500u);
  ExpectIndexesMatchRows(*db, "MUSTERI");
}

TEST(IndexEngine, DropTableTakesItsEntriesOutOfTheCatalogueIndexes) {
  fs::path path = test::FreshTempDir("index_engine_drop") / "iki.mdb";
  JetDatabase::Create(path, {});
  {
    auto db = JetDatabase::Open(path, true);
    TableSpec a = CustomerTable();
    TableSpec b = CustomerTable();
    b.name = "YEDEK";
    db->createTable(a);
    db->createTable(b);
    std::mt19937 rng(3);
    for (std::size_t i = 0; i < 50; ++i) db->insertRow("YEDEK", CustomerRow(i, rng));
    db->dropTable("YEDEK");
    db->close();
  }
  auto db = JetDatabase::Open(path, false);
  EXPECT_FALSE(db->hasTable("YEDEK"));
  // A catalogue entry left behind for YEDEK would point at a removed row or raise the entry count,
  // and either one fails here. MUSTERI got no rows in this test, so the call for it checks empty
  // indexes.
  ExpectIndexesMatchRows(*db, "MSysObjects");
  ExpectIndexesMatchRows(*db, "MUSTERI");
}

// Decimal keys are encoded at the column's scale: 12.5 and 12.50 are one
// key, 12.5 and 12.51 are not.
TEST(IndexEngine, NumericKeysFollowTheColumnScale) {
  fs::path path = test::FreshTempDir("index_engine_numeric") / "fiyat.mdb";
  JetDatabase::Create(path, {});
  TableSpec table;
  table.name = "FIYAT";
  ColumnSpec price;
  price.name = "TUTAR";
  price.type = ColumnType::Numeric;
  price.precision = 10;
  price.scale = 2;
  table.columns = {price};
  table.indexes = {{"TUTAR", {"TUTAR"}, false, true}};
  auto dec = [](std::uint32_t units, std::uint8_t scale, bool negative = false) {
    Decimal d;
    d.negative = negative;
    d.scale = scale;
    d.magnitude = {units, 0, 0};
    return Value{d};
  };
  auto db = JetDatabase::Open(path, true);
  db->createTable(table);
  for (std::uint32_t cents : {1250u, 1251u, 99u, 100000u}) db->insertRow("FIYAT", {dec(cents, 2)});
  db->insertRow("FIYAT", {dec(5, 2, true)});
  // At scale 2 the 12.5 becomes 1250 units, the key of the first row, and the unique index turns
  // it down.
  EXPECT_THROW(db->insertRow("FIYAT", {dec(125, 1)}), JetError);
  ExpectIndexesMatchRows(*db, "FIYAT");
  TableDefinition def = db->table("FIYAT");
  std::vector<IndexEntry> entries;
  ASSERT_NO_THROW(entries = IndexTree(db->store(), def.page, def.realIndexes[0].rootPage).Scan());
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries.front().key, EncodeIndexKey({dec(5, 2, true)}, {{ColumnType::Numeric, true, 2}}));
  EXPECT_EQ(entries.back().key, EncodeIndexKey({dec(100000, 2)}, {{ColumnType::Numeric, true, 2}}));
}

// Text under another collation (Turkish here) gets no General keys into
// its indexes: a new database of that collation is refused, as its own
// catalogue could not be indexed, and leaves no file behind.
TEST(IndexEngine, DatabaseOfAnotherCollationIsRefused) {
  fs::path path = test::FreshTempDir("index_engine_collation") / "turkce.mdb";
  NewDatabaseOptions turkish;
  turkish.sortOrder = 1055;
  try {
    JetDatabase::Create(path, turkish);
    ADD_FAILURE() << "General keys went into Turkish indexes";
  } catch (const JetError& e) {
    EXPECT_NE(std::string(e.what()).find("sıralama"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(path));
}

// A table added to a database Access wrote: its catalogue indexes are
// Access's own pages, which our tree extends and shrinks in place.
TEST(IndexEngine, TablesAddedToAccessWrittenDatabasesKeepItsIndexesSound) {
  TEZGAH_NEED_DATA("mdb/access/V2003");
  fs::path corpus = test::SharedTestData() / "mdb" / "access";
  fs::path dir = test::FreshTempDir("index_engine_access");
  std::size_t files = 0;
  std::vector<fs::path> sources;
  for (const char* sub : {"V2000", "V2003"})
    for (const auto& f : fs::directory_iterator(corpus / sub))
      if (f.path().extension() == ".mdb") sources.push_back(f.path());
  for (const auto& f : sources) {
    // The folder name goes into the copy's name so that files of the same name in V2000 and V2003
    // do not meet in the one target folder. Working on copies leaves the corpus unaltered.
    fs::path copy = dir / (f.parent_path().filename().string() + "_" + f.filename().string());
    fs::copy_file(f, copy);
    SCOPED_TRACE(copy.filename().string());
    {
      auto db = JetDatabase::Open(copy, true);
      db->createTable(CustomerTable());
      TableSpec other = CustomerTable();
      other.name = "GECICI";
      db->createTable(other);
      std::mt19937 rng(static_cast<unsigned>(files));
      for (std::size_t i = 0; i < 300; ++i) db->insertRow("MUSTERI", CustomerRow(i, rng));
      // GECICI is added and dropped again so that the catalogue indexes have both grown and shrunk
      // before they are checked.
      db->dropTable("GECICI");
      db->close();
    }
    auto db = JetDatabase::Open(copy, false);
    ExpectIndexesMatchRows(*db, "MSysObjects");
    ExpectIndexesMatchRows(*db, "MUSTERI");
    auto listed = test::RunCommand("mdb-tables -1 '" + copy.string() + "'");
    // The output of mdb-tables counts only when the command succeeded; without the tool the test
    // still rests on our own checks.
    if (listed.status == 0) {
      EXPECT_NE(listed.out.find("MUSTERI"), std::string::npos);
    }
    ++files;
  }
  EXPECT_GT(files, 20u);
}

TEST(IndexEngine, MdbtoolsListsTheIndexes) {
  TEZGAH_NEED(test::ProgramMissing("mdb-schema"));
  fs::path path = test::FreshTempDir("index_engine_schema") / "musteri.mdb";
  JetDatabase::Create(path, {});
  {
    auto db = JetDatabase::Open(path, true);
    db->createTable(CustomerTable());
    std::mt19937 rng(1);
    for (std::size_t i = 0; i < 200; ++i) db->insertRow("MUSTERI", CustomerRow(i, rng));
    db->close();
  }
  auto out = test::RunCommand("mdb-schema -T MUSTERI '" + path.string() + "' mysql");
  ASSERT_EQ(out.status, 0) << out.err;
  // Each index must come out with its columns in the order given in CustomerTable, the two-column
  // one included.
  EXPECT_NE(out.out.find("ADD PRIMARY KEY (`ID`)"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("`ADSOYAD` (`ADSOYAD`)"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("(`SEHIR`, `YAS`)"), std::string::npos) << out.out;
  auto count = test::RunCommand("mdb-count '" + path.string() + "' MUSTERI");
  EXPECT_EQ(count.out, "200\n");
}

}  // namespace
}  // namespace tezgah::jet
