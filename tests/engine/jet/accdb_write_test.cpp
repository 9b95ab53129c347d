// Access 2007 and later (.accdb) files written by the engine: the header and
// catalogue of a new file as the readers and mdbtools' version check see
// them, files Access made changed by a script with every other table as the
// readers saw it before, the rows Access keeps to itself (calculated and
// complex columns) refused with the file left as it was, and the new
// types' values in the form Access stores them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "access/mdb_exec.h"
#include "engine/access_engine.h"
#include "engine/jet/corpus_insert.h"
#include "engine/jet/extended_date.h"
#include "engine/jet/file_store.h"
#include "engine/jet/index_checks.h"
#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/jet_database.h"
#include "engine/jetsql/convert.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

struct AceKind {
  const char* name;
  ExecKind kind;
  std::uint8_t version;
  const char* mdbVer;  // what mdb-ver prints
};
constexpr AceKind kKinds[] = {{"Access2007", ExecKind::Access2007, 2, "ACE12"},
                              {"Access2010", ExecKind::Access2010, 3, "ACE14"},
                              {"Access2016", ExecKind::Access2016, 5, "ACE16"}};

// Every table of a file as our engine reads it, each row one text (complex
// columns as their values joined).
std::map<std::string, std::vector<std::string>> OwnReading(const fs::path& file) {
  std::map<std::string, std::vector<std::string>> out;
  Status status;
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &status);
  EXPECT_TRUE(db) << status.message;
  if (!db) return out;
  auto names = UserTableNames(*db);
  EXPECT_TRUE(names) << names.status().message;
  if (!names) return out;
  for (const auto& name : *names) {
    auto rs = tezgah::test::OrNull(db->OpenRecordset(name), &status);
    if (!rs) {
      out[name].push_back("<" + status.message + ">");
      continue;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
      std::string row;
      for (const auto& f : rs->Fields()) row += (f.IsNull ? std::string("<Null>") : f.Value) + "|";
      out[name].push_back(row);
    }
  }
  return out;
}

TEST(AccdbWrite, ANewFileIsOfItsKind) {
  TEZGAH_NEED(test::ProgramMissing("mdb-ver") + test::ProgramMissing("mdb-tables"));
  const fs::path dir = test::FreshTempDir("accdb-new-kinds");
  for (const AceKind& k : kKinds) {
    SCOPED_TRACE(k.name);
    const fs::path file = dir / (std::string(k.name) + ".accdb");
    ASSERT_TRUE(ExecStatement(file, "CREATE TABLE Kayit (No LONG)", NewDatabaseKindFor(k.kind, file)).ok);
    const std::string bytes = test::ReadFileBytes(file);
    ASSERT_GE(bytes.size(), 4096u);
    EXPECT_EQ(bytes.substr(4, 15), "Standard ACE DB");
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x14]), k.version);
    const auto ver = test::RunCommand("mdb-ver " + test::ShellQuote(file.string()));
    EXPECT_EQ(ver.status, 0) << ver.err;
    EXPECT_EQ(ver.out, std::string(k.mdbVer) + "\n");
    // The catalogue holds the complex-column tables Access looks up.
    const auto tables = test::RunCommand("mdb-tables -S -1 " + test::ShellQuote(file.string()));
    EXPECT_EQ(tables.status, 0) << tables.err;
    for (const char* system : {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships", "MSysComplexColumns",
                               "MSysComplexType_Long", "MSysComplexType_Text", "MSysComplexType_Attachment", "Kayit"})
      EXPECT_NE(tables.out.find(std::string(system) + "\n"), std::string::npos) << system << "\n" << tables.out;
    auto db = JetDatabase::Open(file, false);
    EXPECT_EQ(db->table("MSysComplexType_Attachment").columns.size(), 6u);
    EXPECT_EQ(db->store().header().sortOrder, 0x0409);
    EXPECT_EQ(db->store().header().sortVersion, 0);  // "General - Legacy", whose keys the engine writes
  }
}

// A table definition as far as Access's empty file and ours must agree:
// its kind, the columns (name, type, flags) and the indexes (name, kind,
// flags, columns).
std::string Shape(const TableDefinition& def) {
  std::string out = "table " + std::to_string(def.tableType) + "\n";
  for (const auto& c : def.columns)
    out += "column " + c.name + " " + std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.flags) + "\n";
  for (const auto& li : def.indexes) {
    const auto& ri = def.realIndexes[li.realIndex];
    out += "index " + li.name + " " + std::to_string(li.indexType) + " " + std::to_string(ri.flags);
    for (const auto& kc : ri.columns) out += " " + std::to_string(kc.columnNumber);
    out += "\n";
  }
  return out;
}

// The complex-column tables of a new file are shaped as Access shapes them
// in its own empty Access 2007 file.
TEST(AccdbWrite, TheComplexColumnTablesAreShapedAsAccessShapesThem) {
  constexpr const char* kEmpty = "mdb/accdb/other/empty2007.accdb";
  TEZGAH_NEED_DATA(kEmpty);
  const fs::path file = test::FreshTempDir("accdb-complex-tables") / "yeni.accdb";
  ASSERT_TRUE(AccessEngine().CreateDatabase(file, GeneralLocale, dbopt::Version120).ok);
  auto ours = JetDatabase::Open(file, false);
  auto access = JetDatabase::Open(test::SharedTestData() / kEmpty, false);
  for (const char* name : {"MSysComplexColumns", "MSysComplexType_UnsignedByte", "MSysComplexType_Short",
                           "MSysComplexType_Long", "MSysComplexType_IEEESingle", "MSysComplexType_IEEEDouble",
                           "MSysComplexType_GUID", "MSysComplexType_Decimal", "MSysComplexType_Text",
                           "MSysComplexType_Attachment"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Shape(ours->table(name)), Shape(access->table(name)));
  }
  auto flagsOf = [](JetDatabase& db) {
    std::map<std::string, std::int32_t> out;
    for (const auto& e : db.tables())
      if (e.name.rfind("MSysComplex", 0) == 0) out[e.name] = e.flags;
    return out;
  };
  EXPECT_EQ(flagsOf(*ours), flagsOf(*access));
}

// The .accdb files of the corpus that the engine changes: Access's own
// (2007, 2010, 2019) and the empty ones of each format.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  const fs::path root = test::SharedTestData() / "mdb/accdb";
  for (const char* folder : {"V2007", "V2010", "V2019", "other"})
    for (const auto& e : fs::directory_iterator(root / folder))
      if (e.path().extension() == ".accdb") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The catalogue's name index as a reader that looks a table up by name
// relies on it: well formed, every index of the catalogue in key order, and
// the table's entry there (or not) under the key of its parent and name in
// the file's sort order, pointing at its catalogue row.
void ExpectCatalogueIndexHolds(const fs::path& file, const std::string& name, bool present) {
  SCOPED_TRACE("catalogue index of " + file.filename().string());
  auto db = JetDatabase::Open(file, false);
  const TableDefinition catalogue = db->table("MSysObjects");
  std::optional<CatalogEntry> entry;
  for (const CatalogEntry& e : db->tables())
    if (e.name == name) entry = e;
  ASSERT_EQ(entry.has_value(), present);
  const ColumnDef* nameColumn = nullptr;
  for (const ColumnDef& c : catalogue.columns)
    if (c.name == "Name") nameColumn = &c;
  ASSERT_NE(nameColumn, nullptr);
  EXPECT_EQ(nameColumn->sortVersion, db->store().header().sortVersion);
  std::int32_t parent = entry ? entry->parentId : 0;
  if (!entry)
    for (const CatalogEntry& e : db->tables()) parent = e.name == "MSysObjects" ? e.parentId : parent;
  const Bytes key = EncodeIndexKey({Value{std::int64_t{parent}}, Value{name}},
                                   {{ColumnType::Long}, {ColumnType::Text, true, 0, nameColumn->sortOrder,
                                                          nameColumn->sortVersion, false, false}});
  bool nameIndexSeen = false;
  for (const auto& ri : catalogue.realIndexes) {
    test::ExpectWellFormedIndex(db->store(), ri.rootPage, catalogue.page);
    IndexTree tree(db->store(), catalogue.page, ri.rootPage);
    std::vector<IndexEntry> entries;
    ASSERT_NO_THROW(entries = tree.Scan());
    for (std::size_t i = 1; i < entries.size(); ++i)
      EXPECT_TRUE(entries[i - 1].key < entries[i].key ||
                  (entries[i - 1].key == entries[i].key && entries[i - 1].row < entries[i].row))
          << "entry " << i << " out of order";
    if (ri.columns.size() != 2) continue;
    nameIndexSeen = true;
    std::size_t found = 0;
    for (const IndexEntry& e : entries)
      if (e.key == key) {
        ++found;
        if (entry) EXPECT_EQ(e.row, entry->row);
      }
    EXPECT_EQ(found, present ? 1u : 0u);
  }
  EXPECT_TRUE(nameIndexSeen);
}

TEST(AccdbWrite, CorpusFilesKeepEveryOtherTableAsTheReadersSawIt) {
  TEZGAH_NEED_DATA("mdb/accdb");
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path dir = test::FreshTempDir("accdb-corpus-change");
  const std::string script =
      "CREATE TABLE Yeni_Tablo (No COUNTER NOT NULL PRIMARY KEY, Ad TEXT(40), Tutar CURRENCY, Notlar MEMO);\n"
      "INSERT INTO Yeni_Tablo (Ad, Tutar, Notlar) VALUES ('Çağrı Öztürk', 12.5, 'ilk');\n"
      "INSERT INTO Yeni_Tablo (Ad, Notlar) VALUES ('İkinci', '" + std::string(5000, 'x') + "');\n";
  std::size_t changed = 0, insertedRows = 0;
  for (const fs::path& source : CorpusFiles()) {
    SCOPED_TRACE(source.filename().string());
    const fs::path file = dir / source.filename();
    fs::copy_file(source, file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const test::MdbDump toolsBefore = test::ReadWithMdbTools(file), readerBefore = test::ReadWithMdbReader(file);
    const auto ownBefore = OwnReading(file);
    const std::string bytesBefore = test::ReadFileBytes(file);
    const Status ran = ExecScript(file, script, "betik");
    ASSERT_TRUE(ran) << ran.message;
    ++changed;
    EXPECT_TRUE(WorkingFilesBeside(file).empty());
    for (const auto* pair : {&toolsBefore, &readerBefore}) {
      const test::MdbDump after = pair->reader == "mdbtools" ? test::ReadWithMdbTools(file) : test::ReadWithMdbReader(file);
      if (!pair->ok()) {
        // The reader could not read Access's file either; it fails no other way now.
        EXPECT_EQ(after.error, pair->error);
        continue;
      }
      ASSERT_TRUE(after.ok()) << after.reader << ": " << after.error;
      for (const auto& before : pair->tables) {
        const test::MdbTable* now = after.Table(before.name);
        ASSERT_NE(now, nullptr) << after.reader << " lost " << before.name;
        EXPECT_EQ(now->rows, before.rows) << after.reader << " " << before.name;
      }
      const test::MdbTable* added = after.Table("Yeni_Tablo");
      ASSERT_NE(added, nullptr) << after.reader;
      ASSERT_EQ(added->rows.size(), 2u) << after.reader;
      EXPECT_EQ(added->rows[0][1], std::optional<std::string>("Çağrı Öztürk")) << after.reader;
      EXPECT_EQ(added->rows[1][3], std::optional<std::string>(std::string(5000, 'x'))) << after.reader;
    }
    auto ownAfter = OwnReading(file);
    ASSERT_EQ(ownAfter.count("Yeni_Tablo"), 1u);
    EXPECT_EQ(ownAfter["Yeni_Tablo"].size(), 2u);
    ownAfter.erase("Yeni_Tablo");
    EXPECT_EQ(ownAfter, ownBefore);  // complex columns' values included
    ExpectCatalogueIndexHolds(file, "Yeni_Tablo", true);
    // And the table goes again, leaving the others.
    ASSERT_TRUE(ExecStatement(file, "DROP TABLE Yeni_Tablo").ok);
    EXPECT_EQ(OwnReading(file), ownBefore);
    ExpectCatalogueIndexHolds(file, "Yeni_Tablo", false);

    // A row into each table of Access's that takes one (in a file of the
    // newer sort order too, where an indexed text with a character outside
    // its codes is refused): that table has one row more for every reader,
    // and every other table stays as it was.
    for (const auto& [table, rows] : ownBefore) {
      const std::string sql = test::InsertFor(file, table);
      if (sql.empty()) continue;
      SCOPED_TRACE(sql);
      const std::string bytes = test::ReadFileBytes(file);
      const auto ownNow = OwnReading(file);
      const test::MdbDump toolsNow = test::ReadWithMdbTools(file);
      const Status inserted = ExecStatement(file, sql);
      if (!inserted) {
        // A key the row repeats, a calculated or complex column, a type the
        // row cannot take: said, and nothing changed.
        EXPECT_EQ(test::ReadFileBytes(file), bytes) << inserted.message;
        continue;
      }
      ++insertedRows;
      auto ownThen = OwnReading(file);
      EXPECT_EQ(ownThen[table].size(), rows.size() + 1);
      ownThen[table] = ownNow.at(table);
      EXPECT_EQ(ownThen, ownNow);
      const test::MdbDump toolsThen = test::ReadWithMdbTools(file);
      ASSERT_TRUE(toolsThen.ok()) << toolsThen.error;
      for (const auto& t : toolsNow.tables) {
        const test::MdbTable* then = toolsThen.Table(t.name);
        ASSERT_NE(then, nullptr) << t.name;
        if (t.name == table) {
          EXPECT_EQ(then->rows.size(), t.rows.size() + 1);
          std::multiset<test::MdbRow> kept(then->rows.begin(), then->rows.end());
          for (const auto& row : t.rows) {
            auto it = kept.find(row);
            ASSERT_NE(it, kept.end()) << "a row of " << t.name << " is gone";
            kept.erase(it);
          }
        } else {
          EXPECT_EQ(then->rows, t.rows) << t.name;
        }
      }
    }
  }
  EXPECT_GE(insertedRows, 25u);
  std::cerr << changed << " files took the new table, " << insertedRows << " tables of Access's a row\n";
  EXPECT_EQ(changed, CorpusFiles().size());  // Access 2010's General order too, for a name its codes cover
}

// A file Access 2010 keeps in its newer General order takes a table whose
// name that order's codes cover, and rows whose indexed texts they cover,
// each in its place in the index; other names and texts are refused with
// the character named, and the file stays as it was.
TEST(AccdbWrite, TheNewerGeneralOrderTakesTheNamesAndTextsItsCodesCover) {
  constexpr const char* kEmpty2010 = "mdb/accdb/other/empty2010.accdb";
  TEZGAH_NEED_DATA(kEmpty2010);
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path file = test::FreshTempDir("accdb-general-2010") / "bos2010.accdb";
  fs::copy_file(test::SharedTestData() / kEmpty2010, file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(JetDatabase::Open(file, false)->store().header().sortVersion, 1);

  struct Step {
    std::string sql;
    const char* refusal;  // empty: done
  };
  const Step steps[] = {
      {"CREATE TABLE Yazar (No LONG)", "'z' karakterinin dizin karşılığı bilinmiyor; 'Yazar'"},
      {"CREATE TABLE Kod_Listesi (Kod TEXT(20) NOT NULL PRIMARY KEY, Ad TEXT(50))", ""},
      {"INSERT INTO Kod_Listesi (Kod, Ad) VALUES ('B-2', 'Çağrı Öztürk')", ""},  // Ad has no index
      {"INSERT INTO Kod_Listesi (Kod, Ad) VALUES ('a 1', 'x')", ""},
      {"INSERT INTO Kod_Listesi (Kod, Ad) VALUES ('A.10', NULL)", ""},
      {"INSERT INTO Kod_Listesi (Kod, Ad) VALUES ('QWERTY_7', 'son')", ""},
      {"INSERT INTO Kod_Listesi (Kod) VALUES ('Çay')", "'Ç' karakterinin dizin karşılığı bilinmiyor"},
      {"INSERT INTO Kod_Listesi (Kod) VALUES ('b-2')", "zaten var"},  // the order is case-blind
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.sql);
    const std::string before = test::ReadFileBytes(file);
    const Status st = ExecStatement(file, step.sql);
    if (!*step.refusal) {
      EXPECT_TRUE(st.ok) << st.message;
      continue;
    }
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.message.find(step.refusal), std::string::npos) << st.message;
    EXPECT_EQ(test::ReadFileBytes(file), before);
    EXPECT_TRUE(WorkingFilesBeside(file).empty());
  }

  const std::vector<test::MdbRow> expected = {{"A.10", std::nullopt}, {"B-2", "Çağrı Öztürk"}, {"QWERTY_7", "son"},
                                              {"a 1", "x"}};
  for (const test::MdbDump& dump : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
    ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
    const test::MdbTable* table = dump.Table("Kod_Listesi");
    ASSERT_NE(table, nullptr) << dump.reader;
    std::vector<test::MdbRow> rows = table->rows;
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expected) << dump.reader;
  }
  ExpectCatalogueIndexHolds(file, "Kod_Listesi", true);
  {
    // The primary key's entries in the newer order: "a 1" < "A.10" < "B-2" < "QWERTY_7".
    auto db = JetDatabase::Open(file, false);
    const TableDefinition def = db->table("Kod_Listesi");
    EXPECT_EQ(def.columns[0].sortVersion, 1);
    ASSERT_EQ(def.realIndexes.size(), 1u);
    IndexTree tree(db->store(), def.page, def.realIndexes[0].rootPage);
    std::vector<IndexEntry> entries;
    ASSERT_NO_THROW(entries = tree.Scan());
    std::vector<Bytes> keys;
    for (const char* kod : {"a 1", "A.10", "B-2", "QWERTY_7"})
      keys.push_back(EncodeIndexKey({Value{std::string(kod)}}, {{ColumnType::Text, true, 0, 1033, 1, false, false}}));
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(entries[i].key, keys[i]) << i;
  }

  ASSERT_TRUE(ExecStatement(file, "DROP TABLE Kod_Listesi").ok);
  ExpectCatalogueIndexHolds(file, "Kod_Listesi", false);
  const test::MdbDump after = test::ReadWithMdbTools(file);
  ASSERT_TRUE(after.ok()) << after.error;
  EXPECT_EQ(after.Table("Kod_Listesi"), nullptr);
}

// Rows of a table with a calculated or a complex column are Access's to
// make; so is dropping a table whose complex values live elsewhere.
TEST(AccdbWrite, RowsAccessMakesItselfAreRefused) {
  TEZGAH_NEED_DATA("mdb/accdb");
  const fs::path dir = test::FreshTempDir("accdb-refused-rows");
  struct Case {
    const char* file;
    const char* sql;
    const char* reason;
  };
  const Case cases[] = {
      {"V2010/calcFieldTestV2010.accdb", "INSERT INTO Table1 (ID, FirstName) VALUES (100, 'x')", "hesaplanan bir alan"},
      {"V2007/complexDataTestV2007.accdb", "INSERT INTO Table1 (id) VALUES ('yeni')", "ek ya da çok değerli alan"},
      {"V2007/complexDataTestV2007.accdb", "DROP TABLE Table1", "Access'te silin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.sql);
    const fs::path file = dir / fs::path(c.file).filename();
    fs::remove(file);
    fs::copy_file(test::SharedTestData() / "mdb/accdb" / c.file, file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const std::string before = test::ReadFileBytes(file);
    const Status st = ExecStatement(file, c.sql);
    EXPECT_EQ(st.kind, ErrorKind::NotSupported) << st.message;
    EXPECT_NE(st.message.find(c.reason), std::string::npos) << st.message;
    EXPECT_EQ(test::ReadFileBytes(file), before);
    EXPECT_TRUE(WorkingFilesBeside(file).empty());
  }
}

// The extended date and time values of Access's own file, stored again by
// the engine, are the very bytes Access stored.
TEST(AccdbWrite, ExtendedDateTimeIsStoredAsAccessStoresIt) {
  constexpr const char* kFile = "mdb/accdb/V2019/extDateTestV2019.accdb";
  TEZGAH_NEED_DATA(kFile);
  const std::string bytes = test::ReadFileBytes(test::SharedTestData() / kFile);
  auto db = JetDatabase::Open(test::SharedTestData() / kFile, false);
  auto cursor = db->scan("Table1");
  std::size_t column = cursor->def().columns.size();
  for (std::size_t i = 0; i < cursor->def().columns.size(); ++i)
    if (cursor->def().columns[i].type == ColumnType::DateTimeExtended) column = i;
  ASSERT_LT(column, cursor->def().columns.size());
  std::size_t seen = 0;
  std::vector<Value> values;
  while (cursor->next(values)) {
    const auto* text = std::get_if<std::string>(&values[column]);
    if (!text) continue;
    ExtendedDateTime parsed;
    ASSERT_TRUE(ParseExtendedDateTime(*text, parsed)) << *text;
    EXPECT_EQ(FormatExtendedDateTime(parsed), *text);
    std::uint8_t stored[kExtendedDateTimeSize];
    EncodeExtendedDateTime(parsed, stored);
    EXPECT_NE(bytes.find(std::string(reinterpret_cast<const char*>(stored), sizeof stored)), std::string::npos) << *text;
    ++seen;
  }
  EXPECT_GT(seen, 3u);
}

// The keys of extended date/time values are the ones Access wrote into
// both indexes (ascending and descending) on such a column: every row's
// key, nulls included, and no other.
TEST(AccdbWrite, ExtendedDateTimeKeysAreAccessKeys) {
  constexpr const char* kFile = "mdb/accdb/V2019/extDateTestV2019.accdb";
  TEZGAH_NEED_DATA(kFile);
  auto db = JetDatabase::Open(test::SharedTestData() / kFile, false);
  const TableDefinition def = db->table("Table1");
  std::vector<Value> dates;
  {
    auto cursor = db->scan("Table1");
    std::vector<Value> values;
    while (cursor->next(values))
      for (std::size_t i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].type == ColumnType::DateTimeExtended) dates.push_back(values[i]);
  }
  ASSERT_GT(dates.size(), 3u);
  std::size_t compared = 0;
  for (const auto& ri : def.realIndexes) {
    auto keyColumn = std::find_if(def.columns.begin(), def.columns.end(),
                                  [&](const ColumnDef& c) { return c.number == ri.columns[0].columnNumber; });
    if (ri.columns.size() != 1 || keyColumn->type != ColumnType::DateTimeExtended) continue;
    IndexTree tree(db->store(), def.page, ri.rootPage);
    std::vector<Bytes> access, ours;
    for (const IndexEntry& e : tree.Scan()) access.push_back(e.key);
    for (const Value& v : dates)
      ours.push_back(EncodeIndexKey({v}, {{ColumnType::DateTimeExtended, ri.columns[0].ascending}}));
    std::sort(access.begin(), access.end());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, access) << (ri.columns[0].ascending ? "ascending" : "descending");
    ++compared;
  }
  EXPECT_EQ(compared, 2u);
}

// Large Number and extended date/time columns (which Access 2016 and 2019
// make) take rows as mdb-reader reads them back.
// mdbtools reads neither type.
TEST(AccdbWrite, LargeNumberAndExtendedDateRowsReadBack) {
  TEZGAH_NEED(test::MdbReaderMissing());
  const fs::path file = test::FreshTempDir("accdb-new-types") / "yeni.accdb";
  ASSERT_TRUE(AccessEngine().CreateDatabase(file, GeneralLocale, dbopt::Version160).ok);
  {
    auto db = JetDatabase::Open(file, true);
    db->beginChange();
    TableSpec spec;
    spec.name = "Yeni";
    spec.columns.resize(2);
    spec.columns[0].name = "Buyuk";
    spec.columns[0].type = ColumnType::BigInt;
    spec.columns[1].name = "Zaman";
    spec.columns[1].type = ColumnType::DateTimeExtended;
    db->createTable(spec);
    db->insertRow("Yeni", {Value(std::int64_t{INT64_MIN}), Value(std::string("2024-02-29 23:59:59.1234567"))});
    db->insertRow("Yeni", {Value(std::int64_t{1234567890123LL}), Value(std::string("0001-01-01 00:00:00"))});
    db->insertRow("Yeni", {Value(Null{}), Value(Null{})});
    db->close();
  }
  const test::MdbDump dump = test::ReadWithMdbReader(file);
  ASSERT_TRUE(dump.ok()) << dump.error;
  const test::MdbTable* t = dump.Table("Yeni");
  ASSERT_NE(t, nullptr);
  const std::vector<test::MdbRow> expected = {{"-9223372036854775808", "2024.02.29 23:59:59.123456700"},
                                             {"1234567890123", "0001.01.01 00:00:00.000000000"},
                                             {std::nullopt, std::nullopt}};
  EXPECT_EQ(t->rows, expected);
  // And our own reading gives back what went in.
  auto db = JetDatabase::Open(file, false);
  auto cursor = db->scan("Yeni");
  std::vector<Value> v;
  ASSERT_TRUE(cursor->next(v));
  EXPECT_TRUE(v[0] == Value(std::int64_t{INT64_MIN}));
  EXPECT_TRUE(v[1] == Value(std::string("2024-02-29 23:59:59.1234567")));
}

// CREATE TABLE takes Access's names of the two newer types, BIGINT and
// DATETIME2, in every ACE kind: the columns are of the type, and the rows
// INSERT puts in read back with the same values by mdb-reader. mdbtools
// does not decode these types (in Access's own file neither): it reads the
// table, its rows and the other columns. A Jet file has no such types: the
// statement is refused and makes no table.
TEST(AccdbWrite, BigintAndDatetime2ColumnsByName) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path dir = test::FreshTempDir("accdb-type-names");
  const std::string script =
      "CREATE TABLE Yeni (No LONG NOT NULL PRIMARY KEY, Buyuk BIGINT, Zaman DATETIME2, Ad TEXT(10));\n"
      "INSERT INTO Yeni (No, Buyuk, Zaman, Ad) VALUES (1, -9223372036854775808, '2024-02-29 23:59:59.1234567', 'bir');\n"
      "INSERT INTO Yeni (No, Buyuk, Zaman) VALUES (2, 9223372036854775807, '9999-12-31 23:59:59.9999999');\n"
      "INSERT INTO Yeni (No, Buyuk, Zaman) VALUES (3, 0, #0001-01-01#);\n"
      "INSERT INTO Yeni (No, Ad) VALUES (4, 'dört');\n";
  const std::vector<test::MdbRow> expected = {
      {"1", "-9223372036854775808", "2024.02.29 23:59:59.123456700", "bir"},
      {"2", "9223372036854775807", "9999.12.31 23:59:59.999999900", std::nullopt},
      {"3", "0", "0001.01.01 00:00:00.000000000", std::nullopt},
      {"4", std::nullopt, std::nullopt, "dört"}};
  for (const AceKind& k : kKinds) {
    SCOPED_TRACE(k.name);
    const fs::path file = dir / (std::string(k.name) + ".accdb");
    const Status ran = ExecScript(file, script, "betik", ScriptText::Utf8, NewDatabaseKindFor(k.kind, file));
    ASSERT_TRUE(ran) << ran.message;
    const TableDefinition def = JetDatabase::Open(file, false)->table("Yeni");
    EXPECT_EQ(def.columns[1].type, ColumnType::BigInt);
    EXPECT_EQ(def.columns[2].type, ColumnType::DateTimeExtended);
    const test::MdbDump reader = test::ReadWithMdbReader(file);
    ASSERT_TRUE(reader.ok()) << reader.error;
    ASSERT_NE(reader.Table("Yeni"), nullptr);
    EXPECT_EQ(reader.Table("Yeni")->rows, expected);
    const test::MdbDump tools = test::ReadWithMdbTools(file);
    ASSERT_TRUE(tools.ok()) << tools.error;
    ASSERT_NE(tools.Table("Yeni"), nullptr);
    std::vector<test::MdbRow> rows = tools.Table("Yeni")->rows;
    for (auto& row : rows) row[1] = row[2] = std::nullopt;
    std::vector<test::MdbRow> withoutNewTypes = expected;
    for (auto& row : withoutNewTypes) row[1] = row[2] = std::nullopt;
    EXPECT_EQ(rows, withoutNewTypes);
  }
  constexpr const char* kAccessExtDate = "mdb/accdb/V2019/extDateTestV2019.accdb";
  if (test::SharedTestDataMissing(kAccessExtDate).empty()) {
    // mdbtools names the extended date/time column of ours as that of Access's.
    const test::MdbDump access = test::ReadWithMdbTools(test::SharedTestData() / kAccessExtDate);
    const test::MdbDump ours = test::ReadWithMdbTools(dir / "Access2016.accdb");
    ASSERT_TRUE(access.ok() && ours.ok());
    EXPECT_EQ(ours.Table("Yeni")->Column("Zaman")->type, access.Table("Table1")->Column("DateExt")->type);
  }

  struct Refusal {
    ExecKind kind;
    const char* sql;
    const char* reason;
  };
  const Refusal refusals[] = {
      {ExecKind::Access2003, "CREATE TABLE T (A BIGINT)", "büyük sayı (BIGINT) sütunu yok"},
      {ExecKind::Access97, "CREATE TABLE T (A BIGINT)", "büyük sayı (BIGINT) sütunu yok"},
      {ExecKind::Access2003, "CREATE TABLE T (A LONG, B DATETIME2)", "genişletilmiş tarih/saat (DATETIME2) sütunu yok"},
      {ExecKind::Access97, "CREATE TABLE T (B DATETIME2)", "genişletilmiş tarih/saat (DATETIME2) sütunu yok"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.sql);
    const fs::path file = dir / ("jet" + std::to_string(&r - refusals) + ".mdb");
    const Status st = ExecStatement(file, r.sql, NewDatabaseKindFor(r.kind, file));
    EXPECT_FALSE(st.ok);
    EXPECT_NE(st.message.find(r.reason), std::string::npos) << st.message;
    if (fs::exists(file)) EXPECT_FALSE(JetDatabase::Open(file, false)->hasTable("T"));
  }
  // A DATETIME2 key takes rows in key order; a BIGINT one is refused when
  // the table is made, as no key of one is known.
  const fs::path keyed = dir / "anahtar.accdb";
  ASSERT_TRUE(ExecScript(keyed,
                         "CREATE TABLE Z (An DATETIME2 NOT NULL PRIMARY KEY);\n"
                         "INSERT INTO Z (An) VALUES ('2024-01-02 00:00:00.5');\n"
                         "INSERT INTO Z (An) VALUES ('0999-12-31');\n"
                         "INSERT INTO Z (An) VALUES ('2024-01-02');\n",
                         "betik", ScriptText::Utf8, NewDatabaseKindFor(ExecKind::Access2016, keyed)));
  {
    const Status again = ExecStatement(keyed, "INSERT INTO Z (An) VALUES ('0999-12-31 00:00:00')");
    EXPECT_NE(again.message.find("zaten var"), std::string::npos) << again.message;
    auto db = JetDatabase::Open(keyed, false);
    const TableDefinition def = db->table("Z");
    IndexTree tree(db->store(), def.page, def.realIndexes.at(0).rootPage);
    std::vector<Bytes> keys;
    for (const IndexEntry& e : tree.Scan()) keys.push_back(e.key);
    std::vector<Bytes> expectedKeys;
    for (const char* at : {"0999-12-31", "2024-01-02", "2024-01-02 00:00:00.5"})
      expectedKeys.push_back(EncodeIndexKey({Value{std::string(at)}}, {{ColumnType::DateTimeExtended}}));
    EXPECT_EQ(keys, expectedKeys);
  }
  const Status bigKey = ExecStatement(keyed, "CREATE TABLE B (No BIGINT PRIMARY KEY)");
  EXPECT_NE(bigKey.message.find("'No' sütununun türü dizinlenemez"), std::string::npos) << bigKey.message;
  EXPECT_FALSE(JetDatabase::Open(keyed, false)->hasTable("B"));

  // Into a Jet file that is there, nothing changes.
  const fs::path existing = dir / "var.mdb";
  ASSERT_TRUE(ExecStatement(existing, "CREATE TABLE Eski (A LONG)", NewDatabaseKindFor(ExecKind::Access2003, existing)).ok);
  const std::string before = test::ReadFileBytes(existing);
  EXPECT_FALSE(ExecStatement(existing, "CREATE TABLE T (A BIGINT)").ok);
  EXPECT_EQ(test::ReadFileBytes(existing), before);
}

TEST(AccdbWrite, LargeNumberAndExtendedDateLiterals) {
  auto convert = [](ColumnType type, jetsql::Literal::Kind kind, const std::string& text, Value& out) {
    ColumnSpec spec;
    spec.name = "Alan";
    spec.type = type;
    jetsql::Literal lit;
    lit.kind = kind;
    lit.text = text;
    return jetsql::ConvertLiteral(lit, spec, Locale::Turkish(), out);
  };
  using K = jetsql::Literal::Kind;
  struct Case {
    ColumnType type;
    K kind;
    const char* text;
    std::optional<Value> expected;  // none: refused
  };
  const Case cases[] = {
      {ColumnType::BigInt, K::Number, "-9223372036854775808", Value(std::int64_t{INT64_MIN})},
      {ColumnType::BigInt, K::Number, "9223372036854775807", Value(std::int64_t{INT64_MAX})},
      {ColumnType::BigInt, K::Number, "9223372036854775808", std::nullopt},
      {ColumnType::BigInt, K::Text, "12.345", Value(std::int64_t{12345})},  // the Turkish thousands point
      {ColumnType::DateTimeExtended, K::Text, "2024-02-29 23:59:59.1234560", Value(std::string("2024-02-29 23:59:59.123456"))},
      {ColumnType::DateTimeExtended, K::Date, "0001-01-01", Value(std::string("0001-01-01 00:00:00"))},
      {ColumnType::DateTimeExtended, K::Text, "2023-02-29", std::nullopt},
      {ColumnType::DateTimeExtended, K::Text, "2023-01-01 24:00:00", std::nullopt},
      {ColumnType::DateTimeExtended, K::Text, "2023-01-01 10:00:00.12345678", std::nullopt},
      {ColumnType::DateTimeExtended, K::Number, "45000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Value out;
    const Status st = convert(c.type, c.kind, c.text, out);
    EXPECT_EQ(st.ok, c.expected.has_value()) << st.message;
    if (c.expected && st.ok) EXPECT_TRUE(out == *c.expected);
  }
  // The stored form of the earliest and latest days.
  ExtendedDateTime first, last;
  ASSERT_TRUE(ParseExtendedDateTime("0001-01-01 00:00:00", first));
  ASSERT_TRUE(ParseExtendedDateTime("9999-12-31 23:59:59.9999999", last));
  std::uint8_t stored[kExtendedDateTimeSize];
  EncodeExtendedDateTime(first, stored);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored), sizeof stored),
            std::string("0000000000000000000:0000000000000000000:7") + '\0');
  EncodeExtendedDateTime(last, stored);
  ExtendedDateTime back;
  ASSERT_TRUE(DecodeExtendedDateTime(stored, back));
  EXPECT_EQ(FormatExtendedDateTime(back), "9999-12-31 23:59:59.9999999");
}

}  // namespace
}  // namespace tezgah::jet
