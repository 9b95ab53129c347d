// Damaged databases: every reading of the program either reports the damage
// or shows exactly what the undamaged file shows. A damaged file is never
// shown as an empty or shorter one, and never crashes or hangs the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/damaged_copies.h"
#include "engine/jet/data_page.h"
#include "engine/jet/jet_database.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
const std::uint64_t P = jet::kPageSize;

using test::Le32;
using test::Patch;

// What one reading command of the program gets from a file: the text it
// would print, or why it cannot.
struct Reading {
  Status status;
  std::string text;
};

// A table's definition as text: its fields with their properties, its indexes.
std::string DefinitionText(const TableDef& def) {
  std::string text = def.Name + " " + std::to_string(def.RecordCount) + " " + std::to_string(def.NextAutoNumber) + "\n";
  for (const FieldDef& f : def.Fields)
    text += f.Name + "\t" + std::to_string(f.Type) + "\t" + std::to_string(f.Size) + "\t" + std::to_string(f.Position) +
            "\t" + std::to_string(f.OrdinalPosition) + "\t" + (f.Required ? "R" : "") + (f.AutoIncrement ? "A" : "") +
            "\t" + f.DefaultValue + "\n";
  for (const IndexDef& i : def.Indexes) {
    text += i.Name + (i.Primary ? " P" : "") + (i.Unique ? " U" : "") + (i.Foreign ? " F" : "") + ":";
    for (std::size_t k = 0; k < i.Fields.size(); ++k) text += " " + i.Fields[k] + (i.Ascending[k] ? "" : " DESC");
    text += "\n";
  }
  return text;
}

// "tables", "fields" or "rows", read through the engine interface as the
// command line reads them; "definition", "values" and "relations" as the
// migration reads them (a table's definition, its typed values, the
// relationships).
Reading Read(const fs::path& file, const std::string& command, const std::string& table = {}) {
  Reading r;
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &r.status);
  if (!db) return r;
  auto names = UserTableNames(*db);
  if (!names) return {names.status(), {}};
  if (command == "tables") {
    for (const auto& n : *names) r.text += n + "\n";
    return r;
  }
  if (command == "definition") {
    auto def = db->TableDefs(table);
    if (!def) return {def.status(), {}};
    return {Status::Ok(), DefinitionText(*def)};
  }
  if (command == "values") {
    auto rows = tezgah::test::OrNull(db->OpenRows(table), &r.status);
    if (!rows) return r;
    std::vector<jet::Value> values;
    for (long n = 0; n < 10'000'000 && rows->Next(values); ++n)
      for (const jet::Value& v : values)
        r.text += std::to_string(v.index()) + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "") + "\t";
    r.status = rows->ReadStatus();
    return r;
  }
  if (command == "relations") {
    auto relations = db->Relations();
    if (!relations) return {relations.status(), {}};
    for (const Relation& rel : *relations) {
      r.text += rel.Name + " " + rel.Table + " " + rel.ForeignTable + " " + std::to_string(rel.Attributes);
      for (const RelationField& f : rel.Fields) r.text += " " + f.Name + "=" + f.ForeignName;
      r.text += "\n";
    }
    return r;
  }
  auto rs = tezgah::test::OrNull(db->OpenRecordset(table), &r.status);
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
  std::vector<Command> commands{{"tables", ""}, {"relations", ""}};
  Status st;
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &st);
  auto names = UserTableNames(*db);
  if (names)
    for (const auto& t : *names) {
      commands.push_back({"fields", t});
      commands.push_back({"rows", t});
      commands.push_back({"definition", t});
      commands.push_back({"values", t});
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
    auto db = tezgah::test::OrNull(engine.OpenDatabase(good_));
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

// The damaged copies of the corpus (damaged_copies.h): every reading either
// reports the damage or reads as the good file.
TEST(DamagedCorpus, VisibleDamageIsAlwaysReported) {
  TEZGAH_NEED_DATA("");
  const fs::path root = test::SharedTestData();
  const fs::path dir = test::FreshTempDir("jet-damaged-corpus");
  std::mt19937 random(20261224);
  int copies = 0, reported = 0;
  for (const auto& file : test::DamageCorpusFiles(root)) {
    SCOPED_TRACE(file.filename().string());
    const auto commands = CommandsFor(file);
    std::vector<Reading> goodReadings;
    for (const auto& c : commands) goodReadings.push_back(Read(file, c.name, c.table));
    const fs::path bad = dir / "bad.mdb";
    test::ForEachDamagedCopy(file, bad, random, [&](const test::Damage& damage) {
      SCOPED_TRACE(damage.what);
      ++copies;
      reported += ExpectDamageReportedOrNoChange(bad, commands, goodReadings) > 0;
    });
  }
  // Much of the damage lands on pages these commands read (the rest on
  // free pages and indexes): a harness that never meets damage proves nothing.
  EXPECT_GT(reported, copies / 4) << reported << " of " << copies << " damaged copies reported";
}

}  // namespace
}  // namespace tezgah
