// The writer changes only what the reader reads: every writing statement on
// every damaged copy of the corpus (damaged_copies.h) is refused with the
// reader's own message and leaves the file byte for byte as it was, or,
// where the reader reads what the statement touches, it is done and the
// result reads back in our reader, mdbtools and mdb-reader.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "engine/access_engine.h"
#include "engine/jet/corpus_insert.h"
#include "engine/jet/damaged_copies.h"
#include "engine/jet/jet_database.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// What the reading commands say of a copy: the table list, and one table's
// fields and rows.
struct ReaderView {
  Status tables, fields, rows;
  std::vector<std::string> names;
  std::size_t rowCount = 0;
};

ReaderView ReadAs(const fs::path& file, const std::string& table) {
  ReaderView v;
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &v.tables);
  if (!db) {
    v.fields = v.rows = v.tables;
    return v;
  }
  auto names = UserTableNames(*db);
  v.tables = names.status();
  if (names) v.names = *names;
  auto rs = tezgah::test::OrNull(db->OpenRecordset(table), &v.fields);
  if (!rs) {
    v.rows = v.fields;
    return v;
  }
  for (; !rs->IsEOF(); rs->MoveNext()) ++v.rowCount;
  v.rows = rs->ReadStatus();
  return v;
}


// Runs one statement as `mdb exec` does: the file is opened, changed and closed.
Status RunStatement(const fs::path& file, const std::string& sql) {
  Status st;
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &st);
  if (!db) return st;
  st = db->Execute(sql);
  const Status closed = db->Close();
  return st ? closed : st;
}

fs::path WritableCopy(const fs::path& from, const fs::path& to) {
  fs::remove(to);
  fs::copy_file(from, to);
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write);
  return to;
}

TEST(DamagedCorpusWrites, RefusedWithTheReadersMessageOrDoneAndReadBack) {
  TEZGAH_REQUIRE_MDB_READERS();
  TEZGAH_NEED_DATA("");
  const fs::path root = test::SharedTestData();
  const fs::path dir = test::FreshTempDir("jet-damaged-writes");
  // The random draws of the reading test, so the copies are the same ones.
  std::mt19937 random(20261224);
  std::map<std::string, int> refused, done, refusedReadable;
  for (const auto& file : test::DamageCorpusFiles(root)) {
    SCOPED_TRACE(file.filename().string());
    const bool accdb = file.extension() == ".accdb";
    // The tables an INSERT goes into (and a DROP takes) on the good file.
    std::map<jet::PageNumber, std::string> tableAt;
    std::map<std::string, std::string> insertInto;
    std::map<std::string, bool> droppable;
    std::map<std::string, std::size_t> goodRows;
    const std::string ext = file.extension().string();
    const fs::path probe = dir / ("probe" + ext);
    // An .accdb file kept in the General sort order of Access 2010 and later
    // takes no change at all (its catalogue's keys are not ours to make).
    bool unchangeable = false;
    if (accdb) {
      const Status created = RunStatement(WritableCopy(file, probe), "CREATE TABLE yeni_tablo (NO LONG)");
      unchangeable = !created && created.kind == ErrorKind::NotSupported;
    }
    if (!unchangeable) {
      std::vector<std::string> names;
      {
        auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
        names = *UserTableNames(*db);
      }
      for (const auto& name : names) {
        const std::string sql = test::InsertFor(file, name);
        if (!sql.empty() && RunStatement(WritableCopy(file, probe), sql)) insertInto[name] = sql;
        droppable[name] = RunStatement(WritableCopy(file, probe), "DROP TABLE [" + name + "]").ok;
        goodRows[name] = ReadAs(file, name).rowCount;
      }
      auto jdb = jet::JetDatabase::Open(file, false);
      for (const auto& e : jdb->tables()) tableAt[static_cast<jet::PageNumber>(e.id)] = e.name;
      for (jet::PageNumber p = 1; p < jdb->store().pageCount(); ++p) {
        const auto page = jdb->store().get(p);
        if ((*page)[0] == 0x01 && tableAt.count(jet::U32(*page, 4)) && !tableAt.count(p))
          tableAt[p] = tableAt[jet::U32(*page, 4)];  // a data page: its table
      }
    }
    std::set<std::string> readBackOutside;  // the kinds of statement read back there
    const fs::path bad = dir / ("bad" + ext);
    test::ForEachDamagedCopy(file, bad, random, [&](const test::Damage& damage) {
      if (unchangeable) return;  // the same draws as the reading test's, for the files after it
      SCOPED_TRACE(damage.what);
      // The table the damage hit, where it hit one an INSERT goes into.
      std::string table = insertInto.empty() ? std::string() : insertInto.begin()->first;
      if (auto it = tableAt.find(damage.page); it != tableAt.end() && insertInto.count(it->second)) table = it->second;
      // Read where it is written, so that messages naming the file match.
      const fs::path copy = dir / ("write" + ext);
      const ReaderView view = ReadAs(WritableCopy(bad, copy), table);
      const std::string original = test::ReadFileBytes(bad);
      struct Kind {
        std::string name, sql;
        Status readerSays;  // Ok where the reader reads what the statement touches
      };
      std::vector<Kind> kinds{{"CREATE TABLE", "CREATE TABLE yeni_tablo (NO COUNTER PRIMARY KEY, AD TEXT(20))", view.tables}};
      if (!table.empty()) {
        kinds.push_back({"INSERT", insertInto[table], !view.tables ? view.tables : !view.fields ? view.fields : view.rows});
        if (droppable[table]) kinds.push_back({"DROP TABLE", "DROP TABLE [" + table + "]", view.tables});
      }
      for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.sql);
        WritableCopy(bad, copy);
        const Status written = RunStatement(copy, kind.sql);
        if (!kind.readerSays) {
          ++refused[kind.name];
          EXPECT_FALSE(written.ok) << "written into a file the reader calls damaged: " << kind.readerSays.message;
          EXPECT_NE(written.message.find(kind.readerSays.message), std::string::npos)
              << "the writer said: " << written.message << "\nthe reader says: " << kind.readerSays.message;
          EXPECT_TRUE(test::ReadFileBytes(copy) == original) << "the file was changed";
          continue;
        }
        if (!written) {
          // Damage the reader does not reach (an index page, a free page):
          // refusing is sound as long as nothing changed.
          ++refusedReadable[kind.name];
          // (an .accdb column made to look calculated or complex is refused as such)
          EXPECT_TRUE(written.kind == ErrorKind::Damaged || (accdb && written.kind == ErrorKind::NotSupported))
              << written.message;
          EXPECT_TRUE(test::ReadFileBytes(copy) == original) << "the file was changed";
          continue;
        }
        ++done[kind.name];
        const std::string changed = kind.name == "CREATE TABLE" ? "yeni_tablo" : table;
        const ReaderView after = ReadAs(copy, changed);
        ASSERT_TRUE(after.tables.ok) << after.tables.message;
        const bool listed = std::find(after.names.begin(), after.names.end(), changed) != after.names.end();
        EXPECT_EQ(listed, kind.name != "DROP TABLE");
        if (kind.name == "INSERT") {
          EXPECT_TRUE(after.rows.ok) << after.rows.message;
          EXPECT_EQ(after.rowCount, goodRows[table] + 1);
        }
        // The outside readers, once a file for each kind (each takes a
        // fraction of a second), where the damage lies on no table's rows:
        // they read every table.
        if (readBackOutside.count(kind.name)) continue;
        bool everyTableReads = true;
        for (const auto& name : after.names) everyTableReads = everyTableReads && ReadAs(copy, name).rows.ok;
        if (!everyTableReads) continue;
        readBackOutside.insert(kind.name);
        std::vector<std::string> ours = after.names;
        std::sort(ours.begin(), ours.end());
        for (const test::MdbDump& dump : {test::ReadWithMdbTools(copy), test::ReadWithMdbReader(copy)}) {
          SCOPED_TRACE(dump.reader);
          // Some files Access made are beyond a reader (mdb-reader knows no
          // column of an unknown type): it reads no changed copy either.
          if (!dump.ok() && accdb && !(dump.reader == "mdbtools" ? test::ReadWithMdbTools(file) : test::ReadWithMdbReader(file)).ok())
            continue;
          ASSERT_TRUE(dump.ok()) << dump.error;
          // The readers list Access's own tables that lack the system flag
          // (MSysCompactError of a repaired file); ours leaves out every MSys name.
          std::vector<std::string> theirs;
          for (const auto& name : dump.TableNames())
            if (name.rfind("MSys", 0) != 0) theirs.push_back(name);
          std::sort(theirs.begin(), theirs.end());
          EXPECT_EQ(theirs, ours);
          const test::MdbTable* t = dump.Table(changed);
          if (kind.name == "DROP TABLE") continue;
          ASSERT_TRUE(t);
          EXPECT_EQ(t->rows.size(), kind.name == "INSERT" ? goodRows[table] + 1 : 0u);
        }
      }
    });
  }
  // The harness meets damage for every kind of statement, and writes too.
  for (const char* kind : {"CREATE TABLE", "INSERT", "DROP TABLE"}) {
    SCOPED_TRACE(kind);
    EXPECT_GT(refused[kind], 10);
    EXPECT_GT(done[kind], 10);
    std::cerr << kind << ": " << refused[kind] << " refused as the reader does, " << done[kind] << " done, "
              << refusedReadable[kind] << " refused where the reader reads\n";
  }
}

}  // namespace
}  // namespace tezgah
