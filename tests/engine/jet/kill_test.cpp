// A writer killed at any write leaves a database that every reader finds as
// it was before a commit or as it is after it, with no recovery step first:
// mdbtools reads the killed file before our engine has opened it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <sstream>

#include "access/sample_rows.h"
#include "access/vb_random.h"
#include "base/system_error_text.h"
#include "engine/access_engine.h"
#include "engine/jet/file_store.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/faulty_file_system.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// Every user table with its rows, as one text.
std::string Dump(const fs::path& file) {
  auto db = jet::JetDatabase::Open(file, false);
  std::ostringstream out;
  for (const auto& t : db->tables()) {
    if (t.name.rfind("MSys", 0) == 0) continue;
    out << "[" << t.name << "]\n";
    auto cur = db->scan(t.name);
    std::vector<jet::Value> v;
    while (cur->next(v)) {
      for (const auto& x : v) {
        if (auto* s = std::get_if<std::string>(&x)) out << *s;
        else if (auto* i = std::get_if<std::int64_t>(&x)) out << *i;
        else if (jet::IsNull(x)) out << "NULL";
        out << "|";
      }
      out << "\n";
    }
  }
  return out.str();
}

// A new database at `file` holding what `statements` make.
void CreateDatabaseWith(const fs::path& file, const std::vector<std::string>& statements, bool access97 = false,
                        int options = dbopt::Version40) {
  AccessEngine engine(access97 ? EngineClass35 : EngineClass36);
  ASSERT_TRUE(engine.CreateDatabase(file, GeneralLocale, access97 ? dbopt::Version30 : options).ok);
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file));
  for (const auto& sql : statements) ASSERT_TRUE(db->Execute(sql).ok) << sql;
  ASSERT_TRUE(db->Close().ok);
}

// A writer's statement in the child process: a failure ends it with an
// exit status the parent sees as other than a kill.
void MustRun(Database& db, const std::string& sql) {
  if (!db.Execute(sql).ok) _exit(4);
}

// The statements the writer runs before it closes (and so flushes).
void Write(const fs::path& file) {
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
  if (!db) _exit(3);
  MustRun(*db, "CREATE TABLE yeni (NO COUNTER PRIMARY KEY, AD TEXT(40), NOTLAR MEMO)");
  for (int i = 0; i < 200; ++i)
    MustRun(*db, "INSERT INTO yeni (AD, NOTLAR) VALUES ('kayıt " + std::to_string(i) + "', '" + std::string(i * 30, 'n') + "')");
  MustRun(*db, "INSERT INTO eski (AD) VALUES ('eklendi')");
  MustRun(*db, "DROP TABLE silinecek");
  EXPECT_TRUE(db->Close().ok);
}

// The same tables as mdbtools exports them ("-" where a table is missing).
std::string MdbtoolsDump(const fs::path& file, const std::vector<std::string>& tables) {
  std::string out;
  for (const auto& t : tables) {
    auto r = test::RunCommand("mdb-export '" + file.string() + "' " + t + " 2>/dev/null");
    out += "[" + t + "]\n" + (r.status == 0 ? r.out : "-\n");
  }
  return out;
}

bool HaveMdbtools() { return test::OutsideCheckRuns(test::ProgramMissing("mdb-export")); }

// Runs Write in a child killed before its `killAt`-th write (0: never).
int RunWriter(const fs::path& file, int killAt) {
  pid_t pid = fork();
  if (pid == 0) {
    int writes = 0;
    test::FaultyFileSystem files;
    files.beforeEach(test::kWritingCalls, [&] {
      if (killAt > 0 && ++writes >= killAt) raise(SIGKILL);
    });
    Write(file);
    _exit(writes >= 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Access 2000-2003, Access 97 and Access 2007 files alike.
TEST(KilledWriter, LeavesTheDatabaseAsBeforeOrAsAfter) {
  struct Format {
    const char* name;
    bool access97;
    int options;
    const char* extension;
  };
  for (const Format& format : {Format{"Access 2000-2003", false, dbopt::Version40, ".mdb"},
                               Format{"Access 97", true, dbopt::Version30, ".mdb"},
                               Format{"Access 2007", false, dbopt::Version120, ".accdb"}}) {
    SCOPED_TRACE(format.name);
    const bool access97 = format.access97;
    const std::string ext = format.extension;
    fs::path dir = test::FreshTempDir(std::string("jet-kill-") + std::to_string(format.options));
    fs::path base = dir / ("base" + ext);
    std::vector<std::string> setup = {"CREATE TABLE eski (AD TEXT(20))", "CREATE TABLE silinecek (X SHORT)"};
    for (int i = 0; i < 50; ++i) setup.push_back("INSERT INTO eski (AD) VALUES ('satır " + std::to_string(i) + "')");
    CreateDatabaseWith(base, setup, access97, format.options);
    const std::vector<std::string> tables = {"eski", "yeni", "silinecek"};
    const bool mdbtools = HaveMdbtools();
    // The states a reader may find: before, and after each commit of the run.
    std::set<std::string> states = {Dump(base)};
    std::set<std::string> mdbtoolsStates;
    if (mdbtools) mdbtoolsStates.insert(MdbtoolsDump(base, tables));
    int total = 0;
    {
      fs::path probe = dir / ("probe" + ext);
      fs::copy_file(base, probe);
      test::FaultyFileSystem files;
      files.beforeEach(test::kWritingCalls, [&] { ++total; });
      files.afterEach({test::FileCall::Rename}, [&] {
        states.insert(Dump(probe));
        if (mdbtools) mdbtoolsStates.insert(MdbtoolsDump(probe, tables));
      });
      Write(probe);
    }
    ASSERT_GT(total, 3);
    ASSERT_EQ(states.size(), 3u) << "before, after the CREATE, and after the DROP that commits the inserts with it";
    int step = std::max(1, total / 60);
    for (int k = 1; k <= total; k += step) {
      SCOPED_TRACE("killed before write " + std::to_string(k) + " of " + std::to_string(total));
      fs::path file = dir / ("killed" + ext);
      fs::remove(file);
      fs::copy_file(base, file);
      int status = RunWriter(file, k);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      if (mdbtools) {
        std::string seen = MdbtoolsDump(file, tables);
        EXPECT_TRUE(mdbtoolsStates.count(seen)) << seen.substr(0, 300);
      }
      std::string now;
      ASSERT_NO_THROW(now = Dump(file));
      EXPECT_TRUE(states.count(now)) << now.substr(0, 200);
      // The next writer clears away what the killed one left beside the file,
      // even when its own statement is refused.
      {
        auto next = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
        EXPECT_FALSE(next->Execute("INSERT INTO olmayan (AD) VALUES ('x')").ok);
        EXPECT_TRUE(next->Close().ok);
      }
      EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
      EXPECT_EQ(Dump(file), now);
    }
  }
}

TEST(KilledWriter, AtRandomMomentsOfALongRun) {
  fs::path dir = test::FreshTempDir("jet-kill-random");
  fs::path base = dir / "base.mdb";
  CreateDatabaseWith(base, {"CREATE TABLE uzun (NO COUNTER PRIMARY KEY, AD TEXT(50), NOTLAR MEMO)"});
  // Enough rows for several spills of changed pages on the way.
  auto longRun = [](const fs::path& file) {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    if (!db) _exit(3);
    for (int i = 0; i < 12000; ++i)
      MustRun(*db, "INSERT INTO uzun (AD, NOTLAR) VALUES ('satır " + std::to_string(i) + "', '" +
                  std::string(700, static_cast<char>('a' + i % 26)) + "')");
    EXPECT_TRUE(db->Close().ok);
  };
  const bool mdbtools = HaveMdbtools();
  std::set<std::string> states = {Dump(base)};
  std::set<std::string> mdbtoolsStates;
  if (mdbtools) mdbtoolsStates.insert(MdbtoolsDump(base, {"uzun"}));
  auto started = std::chrono::steady_clock::now();
  std::size_t largestWorkingCopy = 0;
  {
    fs::path probe = dir / "probe.mdb";
    fs::copy_file(base, probe);
    test::FaultyFileSystem files;
    files.beforeEach(test::kWritingCalls, [&] {
      std::error_code ec;
      for (const auto& work : jet::WorkingFilesBeside(probe)) {
        const auto size = fs::file_size(work, ec);
        if (!ec) largestWorkingCopy = std::max<std::size_t>(largestWorkingCopy, size);
      }
    });
    files.afterEach({test::FileCall::Rename}, [&] {
      states.insert(Dump(probe));
      if (mdbtools) mdbtoolsStates.insert(MdbtoolsDump(probe, {"uzun"}));
    });
    longRun(probe);
  }
  auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(states.size(), 2u);
  ASSERT_GT(largestWorkingCopy, 16u << 20) << "the run should move pages out of memory before its commit";
  std::srand(12345);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::path file = dir / "killed.mdb";
    fs::remove(file);
    fs::copy_file(base, file);
    pid_t pid = fork();
    if (pid == 0) {
      longRun(file);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(std::rand() % std::max<long long>(1, runMicros)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (mdbtools) {
      EXPECT_TRUE(mdbtoolsStates.count(MdbtoolsDump(file, {"uzun"})));
    }
    std::string now;
    ASSERT_NO_THROW(now = Dump(file));
    EXPECT_TRUE(states.count(now)) << now.size();
  }
}

// Creating a database, alone or filled with sample rows, killed at every
// write: the path holds no file or a whole one, and once the next writer
// has run nothing of the killed one is left beside it.
TEST(KilledWriter, CreatingADatabaseLeavesNothingBehindForTheNextWriter) {
  const fs::path dir = test::FreshTempDir("jet-kill-create");
  struct Way {
    const char* name;
    std::function<void(const fs::path&)> make;
  } ways[] = {
      {"create", [](const fs::path& file) {
         AccessEngine engine;
         if (!engine.CreateDatabase(file, GeneralLocale, dbopt::Version40)) _exit(3);
         auto db = tezgah::test::OrNull(engine.OpenDatabase(file));
         if (!db || !db->Execute("CREATE TABLE t (AD TEXT(20))") || !db->Close()) _exit(4);
       }},
      {"sample rows", [](const fs::path& file) {
         VbRnd rnd;
         if (!MAKE_FABRIKA_MDB(file, "ORNEK", "300", 0, {}, rnd).status()) _exit(3);
       }},
  };
  for (const auto& way : ways) {
    int total = 0;
    {
      test::FaultyFileSystem files;
      files.beforeEach(test::kWritingCalls, [&] { ++total; });
      way.make(dir / "probe.mdb");
    }
    ASSERT_GT(total, 2) << way.name;
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE(std::string(way.name) + ": killed before write " + std::to_string(k) + " of " + std::to_string(total));
      const fs::path file = dir / "yeni.mdb";
      fs::remove(file);
      pid_t pid = fork();
      if (pid == 0) {
        int writes = 0;
        test::FaultyFileSystem files;
        files.beforeEach(test::kWritingCalls, [&] {
          if (++writes >= k) raise(SIGKILL);
        });
        way.make(file);
        _exit(0);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      if (fs::exists(file)) {
        ASSERT_NO_THROW(Dump(file)) << "a file at the path is a whole one";
      }
      // The next writer: the same creation when there is no file yet, else
      // a statement on the file (refused, and still the writer's turn).
      if (!fs::exists(file) || std::string(way.name) == "sample rows") {
        way.make(file);
      } else {
        auto next = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->Execute("INSERT INTO olmayan (AD) VALUES ('x')"));
        EXPECT_TRUE(next->Close());
      }
      EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
      std::vector<fs::path> all(fs::directory_iterator(dir), {});
      EXPECT_EQ(all.size(), 2u) << "probe.mdb and yeni.mdb only";
    }
    fs::remove(dir / "probe.mdb");
  }
}

// A commit that fails at its first or its last step reports the failure
// from Close, keeps the file as it was and leaves nothing beside it.
TEST(Commit, ThatFailsIsReportedAndChangesNothing) {
  fs::path dir = test::FreshTempDir("jet-commit-fail");
  fs::path file = dir / "a.mdb";
  CreateDatabaseWith(file, {"CREATE TABLE t (AD TEXT(20))"});
  const std::string before = Dump(file);
  auto insertAndClose = [&] {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    EXPECT_TRUE(db->Execute("INSERT INTO t (AD) VALUES ('yeni')").ok);
    return db->Close();
  };
  int total = 0;
  fs::path probe = dir / "probe.mdb";
  {
    test::FaultyFileSystem files;
    files.beforeEach(test::kWritingCalls, [&] { ++total; });
    fs::copy_file(file, probe);
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(probe));
    EXPECT_TRUE(db->Execute("INSERT INTO t (AD) VALUES ('yeni')").ok);
    EXPECT_TRUE(db->Close().ok);
  }
  for (int failAt : {1, total}) {
    SCOPED_TRACE("failing step " + std::to_string(failAt) + " of " + std::to_string(total));
    test::FaultyFileSystem files;
    files.at(test::kWritingCalls, failAt, test::Fail(ENOSPC));
    Status closed = insertAndClose();
    EXPECT_FALSE(closed.ok);
    EXPECT_NE(closed.message.find(SystemErrorText(ENOSPC)), std::string::npos) << closed.message;
    EXPECT_EQ(Dump(file), before);
    EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
  }
  EXPECT_TRUE(insertAndClose().ok);
  EXPECT_NE(Dump(file), before);
}

// Two writers on one file: while the first holds its change open, the
// second waits and then gives up with nothing changed; once the first has
// committed, the second works on the file as the first left it, so nothing
// of either is lost.
TEST(Commit, SecondWriterWaitsForTheFirstAndBuildsOnItsCommit) {
  fs::path dir = test::FreshTempDir("jet-commit-two");
  fs::path file = dir / "ortak.mdb";
  ASSERT_TRUE(AccessEngine().CreateDatabase(file, GeneralLocale, dbopt::Version40).ok);
  jet::FileStore::SetLockWaitForTesting(200);
  auto first = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
  auto second = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
  ASSERT_TRUE(first->Execute("CREATE TABLE birinci (AD TEXT(20))").ok);
  const auto started = std::chrono::steady_clock::now();
  Status late = second->Execute("CREATE TABLE ikinci (AD TEXT(20))");
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
  EXPECT_FALSE(late.ok);
  EXPECT_NE(late.message.find("başka bir program"), std::string::npos) << late.message;
  EXPECT_TRUE(first->Execute("INSERT INTO birinci (AD) VALUES ('ilk')").ok);
  EXPECT_TRUE(first->Close().ok);
  EXPECT_EQ(Dump(file), "[birinci]\nilk|\n");
  // Opened before the first writer's commit, it still adds to it.
  ASSERT_TRUE(second->Execute("INSERT INTO birinci (AD) VALUES ('ikinci')").ok);
  EXPECT_TRUE(second->Close().ok);
  EXPECT_EQ(Dump(file), "[birinci]\nilk|\nikinci|\n");
  EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
  jet::FileStore::SetLockWaitForTesting(5000);
}

// A file replaced by a program that takes no lock, between our reading it
// and our commit, is not overwritten with what we had read.
TEST(Commit, OverAFileAnotherProgramReplacedIsRefused) {
  fs::path dir = test::FreshTempDir("jet-commit-other");
  fs::path file = dir / "ortak.mdb";
  CreateDatabaseWith(file, {"CREATE TABLE t (AD TEXT(20))"});
  fs::copy_file(file, dir / "kopya.mdb");
  {
    auto other = tezgah::test::OrNull(AccessEngine().OpenDatabase(dir / "kopya.mdb"));
    ASSERT_TRUE(other->Execute("INSERT INTO t (AD) VALUES ('öteki')").ok);
    ASSERT_TRUE(other->Close().ok);
  }
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
  ASSERT_TRUE(db->Execute("INSERT INTO t (AD) VALUES ('bizim')").ok);
  fs::rename(dir / "kopya.mdb", file);
  Status closed = db->Close();
  EXPECT_FALSE(closed.ok);
  EXPECT_NE(closed.message.find("başka bir program"), std::string::npos) << closed.message;
  EXPECT_EQ(Dump(file), "[t]\nöteki|\n");
  EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
}

// The committed file replaces the target of a symbolic link, not the link,
// and keeps the permissions it had.
TEST(Commit, KeepsTheLinkAndThePermissions) {
  fs::path dir = test::FreshTempDir("jet-commit-link");
  fs::path real = dir / "gercek.mdb";
  fs::path link = dir / "baglanti.mdb";
  ASSERT_TRUE(AccessEngine().CreateDatabase(real, GeneralLocale, dbopt::Version40).ok);
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real.filename(), link);
  auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(link));
  ASSERT_TRUE(db->Execute("CREATE TABLE t (AD TEXT(20))").ok);
  ASSERT_TRUE(db->Close().ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(Dump(real).find("[t]"), std::string::npos);
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace tezgah
