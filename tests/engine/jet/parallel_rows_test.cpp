// A table read on several threads (Recordset::WriteRest) gives what reading
// it row by row gives: the same lines in the same order, deleted rows left
// out and moved rows where they were, and where the rows end early on
// damage, the same rows before it and the same reason.
#include <gtest/gtest.h>

#include <random>

#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/damaged_copies.h"
#include "engine/jet/data_page.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/row_codec.h"
#include "engine/jet/table_rows.h"
#include "engine/locale_format.h"
#include "support/engine_results.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// Every field's text (Null marked), a tab after each.
class FieldLines : public RowLines {
 public:
  void AppendRow(std::string& out, const std::vector<Field>& row) const override {
    for (const Field& f : row) {
      out += f.IsNull ? "<null>" : f.Value;
      out += '\t';
    }
    out += '\n';
  }
  Status Write(std::string_view lines) override {
    text.append(lines);
    return Status::Ok();
  }
  std::string text;
};

struct Reading {
  std::string text;
  std::string status;  // why the rows ended early; empty at the real end
};

// Row by row through MoveNext, as every reader of a recordset goes.
Reading OneByOne(Database& db, const std::string& table) {
  Status opened;
  auto rs = test::OrNull(db.OpenRecordset(table), &opened);
  if (!rs) return {"", opened.message};
  FieldLines lines;
  for (; !rs->IsEOF(); rs->MoveNext()) lines.AppendRow(lines.text, rs->Fields());
  return {lines.text, rs->ReadStatus().message};
}

// Every table read the parallel way, whatever its size, `runPages` pages a run.
class ParallelEverywhere {
 public:
  ParallelEverywhere(unsigned threads, std::size_t runPages) {
    jet::SetParallelReadingForTesting({.fromPages = 1, .runPages = runPages, .threads = threads});
  }
  ~ParallelEverywhere() { jet::SetParallelReadingForTesting({}); }
};

Reading AllAtOnce(Database& db, const std::string& table, unsigned threads, std::size_t runPages) {
  ParallelEverywhere parallel(threads, runPages);
  Status opened;
  auto rs = test::OrNull(db.OpenRecordset(table), &opened);
  if (!rs) return {"", opened.message};
  FieldLines lines;
  EXPECT_TRUE(rs->WriteRest(lines).ok);
  EXPECT_TRUE(rs->IsEOF());
  return {lines.text, rs->ReadStatus().message};
}

// Each table of the file read both ways, with runs of one page and of
// three pages on a few threads; returns how many rows were compared.
std::size_t ExpectSameBothWays(const fs::path& file) {
  auto db = test::OrNull(AccessEngine().OpenDatabase(file));
  if (!db) return 0;
  const auto names = UserTableNames(*db);
  if (!names) return 0;
  std::size_t rows = 0;
  for (const std::string& table : *names) {
    SCOPED_TRACE(table);
    const Reading reference = OneByOne(*db, table);
    for (const auto& [threads, runPages] : {std::pair<unsigned, std::size_t>{4, 1}, {3, 3}}) {
      const Reading parallel = AllAtOnce(*db, table, threads, runPages);
      EXPECT_EQ(parallel.status, reference.status);
      EXPECT_TRUE(parallel.text == reference.text) << threads << " threads, " << runPages << " pages a run";
    }
    rows += static_cast<std::size_t>(std::count(reference.text.begin(), reference.text.end(), '\n'));
  }
  return rows;
}

std::vector<fs::path> CorpusFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root / "mdb"))
    if (e.path().extension() == ".mdb" || e.path().extension() == ".accdb") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ParallelRows, EveryCorpusTableReadsAsRowByRowInBothLocales) {
  TEZGAH_NEED_DATA("mdb");
  const Locale before = ProgramLocale();
  for (const Locale& locale : {Locale::English(), Locale::Turkish()}) {
    SetProgramLocale(locale);
    std::size_t rows = 0;
    for (const fs::path& file : CorpusFiles(test::SharedTestData())) {
      SCOPED_TRACE(file.filename().string() + " " + locale.name);
      rows += ExpectSameBothWays(file);
    }
    EXPECT_GT(rows, 1000u);
  }
  SetProgramLocale(before);
}

TEST(ParallelRows, DamagedCopiesEndWhereRowByRowEnds) {
  TEZGAH_NEED_DATA("mdb");
  const fs::path dir = test::FreshTempDir("parallel-rows-damaged");
  std::mt19937 random(20261226);
  for (const fs::path& file : test::DamageCorpusFiles(test::SharedTestData())) {
    SCOPED_TRACE(file.filename().string());
    test::ForEachDamagedCopy(file, dir / "bad.mdb", random, [&](const test::Damage& damage) {
      SCOPED_TRACE(damage.what);
      ExpectSameBothWays(dir / "bad.mdb");
    });
  }
}

// A table of `count` rows (NO 0, 1, ...), every seventh with a note too long
// for its row, so that long-value pages are followed from every thread.
void MakeTable(const fs::path& file, int options, int count) {
  AccessEngine engine;
  ASSERT_TRUE(engine.CreateDatabase(file, GeneralLocale, options).ok);
  Status opened;
  auto db = test::OrNull(engine.OpenDatabase(file), &opened);
  ASSERT_TRUE(db) << opened.message;
  ASSERT_TRUE(db->Execute("CREATE TABLE t (NO LONG, AD TEXT(50), NOTLAR MEMO, TUTAR CURRENCY, GIRIS DATETIME)").ok);
  db->BeginTrans();
  for (int i = 0; i < count; ++i) {
    const std::string note = i % 7 == 0 ? std::string(3000 + i % 500, static_cast<char>('a' + i % 26)) : "kısa";
    const std::string sql = "INSERT INTO t (NO, AD, NOTLAR, TUTAR, GIRIS) VALUES (" + std::to_string(i) + ", 'satır " +
                            std::to_string(i) + "\tsekme', '" + note + "', " + std::to_string(i) + ".25, " +
                            std::to_string(30000 + i) + ".5)";
    ASSERT_TRUE(db->Execute(sql).ok) << sql;
  }
  ASSERT_TRUE(db->CommitTrans().ok);
  ASSERT_TRUE(db->Close().ok);
}

// Deletes every row of `deleted` and moves every row of `moved` to another
// of the table's pages, leaving at its place a pointer to where it went, as
// Access does with a row that grew past its page's room. Both are given as
// (page index in the table, row) pairs; returns the NO values that are gone.
std::set<std::int64_t> DeleteAndMove(const fs::path& file, const std::vector<std::pair<std::size_t, std::size_t>>& deleted,
                                     const std::vector<std::pair<std::size_t, std::size_t>>& moved) {
  std::set<std::int64_t> gone;
  auto db = jet::JetDatabase::Open(file, true);
  db->beginChange();  // the pages below are changed by hand, as a writer would
  const jet::TableDefinition def = db->definition("t");
  jet::FileStore& store = db->store();
  const std::vector<jet::PageNumber> pages = jet::ReadUsageMap(store, def.ownedMap);
  const std::size_t table = store.format().data.rowTableOffset;
  auto noOf = [&](const jet::PageBuffer& page, std::size_t row) {
    const jet::RowSpan s = jet::FindRow(page, row);
    std::vector<jet::Value> values;
    jet::DecodeRow(store, def, page.data() + s.start, s.end - s.start, values);
    return std::get<std::int64_t>(values[0]);
  };
  for (const auto& [index, row] : deleted) {
    jet::PageBuffer& page = store.modify(pages.at(index));
    gone.insert(noOf(page, row));
    page[table + 2 * row + 1] |= 0xC0;  // both flags: deleted
  }
  jet::PageNumber spare = 0;
  for (const auto& [index, row] : moved) {
    const jet::PageNumber from = pages.at(index);
    const jet::RowSpan s = jet::FindRow(*store.get(from), row);
    const std::vector<std::uint8_t> bytes(store.get(from)->begin() + static_cast<long>(s.start),
                                          store.get(from)->begin() + static_cast<long>(s.end));
    // A new page of the table takes it, as Access gives a grown row one;
    // the row there is flagged as the target of a move, which a reading of
    // its page skips.
    if (!spare) {
      spare = store.allocate(def.page);
      jet::InitDataPage(store.modify(spare), def.page);
      jet::UsageMapSet(store, def.ownedMap, spare, true);
    }
    const jet::PageNumber to = spare;
    std::uint8_t at = 0;
    EXPECT_TRUE(jet::AddRow(store.modify(to), bytes.data(), bytes.size(), &at)) << "no room for a moved row";
    jet::PageBuffer& target = store.modify(to);
    target[table + 2 * at + 1] |= 0xC0;
    jet::PageBuffer& source = store.modify(from);
    const std::vector<std::uint8_t> pointer = test::Le32((to << 8) | at);
    std::copy(pointer.begin(), pointer.end(), source.begin() + static_cast<long>(s.start));
    source[table + 2 * row + 1] = static_cast<std::uint8_t>((source[table + 2 * row + 1] & 0x1F) | 0x40);
  }
  db->flush();
  return gone;
}

TEST(ParallelRows, DeletedAndMovedRowsKeepTheirPlacesOnEveryThread) {
  const fs::path dir = test::FreshTempDir("parallel-rows-moved");
  struct Case {
    const char* name;
    int options;
  };
  for (const Case& c : {Case{"jet4.mdb", dbopt::Version40}, Case{"jet3.mdb", dbopt::Version30},
                        Case{"encoded.mdb", dbopt::Version40 | dbopt::Encrypt}}) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    const int count = 3000;
    MakeTable(file, c.options, count);
    // Rows at the starts and ends of pages and inside them, on pages that
    // fall into different runs.
    const std::set<std::int64_t> gone =
        DeleteAndMove(file, {{0, 0}, {1, 3}, {5, 1}, {9, 2}}, {{0, 2}, {2, 0}, {4, 5}, {7, 1}, {11, 4}});
    ASSERT_EQ(gone.size(), 4u);
    Status opened;
    auto db = test::OrNull(AccessEngine().OpenDatabase(file), &opened);
    ASSERT_TRUE(db) << opened.message;
    const Reading reference = OneByOne(*db, "t");
    ASSERT_EQ(reference.status, "");
    // Row by row, in the order the pages hold the rows: every row but the
    // deleted ones, once each, the moved ones at their old places.
    std::vector<std::int64_t> numbers;
    for (std::size_t at = 0; at < reference.text.size();) {
      const std::size_t end = reference.text.find('\n', at);
      numbers.push_back(std::stoll(reference.text.substr(at, reference.text.find('\t', at) - at)));
      at = end + 1;
    }
    std::vector<std::int64_t> expected;
    for (std::int64_t i = 0; i < count; ++i)
      if (!gone.count(i)) expected.push_back(i);
    EXPECT_EQ(numbers, expected);
    for (const auto& [threads, runPages] : {std::pair<unsigned, std::size_t>{8, 1}, {2, 5}, {5, 32}}) {
      const Reading parallel = AllAtOnce(*db, "t", threads, runPages);
      EXPECT_EQ(parallel.status, "");
      EXPECT_TRUE(parallel.text == reference.text) << threads << " threads, " << runPages << " pages a run";
    }
  }
}

// The rows of a large table through WriteRest as the machine reads them
// (its own threads and runs), after a first row read by MoveNext: nothing
// is lost or repeated where the recordset goes over to the threads.
TEST(ParallelRows, WriteRestGoesOnFromTheCurrentRow) {
  const fs::path file = test::FreshTempDir("parallel-rows-rest") / "t.mdb";
  MakeTable(file, dbopt::Version40, 6000);
  Status opened;
  auto db = test::OrNull(AccessEngine().OpenDatabase(file), &opened);
  ASSERT_TRUE(db) << opened.message;
  const Reading reference = OneByOne(*db, "t");
  for (int skipped : {0, 1, 37}) {
    SCOPED_TRACE(skipped);
    auto rs = test::OrNull(db->OpenRecordset("t"), &opened);
    ASSERT_TRUE(rs);
    FieldLines lines;
    for (int i = 0; i < skipped; ++i, rs->MoveNext()) lines.AppendRow(lines.text, rs->Fields());
    ASSERT_TRUE(rs->WriteRest(lines).ok);
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(lines.text == reference.text);
  }
}

}  // namespace
}  // namespace tezgah
