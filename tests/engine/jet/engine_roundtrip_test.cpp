// Databases our engine writes, read back by our reader, by mdbtools and by
// mdb-reader: every column type, keys and indexes, many rows with Turkish
// text, NULLs and long values, a dropped table, an encoded database, and a
// table added to a database Access wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/data_page.h"
#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/jet_database.h"
#include "engine/locale_format.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using test::MdbDump;


// Creates the database at `file` and opens it again from disk. The path must be free, because
// CreateDatabase refuses a file that exists. The engine object is local and ends on return, while
// the database it opened lives on with the caller.
std::unique_ptr<Database> Fresh(const fs::path& file, int options = dbopt::Version40) {
  AccessEngine engine;
  Status st = engine.CreateDatabase(file, GeneralLocale, options);
  EXPECT_TRUE(st.ok) << st.message;
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &st);
  EXPECT_TRUE(db) << st.message;
  return db;
}

// For statements that must succeed; statements a test expects to be refused call Execute directly.
// The ASSERT leaves this helper alone, so the calling test carries on after a failure.
void Exec(Database& db, const std::string& sql) {
  Status st = db.Execute(sql);
  ASSERT_TRUE(st.ok) << sql << ": " << st.message;
}

// Takes a string because the std::string fill constructor repeats a single char, while a letter
// such as "ş" is two bytes in UTF-8.
std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// mdbtools gives a GUID as the hex of its text when binaries are exported
// as hex, and leaves out its last dash.
std::optional<std::string> Unhex(const std::optional<std::string>& v) {
  // Null and text of odd length come back unchanged, since hex comes in pairs. For example "7B31"
  // becomes "{1".
  if (!v || v->size() % 2) return v;
  std::string out;
  for (std::size_t i = 0; i < v->size(); i += 2) out += static_cast<char>(std::stoi(v->substr(i, 2), nullptr, 16));
  // The dashes go from both sides, here and in NoDashes, because the dash mdbtools leaves out
  // would otherwise make equal GUIDs differ.
  std::erase(out, '-');
  return out;
}

std::optional<std::string> NoDashes(std::optional<std::string> v) {
  if (v) std::erase(*v, '-');
  return v;
}

// Both readers agree with `rows` (canonical text, nullopt for Null) for table `name`.
void ExpectRows(const fs::path& file, const std::string& name, const std::vector<test::MdbRow>& rows) {
  // Both dumps are made before the first comparison. A failed ASSERT returns from the helper, so
  // if mdbtools disagrees on the row count, mdb-reader's rows are not compared.
  for (const MdbDump& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
    SCOPED_TRACE(dump.reader);
    ASSERT_TRUE(dump.ok()) << dump.error;
    const test::MdbTable* t = dump.Table(name);
    ASSERT_TRUE(t) << name;
    ASSERT_EQ(t->rows.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Rows are matched by position, so `rows` must be in the order the readers return them,
      // which in these tests is the order of insertion.
      ASSERT_EQ(t->rows[r].size(), rows[r].size()) << "row " << r;
      // An exact match is tried first and the GUID spelling is accepted from mdbtools alone. A
      // wrong cell adds a failure without stopping, so the other columns are still compared, and
      // messages are cut to 80 bytes because some cells hold thousands.
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        if (t->rows[r][c] != rows[r][c] && !(dump.reader == "mdbtools" && Unhex(t->rows[r][c]) == NoDashes(rows[r][c])))
          ADD_FAILURE() << "row " << r << " column " << t->columns[c].name << ": read '"
                        << t->rows[r][c].value_or("<NULL>").substr(0, 80) << "' expected '"
                        << rows[r][c].value_or("<NULL>").substr(0, 80) << "'";
    }
  }
}

class EngineRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    TEZGAH_REQUIRE_MDB_READERS();
    // The program locale is shared by the whole process, so the old one is kept and TearDown puts
    // it back for the tests that run afterwards.
    saved_ = ProgramLocale();
    SetProgramLocale(Locale::English());
  }
  void TearDown() override { SetProgramLocale(saved_); }
  Locale saved_;
};

// The table is made through SQL, but its rows go in as typed values through JetDatabase, which
// gives exact control of each stored value. The file is then read by the two outside readers and
// last through a recordset.
TEST_F(EngineRoundTrip, EveryColumnTypeReadsBackTheSameEverywhere) {
  fs::path file = test::FreshTempDir("jet-types") / "types.mdb";
  {
    auto db = Fresh(file);
    Exec(*db, "CREATE TABLE tipler (NO COUNTER PRIMARY KEY, EVET YESNO, BAYT BYTE, KISA SHORT, UZUN LONG, PARA CURRENCY,"
              " TEK SINGLE, CIFT DOUBLE, TARIH DATE, METIN TEXT(20), NOTLAR MEMO, IKILI BINARY(8), OLE LONGBINARY,"
              " KIMLIK GUID, ONDALIK DECIMAL(10,2))");
    EXPECT_TRUE(db->Close().ok);
  }
  {
    auto jdb = jet::JetDatabase::Open(file, true);
    jet::Guid g;
    // Bytes 0x10 to 0x1F, all different, so a wrong byte order shows. The text form reverses the
    // first three groups (10 11 12 13 reads as 13121110) and keeps the last eight bytes in order.
    for (int i = 0; i < 16; ++i) g.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x10 + i);
    jet::Decimal dec;
    dec.scale = 2;
    dec.negative = true;
    // The value is the magnitude divided by ten to the scale: 123456 with scale 2 and the negative
    // flag reads as -1234.56.
    dec.magnitude = {123456, 0, 0};
    std::string memo(3000, 'x');
    memo += "ğüşiöçĞÜŞİÖÇı";
    // At 9000 bytes the value is longer than two 4096-byte Jet 4 pages, so it has to be stored and
    // read back in pieces.
    jet::Bytes ole(9000);
    for (std::size_t i = 0; i < ole.size(); ++i) ole[i] = static_cast<std::uint8_t>(i * 7);
    // Null for the counter lets the engine number the row, which reads back as 1. SHORT gets its
    // lowest value and LONG its highest. Currency counts ten-thousandths, so -12345678 is
    // -1234.5678. Dates are days since 1899-12-30, so 45000.5 is noon on 2023-03-15.
    jdb->insertRow("tipler", {jet::Null{}, true, std::int64_t{200}, std::int64_t{-32768}, std::int64_t{2147483647},
                              jet::Currency{-12345678}, 1.5f, 3.25, jet::DateTime{45000.5}, std::string("Şişli"),
                              memo, jet::Bytes{1, 2, 3, 0xFF}, ole, g, dec});
    std::vector<jet::Value> empty(15, jet::Null{});
    // A Yes/No column in Jet has no Null, so this row gives false, read back as "0", while the
    // other columns stay Null and the counter becomes 2.
    empty[1] = false;
    jdb->insertRow("tipler", empty);
    jdb->close();
  }
  std::string memo(3000, 'x');
  memo += "ğüşiöçĞÜŞİÖÇı";
  std::string oleHex;
  for (std::size_t i = 0; i < 9000; ++i) {
    char b[3];
    // The inner cast wraps to one byte before printing. At i = 37 the product is 259, which must
    // print as "03"; without the cast it would be "103" and would not fit in the three-char
    // buffer.
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(static_cast<std::uint8_t>(i * 7)));
    oleHex += b;
  }
  ExpectRows(file, "tipler",
             {{"1", "1", "200", "-32768", "2147483647", "-1234.5678", "1.5", "3.25", "2023-03-15 12:00:00", "Şişli",
               memo, "010203FF", oleHex, "{13121110-1514-1716-1819-1A1B1C1D1E1F}", "-1234.56"},
              {"2", "0", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
               std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}});
  // Types and sizes as the DAO layer reports them.
  AccessEngine engine;
  Status st;
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &st);
  auto rs = tezgah::test::OrNull(db->OpenRecordset("tipler"), &st);
  ASSERT_TRUE(rs) << st.message;
  std::vector<std::pair<int, int>> typeSize;
  for (const auto& f : rs->Fields()) typeSize.emplace_back(f.Type, f.Size);
  // Text reports its declared length, MEMO and LONGBINARY report 0 because they have no fixed
  // size, and DECIMAL(10,2) reports 17 rather than its precision.
  std::vector<std::pair<int, int>> expected = {{dao::Long, 4},     {dao::Boolean, 1}, {dao::Byte, 1},    {dao::Integer, 2},
                                               {dao::Long, 4},     {dao::Currency, 8}, {dao::Single, 4}, {dao::Double, 8},
                                               {dao::Date, 8},     {dao::Text, 20},   {dao::Memo, 0},    {dao::VarBinary, 8},
                                               {dao::LongBinary, 0}, {dao::Guid, 16}, {dao::Decimal, 17}};
  EXPECT_EQ(typeSize, expected);
  // No move is made first: the recordset opens standing on the first row, the one with "Şişli".
  EXPECT_EQ(rs->Fields()[9].Value, "Şişli");
  EXPECT_EQ(rs->Fields()[9].SourceTable, "tipler");
}

// Index entries in key order, each pointing at a row whose key it is.
void ExpectIndexMatchesRows(const fs::path& file, const std::string& table, std::size_t rows) {
  // Checks the number and the order of the entries by walking each index tree from its root. It
  // does not compare an entry's key with the columns of the row it points at.
  auto db = jet::JetDatabase::Open(file, false);
  jet::TableDefinition def = db->table(table);
  ASSERT_FALSE(def.realIndexes.empty());
  for (const auto& ri : def.realIndexes) {
    jet::IndexTree tree(db->store(), def.page, ri.rootPage);
    std::vector<jet::IndexEntry> entries;
    ASSERT_NO_THROW(entries = tree.Scan());
    // One entry per row is expected in each index, so a missing entry and a leftover one both fail
    // here.
    ASSERT_EQ(entries.size(), rows);
    for (std::size_t i = 1; i < entries.size(); ++i) {
      const auto& a = entries[i - 1];
      const auto& b = entries[i];
      // In a unique index neighbouring keys must rise strictly, which also rules out duplicates.
      // Elsewhere equal keys are allowed, but their entries must then be in order of row position.
      if (ri.flags & jet::idxflag::Unique)
        ASSERT_LT(a.key, b.key) << i;
      else
        ASSERT_TRUE(a.key < b.key || (a.key == b.key && a.row < b.row)) << i;
    }
  }
}

TEST_F(EngineRoundTrip, TenThousandTurkishRowsWithATextKeyAndLongTexts) {
  fs::path file = test::FreshTempDir("jet-turkish") / "kisi.mdb";
  const std::string names[] = {"Çağrı", "Şükrü", "İsmail", "Ömer", "Ilgın", "Gülşah"};
  std::vector<test::MdbRow> expected;
  {
    auto db = Fresh(file);
    Exec(*db, "CREATE TABLE kisi (AD TEXT(50) NOT NULL PRIMARY KEY, SEHIR TEXT(50), YAS SHORT, NOTLAR MEMO)");
    for (int i = 0; i < 10000; ++i) {
      // The number makes each key unique while the six names alternate, giving "Çağrı 0", "Şükrü
      // 1" and so on to "Ömer 9999". Keys therefore arrive out of index order and inserts land all
      // over the tree.
      std::string ad = names[i % 6] + " " + std::to_string(i);
      // An empty string stands for NULL in this loop: it becomes the bare word NULL in the SQL and
      // nullopt in the expected row.
      std::string sehir = i % 7 == 0 ? "" : "Şanlıurfa";
      // Ten of the rows get 2500 letters "ş". At two bytes each that is 5000 bytes, more than one
      // 4096-byte page holds.
      std::string notlar = i % 1000 == 0 ? Repeat("ş", 2500) : "not " + std::to_string(i);
      std::string sql = "INSERT INTO kisi (AD, SEHIR, YAS, NOTLAR) VALUES ('" + ad + "', " +
                        (sehir.empty() ? std::string("NULL") : "'" + sehir + "'") + ", '" + std::to_string(i % 90) +
                        "', '" + notlar + "')";
      Exec(*db, sql);
      expected.push_back({ad, sehir.empty() ? std::nullopt : std::optional<std::string>(sehir),
                          std::to_string(i % 90), notlar});
    }
    // A duplicate key (case does not matter in the General order) changes nothing.
    EXPECT_FALSE(db->Execute("INSERT INTO kisi (AD) VALUES ('" + names[0] + " 0')").ok);
    EXPECT_TRUE(db->Close().ok);
  }
  // Taken after Close, when the file on disk is complete, so that it can be compared byte for byte
  // once the refused statements have run.
  std::string before = test::ReadFileBytes(file);
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    // Row 3 holds "Ömer 3" (3 % 6 picks the fourth name), so this key differs in case alone. The
    // statement after it leaves out the required key.
    EXPECT_FALSE(db->Execute("INSERT INTO kisi (AD, YAS) VALUES ('ömer 3', '1')").ok);
    EXPECT_FALSE(db->Execute("INSERT INTO kisi (SEHIR) VALUES ('anahtarsız')").ok);
    EXPECT_TRUE(db->Close().ok);
  }
  // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would print both binary files on a
  // failure.
  EXPECT_TRUE(test::ReadFileBytes(file) == before) << "a refused statement changed the file";
  ExpectRows(file, "kisi", expected);
  ExpectIndexMatchesRows(file, "kisi", 10000);
}

TEST_F(EngineRoundTrip, UniqueIndexAndCounterKeyRefuseDuplicates) {
  fs::path file = test::FreshTempDir("jet-unique") / "u.mdb";
  auto db = Fresh(file);
  Exec(*db, "CREATE TABLE uye (NO COUNTER PRIMARY KEY, EPOSTA TEXT(100) UNIQUE, AD TEXT(30))");
  Exec(*db, "INSERT INTO uye (EPOSTA, AD) VALUES ('a@x.com', 'A')");
  Exec(*db, "INSERT INTO uye (EPOSTA, AD) VALUES ('b@x.com', 'B')");
  EXPECT_FALSE(db->Execute("INSERT INTO uye (EPOSTA, AD) VALUES ('A@X.COM', 'C')").ok);
  // NULL does not count as a duplicate in the UNIQUE index, so two rows without an address are
  // both accepted.
  Exec(*db, "INSERT INTO uye (EPOSTA, AD) VALUES (NULL, 'D')");
  Exec(*db, "INSERT INTO uye (EPOSTA, AD) VALUES (NULL, 'E')");
  // An explicit value for the counter column is still checked against the primary key, and row 1
  // exists.
  EXPECT_FALSE(db->Execute("INSERT INTO uye (NO, EPOSTA) VALUES ('1', 'z@x.com')").ok);
  EXPECT_TRUE(db->Close().ok);
  ExpectRows(file, "uye", {{"1", "a@x.com", "A"}, {"2", "b@x.com", "B"}, {"3", std::nullopt, "D"}, {"4", std::nullopt, "E"}});
  auto read = tezgah::test::OrNull(AccessEngine().OpenDatabase(file))->TableDefs();
  ASSERT_TRUE(read.ok()) << read.status().message;
  const auto& tables = *read;
  // The table just created is expected last in the list, after whatever other tables TableDefs
  // reports.
  ASSERT_EQ(tables.back().Name, "uye");
  ASSERT_GE(tables.back().Indexes.size(), 2u);
  EXPECT_TRUE(tables.back().Indexes[0].Primary);
  EXPECT_EQ(tables.back().Indexes[0].Name, "PrimaryKey");
  EXPECT_EQ(tables.back().Indexes[0].Fields, std::vector<std::string>{"NO"});
}

TEST_F(EngineRoundTrip, DroppedTableLeavesNoTraceAndDuplicatesChangeNothing) {
  fs::path file = test::FreshTempDir("jet-drop") / "d.mdb";
  {
    auto db = Fresh(file);
    Exec(*db, "CREATE TABLE kalan (A TEXT(10))");
    Exec(*db, "CREATE TABLE giden (A COUNTER PRIMARY KEY, B MEMO)");
    // 300 memos of 200 bytes come to 60,000 bytes, so the table owns many pages by the time it is
    // dropped.
    for (int i = 0; i < 300; ++i) Exec(*db, "INSERT INTO giden (B) VALUES ('" + std::string(200, 'b') + "')");
    Exec(*db, "INSERT INTO kalan (A) VALUES ('durur')");
    EXPECT_TRUE(db->Close().ok);
  }
  std::string before = test::ReadFileBytes(file);
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    // Table names compare without case, so KALAN already exists. The other three are a table that
    // does not exist, a system table, and a SELECT, which Execute refuses because rows are read
    // through OpenRecordset.
    EXPECT_FALSE(db->Execute("CREATE TABLE KALAN (X SHORT)").ok);
    EXPECT_FALSE(db->Execute("DROP TABLE yok").ok);
    EXPECT_FALSE(db->Execute("DROP TABLE MSysObjects").ok);
    EXPECT_FALSE(db->Execute("SELECT * FROM kalan").ok);
    EXPECT_TRUE(db->Close().ok);
  }
  EXPECT_TRUE(test::ReadFileBytes(file) == before) << "a refused statement changed the file";
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    Exec(*db, "DROP TABLE giden");
    EXPECT_TRUE(db->Close().ok);
  }
  for (const MdbDump& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
    SCOPED_TRACE(dump.reader);
    ASSERT_TRUE(dump.ok()) << dump.error;
    EXPECT_EQ(dump.TableNames(), std::vector<std::string>{"kalan"});
  }
  ExpectRows(file, "kalan", {{"durur"}});
  auto jdb = jet::JetDatabase::Open(file, false);
  std::vector<jet::Value> v;
  // The first column of MSysACEs is the id of the object an entry belongs to. Ids of tables that
  // still exist are removed from the set; an id left below 0x0F000000 means DROP kept the access
  // entries of `giden`.
  auto aces = jdb->scan("MSysACEs");
  std::set<std::int64_t> objects;
  while (aces->next(v)) objects.insert(std::get<std::int64_t>(v[0]));
  for (const auto& t : jdb->tables()) objects.erase(t.id);
  for (auto id : objects) EXPECT_GE(id, 0x0F000000) << "access entry of a dropped table";
  EXPECT_FALSE(jdb->hasTable("giden"));
  // The catalogue's own indexes follow every CREATE and DROP.
  for (const char* system : {"MSysObjects", "MSysACEs"}) {
    SCOPED_TRACE(system);
    // The rows are counted by a scan of the table itself, which does not depend on the indexes
    // being checked against it.
    std::size_t rows = 0;
    auto cur = jdb->scan(system);
    while (cur->next(v)) ++rows;
    ExpectIndexMatchesRows(file, system, rows);
  }
}

// Access leaves usage-map entries for pages another table owns now: a DROP
// frees the table's own pages (rows, long values, indexes, definition) and
// never another table's.
TEST_F(EngineRoundTrip, DropFreesOnlyTheTablesOwnPages) {
  fs::path file = test::FreshTempDir("jet-drop-own") / "d.mdb";
  const std::string longNote(500, 'n');
  {
    auto db = Fresh(file);
    Exec(*db, "CREATE TABLE giden (A COUNTER PRIMARY KEY, B MEMO)");
    Exec(*db, "CREATE TABLE kalan (A TEXT(10), N MEMO)");
    for (int i = 0; i < 50; ++i) Exec(*db, "INSERT INTO giden (B) VALUES ('" + std::string(3000, 'b') + "')");
    Exec(*db, "INSERT INTO kalan (A, N) VALUES ('durur', '" + longNote + "')");
    EXPECT_TRUE(db->Close().ok);
  }
  // Lists `page` in the usage map `mapPointer` as well.
  auto listAlso = [](jet::FileStore& store, std::uint32_t mapPointer, jet::PageNumber page) {
    const jet::RowPointer at = jet::RowPointerFrom(mapPointer);
    jet::PageBuffer& map = store.modify(at.page);
    const jet::RowSpan row = jet::FindRow(map, at.row);
    // Byte 0 is the map's kind, bytes 1 to 4 the first page it covers, and the bits start at byte
    // 5. With start page 0, page 21 is bit 5 of the third bitmap byte, mask 0x20.
    if (map[row.start] == 0x00) {  // inline: a start page and the bits
      const std::uint32_t bit = page - jet::U32(map, row.start + 1);
      // The page must lie within the range the row's bitmap covers, or the write would run over
      // whatever follows the row.
      ASSERT_LT(row.start + 5 + bit / 8, row.end);
      map[row.start + 5 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    } else {  // by reference: slots naming bitmap pages
      ASSERT_EQ(map[row.start], 0x01);
      // A bitmap page has a 4-byte header, which leaves (4096 - 4) * 8 = 32736 bits. Page 40000 is
      // thus in slot 1 at bit 7264, which is byte 4 + 908 of that bitmap page.
      constexpr std::uint32_t perMapPage = (jet::kPageSize - 4) * 8;
      const jet::PageNumber bits = jet::U32(map, row.start + 1 + 4 * (page / perMapPage));
      // A slot of 0 names no bitmap page, and writing through it would change page 0, the database
      // header.
      ASSERT_NE(bits, 0u);
      const std::uint32_t bit = page % perMapPage;
      store.modify(bits)[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    // Read back with the engine's own function, to prove the bit landed where DROP will look for
    // it.
    auto listed = jet::ReadUsageMap(store, mapPointer);
    ASSERT_NE(std::find(listed.begin(), listed.end(), page), listed.end());
  };
  jet::PageNumber gidenPage = 0;
  std::size_t keptLongValuePages = 0;
  {
    auto jdb = jet::JetDatabase::Open(file, true);
    jdb->beginChange();  // the pages below are changed by hand, as a writer would
    const jet::TableDefinition gone = jdb->definition("giden");
    const jet::TableDefinition kept = jdb->definition("kalan");
    gidenPage = gone.page;
    ASSERT_EQ(gone.longValueMaps.size(), 1u);
    ASSERT_EQ(kept.longValueMaps.size(), 1u);
    const auto keptLongValues = jet::ReadUsageMap(jdb->store(), kept.longValueMaps[0].ownedMap);
    // Counted before the extra entries are made and before the drop, as the number of long-value
    // pages that must remain at the end.
    keptLongValuePages = keptLongValues.size();
    ASSERT_GE(keptLongValuePages, 1u);
    // Puts a row page of `kalan` in the map of `giden`, and the next call does the same with a
    // long-value page. A DROP that freed whatever its maps list would destroy both.
    listAlso(jdb->store(), gone.ownedMap, jet::ReadUsageMap(jdb->store(), kept.ownedMap).at(0));
    listAlso(jdb->store(), gone.longValueMaps[0].ownedMap, keptLongValues.at(0));
    jdb->flush();
  }
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    Exec(*db, "DROP TABLE giden");
    EXPECT_TRUE(db->Close().ok);
  }
  // The row and its 500-letter note must still be readable, which shows that the two wrongly
  // listed pages were not freed.
  ExpectRows(file, "kalan", {{"durur", longNote}});
  const std::string bytes = test::ReadFileBytes(file);
  std::size_t longValuePages = 0;
  // The file is examined page by page without the engine. Page 0 is skipped because it is the
  // database header.
  for (std::size_t p = 1; p < bytes.size() / jet::kPageSize; ++p) {
    const auto* page = reinterpret_cast<const std::uint8_t*>(bytes.data()) + p * jet::kPageSize;
    std::uint32_t owner = 0;
    std::memcpy(&owner, page + 4, 4);
    // Pages of these three types hold at byte 4 the definition page of the table that owns them,
    // so none may still name the dropped table.
    const bool ownedPage = page[0] == 0x01 || page[0] == 0x03 || page[0] == 0x04;
    EXPECT_FALSE(ownedPage && owner == gidenPage) << "page " << p << " of the dropped table was kept";
    // Long-value pages carry a common marker instead of their table's number, so the owner check
    // above cannot tell whose they are. They are counted instead, and the total must equal what
    // `kalan` had.
    longValuePages += page[0] == 0x01 && owner == jet::kLvalOwner ? 1 : 0;
  }
  EXPECT_EQ(longValuePages, keptLongValuePages) << "the dropped table's long values stay behind";
}

TEST_F(EngineRoundTrip, EncodedDatabaseOpensInBothReaders) {
  fs::path file = test::FreshTempDir("jet-encoded") / "e.mdb";
  {
    auto db = Fresh(file, dbopt::Encrypt | dbopt::Version40);
    Exec(*db, "CREATE TABLE gizli (NO COUNTER PRIMARY KEY, AD TEXT(20))");
    Exec(*db, "INSERT INTO gizli (AD) VALUES ('görünmez')");
    EXPECT_TRUE(db->Close().ok);
  }
  EXPECT_EQ(test::ReadFileBytes(file).find("gizli"), std::string::npos) << "table names are readable in an encoded file";
  auto store = jet::FileStore::Open(file, false);
  // A key other than 0 in the header is what readers need to decode the pages, so it must have
  // been stored with the file.
  EXPECT_NE(store->header().databaseKey, 0u);
  ExpectRows(file, "gizli", {{"1", "görünmez"}});
}

TEST_F(EngineRoundTrip, TableAddedToAnAccessFileKeepsEverythingElse) {
  TEZGAH_NEED_DATA("mdb/access/V2003/testV2003.mdb");
  fs::path source = test::SharedTestData() / "mdb/access/V2003/testV2003.mdb";
  fs::path file = test::FreshTempDir("jet-addto") / "copy.mdb";
  fs::copy_file(source, file);
  // copy_file may carry over the source's mode, and a read-only copy could not be opened for the
  // changes below.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  // Each reader's later output is compared with its own output from before, so differences in how
  // the two spell values do not matter.
  MdbDump toolsBefore = test::ReadWithMdbTools(file), readerBefore = test::ReadWithMdbReader(file);
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    ASSERT_TRUE(db);
    Exec(*db, "CREATE TABLE eklenen (NO COUNTER PRIMARY KEY, AD TEXT(40))");
    for (int i = 0; i < 500; ++i) Exec(*db, "INSERT INTO eklenen (AD) VALUES ('satır " + std::to_string(i) + "')");
    EXPECT_TRUE(db->Close().ok);
  }
  MdbDump toolsAfter = test::ReadWithMdbTools(file), readerAfter = test::ReadWithMdbReader(file);
  for (auto [before, after] : {std::pair{&toolsBefore, &toolsAfter}, std::pair{&readerBefore, &readerAfter}}) {
    SCOPED_TRACE(after->reader);
    ASSERT_TRUE(after->ok()) << after->error;
    // Walks the tables of the first dump, so the new table does not disturb the comparison and is
    // checked separately below.
    for (const auto& t : before->tables) {
      const test::MdbTable* now = after->Table(t.name);
      ASSERT_TRUE(now) << t.name;
      EXPECT_EQ(now->rows, t.rows) << t.name;
    }
    const test::MdbTable* added = after->Table("eklenen");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->rows.size(), 500u);
  }
  // Dropping a table Access wrote leaves the others as they were.
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    Exec(*db, "DROP TABLE Table2");
    EXPECT_TRUE(db->Close().ok);
  }
  MdbDump toolsDropped = test::ReadWithMdbTools(file), readerDropped = test::ReadWithMdbReader(file);
  // Compared with the dumps of the untouched copy again, so this covers the effects of the added
  // table and of the drop together.
  for (auto [before, after] : {std::pair{&toolsBefore, &toolsDropped}, std::pair{&readerBefore, &readerDropped}}) {
    SCOPED_TRACE(after->reader);
    ASSERT_TRUE(after->ok()) << after->error;
    EXPECT_FALSE(after->Table("Table2"));
    for (const auto& t : before->tables)
      if (t.name != "Table2") {
        const test::MdbTable* now = after->Table(t.name);
        ASSERT_TRUE(now) << t.name;
        EXPECT_EQ(now->rows, t.rows) << t.name;
      }
  }
}

TEST_F(EngineRoundTrip, WideTableDefinitionSpansPages) {
  fs::path file = test::FreshTempDir("jet-wide") / "w.mdb";
  std::string sql = "CREATE TABLE genis (";
  std::vector<std::string> insertCols, values;
  // Each name has 27 to 29 characters. At two bytes a character, the 120 names alone take 6740
  // bytes, so the definition cannot fit in one 4096-byte page.
  for (int i = 0; i < 120; ++i) {
    std::string name = "UZUN_BIR_SUTUN_ADI_NUMARA_" + std::to_string(i);
    sql += (i ? "," : "") + name + (i % 3 == 0 ? " SHORT" : " TEXT(10)");
    insertCols.push_back(name);
    // Must follow the same i % 3 rule as the column types above: column 3 is SHORT and gets "3",
    // column 4 is TEXT and gets "d4".
    values.push_back(i % 3 == 0 ? std::to_string(i) : "d" + std::to_string(i));
  }
  sql += ")";
  {
    auto db = Fresh(file);
    Exec(*db, sql);
    std::string ins = "INSERT INTO genis (", vals = ") VALUES (";
    for (std::size_t i = 0; i < insertCols.size(); ++i) {
      ins += (i ? "," : "") + insertCols[i];
      vals += std::string(i ? "," : "") + "'" + values[i] + "'";
    }
    Exec(*db, ins + vals + ")");
    EXPECT_TRUE(db->Close().ok);
  }
  // The chain lists the pages the definition occupies. More than one proves that the test reached
  // the case it is for.
  EXPECT_GT(jet::JetDatabase::Open(file, false)->table("genis").chain.size(), 1u);
  test::MdbRow row;
  for (const auto& v : values) row.push_back(v);
  ExpectRows(file, "genis", {row});
}

TEST_F(EngineRoundTrip, NotNullColumnsAreRequiredAfterReopening) {
  fs::path file = test::FreshTempDir("jet-required") / "r.mdb";
  {
    auto db = Fresh(file);
    Exec(*db, "CREATE TABLE zorunlu (AD TEXT(20) NOT NULL, YAS SHORT NOT NULL, NOTLAR MEMO)");
    Exec(*db, "INSERT INTO zorunlu (AD, YAS) VALUES ('dolu', '3')");
    EXPECT_TRUE(db->Close().ok);
  }
  {
    // Opened anew, so the NOT NULL rule has to come from what was stored in the file and not from
    // the CREATE statement in memory.
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    EXPECT_FALSE(db->Execute("INSERT INTO zorunlu (AD) VALUES ('yaşsız')").ok);
    EXPECT_FALSE(db->Execute("INSERT INTO zorunlu (YAS, NOTLAR) VALUES ('4', 'adsız')").ok);
    Exec(*db, "INSERT INTO zorunlu (AD, YAS) VALUES ('ikinci', '5')");
    EXPECT_TRUE(db->Close().ok);
  }
  ExpectRows(file, "zorunlu", {{"dolu", "3", std::nullopt}, {"ikinci", "5", std::nullopt}});
  // mdb-schema prints the flags as another program sees them: both required columns must show NOT
  // NULL and the memo must not.
  auto schema = test::RunCommand("mdb-schema -T zorunlu '" + file.string() + "' access");
  EXPECT_NE(schema.out.find("[AD]\t\t\tText (20) NOT NULL"), std::string::npos) << schema.out;
  EXPECT_NE(schema.out.find("Integer NOT NULL"), std::string::npos) << schema.out;
  EXPECT_EQ(schema.out.find("Memo/Hyperlink (255) NOT NULL"), std::string::npos) << schema.out;
}

// Names typed in another case, Turkish letters included, find the table and
// column the catalogue holds, as the statement's own checks do.
TEST(EngineNames, MatchWithoutCaseInTurkishToo) {
  fs::path dir = test::FreshTempDir("jet-names");
  AccessEngine engine;
  ASSERT_TRUE(engine.CreateDatabase(dir / "a.mdb", GeneralLocale, dbopt::Version40).ok);
  auto db = tezgah::test::OrNull(engine.OpenDatabase(dir / "a.mdb"));
  ASSERT_TRUE(db->Execute("CREATE TABLE Şehirler (Ülke TEXT(20), Şube TEXT(20))").ok);
  EXPECT_FALSE(db->Execute("CREATE TABLE ŞEHIRLER (A TEXT(5))").ok);
  EXPECT_TRUE(db->Execute("INSERT INTO şehirler (üLKE, şUBE) VALUES ('Türkiye', 'Çankaya')").ok);
  Status st;
  auto rs = tezgah::test::OrNull(db->OpenRecordset("şehirler"), &st);
  ASSERT_TRUE(rs) << st.message;
  EXPECT_EQ(rs->Fields()[1].Value, "Çankaya");
  // Closed before the DROP below, so that no recordset is still open on the table.
  rs->Close();
  EXPECT_TRUE(db->Execute("DROP TABLE ŞEHIRLER").ok);
  auto tables = db->TableDefs();
  ASSERT_TRUE(tables.ok()) << tables.status().message;
  for (const auto& t : *tables) EXPECT_NE(t.Name, "Şehirler");
}

TEST(EngineErrors, RefusalsAreClearAndCreateNothing) {
  fs::path dir = test::FreshTempDir("jet-errors");
  // Engine 3.5 makes Access 97 files only.
  EXPECT_FALSE(AccessEngine(EngineClass35).CreateDatabase(dir / "97.mdb", GeneralLocale, dbopt::Version40).ok);
  // A refusal must not leave an empty or half-made file at the path.
  EXPECT_FALSE(fs::exists(dir / "97.mdb"));
  AccessEngine engine;
  ASSERT_TRUE(engine.CreateDatabase(dir / "a.mdb", GeneralLocale, dbopt::Version40).ok);
  std::string before = test::ReadFileBytes(dir / "a.mdb");
  EXPECT_FALSE(engine.CreateDatabase(dir / "a.mdb", GeneralLocale, dbopt::Version40).ok);
  EXPECT_EQ(test::ReadFileBytes(dir / "a.mdb"), before);
  // The Turkish sort order, 0x041F, is refused, while code page 1254 with the General order 0x0409
  // is accepted just below and must end up in the header.
  EXPECT_FALSE(engine.CreateDatabase(dir / "b.mdb", ";LANGID=0x041F;CP=1254;COUNTRY=90", dbopt::Version40).ok);
  EXPECT_FALSE(fs::exists(dir / "b.mdb"));
  EXPECT_TRUE(engine.CreateDatabase(dir / "c.mdb", ";LANGID=0x0409;CP=1254;COUNTRY=0", dbopt::Version40).ok);
  EXPECT_EQ(jet::FileStore::Open(dir / "c.mdb", false)->header().codePage, 1254);
  Status st;
  { std::ofstream(dir / "not.mdb") << "merhaba dünya, bu bir veritabanı değil"; }
  // `st` is reused by the failing opens that follow. For a file that is not a database, the
  // message must at least mention Access.
  EXPECT_FALSE(tezgah::test::OrNull(engine.OpenDatabase(dir / "not.mdb"), &st));
  EXPECT_NE(st.message.find("Access"), std::string::npos) << st.message;
  EXPECT_FALSE(tezgah::test::OrNull(engine.OpenDatabase(dir / "yok.mdb"), &st));
  fs::copy_file(dir / "a.mdb", dir / "short.mdb");
  // Two whole pages and 100 bytes of a third: the header is intact, but the file ends in the
  // middle of a page and lacks most of its tables.
  fs::resize_file(dir / "short.mdb", 2 * jet::kPageSize + 100);
  EXPECT_FALSE(tezgah::test::OrNull(engine.OpenDatabase(dir / "short.mdb"), &st));
  // Runs last so that it covers the refused and the successful calls above: no file with "tezgah-"
  // in its name may remain in the folder.
  for (const auto& f : fs::directory_iterator(dir))
    EXPECT_EQ(f.path().filename().string().find("tezgah-"), std::string::npos) << "left behind: " << f.path();
}

}  // namespace
}  // namespace tezgah
