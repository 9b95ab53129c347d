// Damaged databases: every reading of the program either reports the damage
// or shows exactly what the undamaged file shows. A damaged file is never
// shown as an empty or shorter one, and never crashes or hangs the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

#include "platform/access_engine.h"
#include "platform/jet/bytes.h"
#include "platform/jet/data_page.h"
#include "platform/jet/jet_database.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
const std::uint64_t P = jet::kPageSize;

void Patch(const fs::path& file, std::uint64_t offset, std::vector<std::uint8_t> bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

// What one reading command of the program gets from a file: the text it
// would print, or why it cannot.
struct Reading {
  Status status;
  std::string text;
};

// "tables", "fields" or "rows", read through the engine interface as the
// command line reads them.
Reading Read(const fs::path& file, const std::string& command, const std::string& table = {}) {
  Reading r;
  auto db = AccessEngine().OpenDatabase(file, &r.status);
  if (!db) return r;
  auto names = UserTableNames(*db);
  if (!names) return {names.status(), {}};
  if (command == "tables") {
    for (const auto& n : *names) r.text += n + "\n";
    return r;
  }
  auto rs = db->OpenRecordset("select * from [" + table + "];", &r.status);
  if (!rs) return r;
  for (const auto& f : rs->Fields()) r.text += f.Name + "\t" + std::to_string(f.Type) + "\t" + std::to_string(f.Size) + "\n";
  if (command == "rows") {
    for (long n = 0; !rs->IsEOF() && n < 10'000'000; rs->MoveNext(), ++n)
      for (const auto& f : rs->Fields()) r.text += (f.IsNull ? "<null>" : f.Value) + "\t";
    r.status = rs->ReadStatus();
  }
  return r;
}

struct Command {
  std::string name, table;
};

std::vector<Command> CommandsFor(const fs::path& file) {
  std::vector<Command> commands{{"tables", ""}};
  Status st;
  auto db = AccessEngine().OpenDatabase(file, &st);
  auto names = UserTableNames(*db);
  if (names)
    for (const auto& t : *names) {
      commands.push_back({"fields", t});
      commands.push_back({"rows", t});
    }
  return commands;
}

// The rule for a damaged copy: each command fails with a message, or reads
// exactly what it reads from the good file. Returns how many failed.
int ExpectDamageReportedOrNoChange(const fs::path& bad, const std::vector<Command>& commands,
                                   const std::vector<Reading>& goodReadings) {
  int failed = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i].name + " " + commands[i].table);
    Reading r;
    EXPECT_NO_THROW(r = Read(bad, commands[i].name, commands[i].table));
    if (!r.status) {
      ++failed;
      EXPECT_FALSE(r.status.message.empty());
    } else {
      EXPECT_EQ(r.text, goodReadings[i].text) << "a damaged file read as another one, with no word of damage";
    }
  }
  return failed;
}

class DamagedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("jet-damaged");
    good_ = dir_ / "good.mdb";
    AccessEngine engine;
    ASSERT_TRUE(engine.CreateDatabase(good_, GeneralLocale, dbopt::Version40).ok);
    auto db = engine.OpenDatabase(good_, nullptr);
    ASSERT_TRUE(db->Execute("CREATE TABLE t (NO COUNTER PRIMARY KEY, AD TEXT(20), NOTLAR MEMO)").ok);
    for (int i = 0; i < 50; ++i)
      ASSERT_TRUE(db->Execute("INSERT INTO t (AD, NOTLAR) VALUES ('ad', '" + std::string(i == 7 ? 9000 : 10, 'x') + "')").ok);
    ASSERT_TRUE(db->Close().ok);

    auto jdb = jet::JetDatabase::Open(good_, false);
    for (const auto& e : jdb->tables())
      if (e.name == "t") tdef_ = static_cast<jet::PageNumber>(e.id);
    pages_ = jdb->store().pageCount();
    for (jet::PageNumber p = 3; p < pages_; ++p) {
      auto page = jdb->store().get(p);
      const std::uint8_t type = (*page)[0];
      const std::uint32_t owner = jet::U32(*page, 4);
      if (type == 0x01 && owner == tdef_ && !dataPage_) dataPage_ = p;
      if (type == 0x01 && owner == 2 && !catalogueData_) catalogueData_ = p;
      if (type == 0x01 && owner == jet::kLvalOwner && !lvalPage_) lvalPage_ = p;
      if ((type == 0x03 || type == 0x04) && owner == tdef_ && !indexPage_) indexPage_ = p;
    }
    ASSERT_TRUE(tdef_ && dataPage_ && catalogueData_ && lvalPage_ && indexPage_);
  }

  fs::path Copy() {
    const fs::path bad = dir_ / "bad.mdb";
    fs::remove(bad);
    fs::copy_file(good_, bad);
    return bad;
  }

  fs::path dir_, good_;
  jet::PageNumber tdef_ = 0, dataPage_ = 0, catalogueData_ = 0, lvalPage_ = 0, indexPage_ = 0, pages_ = 0;
};

TEST_F(DamagedFile, EveryReadingCommandReportsDamageOrReadsAsBefore) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    enum { Reported, Either } rows;  // what `mdb rows t` must do
  };
  auto patch = [](std::uint64_t offset, std::vector<std::uint8_t> bytes) {
    return [=](const fs::path& f) { Patch(f, offset, bytes); };
  };
  auto everyRowOffset = [&](jet::PageNumber page) {
    return [=](const fs::path& f) {
      for (int row = 0; row < 255; ++row) Patch(f, page * P + jet::kDataHeader + 2 * row, {0xFF, 0x1F});
    };
  };
  const Case cases[] = {
      {"catalogue page: every row offset past the page", everyRowOffset(catalogueData_), Case::Reported},
      {"catalogue page is not a table definition", patch(2 * P, {0x01}), Case::Reported},
      {"table definition chained to itself", patch(tdef_ * P + 4, Le32(tdef_)), Case::Reported},
      {"table definition claims 4000 columns", patch(tdef_ * P + 45, {0xA0, 0x0F}), Case::Reported},
      {"table definition page of another type", patch(tdef_ * P, {0x01}), Case::Reported},
      {"usage map row that is not there", patch(tdef_ * P + 55, Le32((6u << 8) | 200u)), Case::Reported},
      {"data page: a row offset past the page", patch(dataPage_ * P + 14, {0xFF, 0x1F}), Case::Reported},
      {"data page: row count past the offset table", patch(dataPage_ * P + 12, {0xFF, 0x7F}), Case::Reported},
      {"data page whose header says it is an index page", patch(dataPage_ * P, {0x04}), Case::Reported},
      {"data page of another table", patch(dataPage_ * P + 4, Le32(2)), Case::Reported},
      {"data page zeroed", patch(dataPage_ * P, std::vector<std::uint8_t>(P, 0)), Case::Reported},
      {"long value chained to itself", patch(lvalPage_ * P + (P - 4076 - 4), Le32(lvalPage_ << 8)), Case::Either},
      {"long value page of another type", patch(lvalPage_ * P, {0x04}), Case::Reported},
      {"long value page of another owner", patch(lvalPage_ * P + 4, Le32(tdef_)), Case::Reported},
      {"long value whose chain ends early", [&](const fs::path& f) {
         for (jet::PageNumber p = 3; p < pages_; ++p) {  // every part's next pointer on every LVAL page
           std::ifstream in(f, std::ios::binary);
           std::vector<std::uint8_t> page(P);
           in.seekg(static_cast<std::streamoff>(p * P));
           in.read(reinterpret_cast<char*>(page.data()), P);
           if (page[0] != 0x01 || jet::U32(page, 4) != jet::kLvalOwner) continue;
           for (std::uint16_t r = 0; r < jet::RowCount(page); ++r)
             Patch(f, p * P + (jet::U16(page, jet::kDataHeader + 2 * r) & jet::kRowOffsetMask), Le32(0));
         }
       }, Case::Reported},
      // The table's first index root is checked as its own; other index
      // pages are not read by these commands.
      {"index page zeroed", patch(indexPage_ * P, std::vector<std::uint8_t>(P, 0)), Case::Either},
      {"file cut short before its last page", [&](const fs::path& f) { fs::resize_file(f, (pages_ - 1) * P); }, Case::Reported},
      {"file cut to two pages", [&](const fs::path& f) { fs::resize_file(f, 2 * P); }, Case::Reported},
  };
  const auto commands = CommandsFor(good_);
  std::vector<Reading> goodReadings;
  for (const auto& c : commands) goodReadings.push_back(Read(good_, c.name, c.table));
  for (const auto& r : goodReadings) ASSERT_TRUE(r.status.ok) << r.status.message;

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bad = Copy();
    c.damage(bad);
    ExpectDamageReportedOrNoChange(bad, commands, goodReadings);

    // The command line: damage means a message on standard error and a
    // non-zero exit, never a header alone with exit 0.
    const auto run = test::RunCommand("'" + test::TezgahBinary().string() + "' mdb rows '" + bad.string() + "' t");
    if (c.rows == Case::Reported || run.status != 0) {
      EXPECT_NE(run.status, 0) << run.out;
      EXPECT_NE(run.err.find("Bozuk"), std::string::npos) << run.err;
    }
  }
}

TEST_F(DamagedFile, DamagedCatalogueIsNotAnEmptyList) {
  const fs::path bad = Copy();
  for (int row = 0; row < 255; ++row) Patch(bad, catalogueData_ * P + jet::kDataHeader + 2 * row, {0xFF, 0x1F});
  const std::string tezgah = "'" + test::TezgahBinary().string() + "' mdb ";
  for (const std::string& args : {"tables '" + bad.string() + "'", "fields '" + bad.string() + "' t"}) {
    SCOPED_TRACE(args);
    const auto run = test::RunCommand(tezgah + args);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Bozuk Access dosyası"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("adında tablo yok"), std::string::npos) << "damage told as a missing table: " << run.err;
  }
}

// Copies of the Access-written corpus (97, 2000, 2003, and the .accdb files
// of 2007 and 2010) damaged in the ways a reader can see
// (a page of the wrong type or owner, a row pointing past its page, a file
// cut short, definitions that lead to another table's rows): every reading
// either reports it or reads as the good file.
TEST(DamagedCorpus, VisibleDamageIsAlwaysReported) {
  const fs::path root = test::SharedTestData();
  if (root.empty()) GTEST_SKIP() << "shared test data (../shared/testdata) is not present";
  std::vector<fs::path> files;
  for (const char* sub : {"mdb/access/V1997", "mdb/access/V2000", "mdb/access/V2003", "mdb/accdb/V2007", "mdb/accdb/V2010"})
    for (const auto& e : fs::directory_iterator(root / sub))
      if (e.path().extension() == ".mdb" || e.path().extension() == ".accdb") files.push_back(e.path());
  files.push_back(root / "mdb/access/emptyJet4.mdb");
  std::sort(files.begin(), files.end());
  const fs::path dir = test::FreshTempDir("jet-damaged-corpus");
  std::mt19937 random(20261224);
  int copies = 0, reported = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto commands = CommandsFor(file);
    std::vector<Reading> goodReadings;
    for (const auto& c : commands) goodReadings.push_back(Read(file, c.name, c.table));
    std::vector<jet::PageNumber> dataPages, definitionPages;
    jet::PageNumber pages = 0;
    const jet::JetFormat* format = nullptr;
    {
      auto db = jet::JetDatabase::Open(file, false);
      format = &db->store().format();
      pages = db->store().pageCount();
      for (jet::PageNumber p = 1; p < pages; ++p) {
        const std::uint8_t type = (*db->store().get(p))[0];
        if (type == 0x01) dataPages.push_back(p);
        // A swap shows only where a definition owns rows or an index (two
        // empty tables without one, as Access 97 files hold, trade places
        // unseen by any reader).
        if (type == 0x02) {
          bool unseen = false;
          try {
            const jet::TableDefinition def = jet::ReadTableDefinition(db->store(), p);
            unseen = def.rowCount == 0 && def.realIndexes.empty();
          } catch (const jet::JetError&) {
            // a continuation page: swapping it shows
          }
          if (!unseen) definitionPages.push_back(p);
        }
      }
    }
    ASSERT_FALSE(dataPages.empty());
    const std::uint64_t P = format->pageSize;
    auto pick = [&](const auto& from) { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]; };
    for (int k = 0; k < 15; ++k) {
      const fs::path bad = dir / "bad.mdb";
      fs::remove(bad);
      fs::copy_file(file, bad);
      const jet::PageNumber page = pick(dataPages);
      std::string what;
      switch (k % 5) {
        case 0:
          Patch(bad, page * P, {static_cast<std::uint8_t>(k % 8 < 4 ? 0x04 : 0x00)});
          what = "type of page " + std::to_string(page);
          break;
        case 1:
          Patch(bad, page * P + 4, Le32(0x00ABCDEF));
          what = "owner of page " + std::to_string(page);
          break;
        case 2: {
          std::ifstream in(bad, std::ios::binary);
          in.seekg(static_cast<std::streamoff>(page * P + format->data.rowCountOffset));
          std::uint8_t count[2];
          in.read(reinterpret_cast<char*>(count), 2);
          const int rows = count[0] | (count[1] << 8);
          if (rows == 0) continue;
          const int row = std::uniform_int_distribution<int>(0, rows - 1)(random);
          Patch(bad, page * P + format->data.rowTableOffset + 2 * row, {0xFF, 0x1F});
          what = "row " + std::to_string(row) + " of page " + std::to_string(page);
          break;
        }
        case 3: {
          const auto keep = std::uniform_int_distribution<jet::PageNumber>(1, pages - 1)(random);
          fs::resize_file(bad, keep * P);
          what = "cut to " + std::to_string(keep) + " pages";
          break;
        }
        case 4: {
          // Two table definitions trade places: each table's entry now
          // leads to the other's columns.
          if (definitionPages.size() < 2) continue;
          const jet::PageNumber a = pick(definitionPages), b = pick(definitionPages);
          if (a == b) continue;
          std::string pa(P, '\0'), pb(P, '\0');
          std::fstream f(bad, std::ios::in | std::ios::out | std::ios::binary);
          f.seekg(static_cast<std::streamoff>(a * P));
          f.read(pa.data(), P);
          f.seekg(static_cast<std::streamoff>(b * P));
          f.read(pb.data(), P);
          f.close();
          Patch(bad, a * P, std::vector<std::uint8_t>(pb.begin(), pb.end()));
          Patch(bad, b * P, std::vector<std::uint8_t>(pa.begin(), pa.end()));
          what = "definitions " + std::to_string(a) + " and " + std::to_string(b) + " swapped";
          break;
        }
      }
      SCOPED_TRACE(what);
      ++copies;
      reported += ExpectDamageReportedOrNoChange(bad, commands, goodReadings) > 0;
    }
  }
  // Much of the damage lands on pages these commands read (the rest on
  // free pages and indexes): a harness that never meets damage proves nothing.
  EXPECT_GT(reported, copies / 4) << reported << " of " << copies << " damaged copies reported";
}

}  // namespace
}  // namespace tezgah
