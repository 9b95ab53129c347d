// Two programs writing one database at the same time: every change a writer
// reported as done is in the file, none it reported as failed is, the file
// stays whole for mdbtools, and a killed writer's files do not stay behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/access_engine.h"
#include "engine/jet/file_store.h"
#include "engine/jet/jet_database.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using test::ShellQuote;

// (writer, number) of every row of table t.
std::multiset<std::pair<std::string, long>> Rows(const fs::path& file) {
  std::multiset<std::pair<std::string, long>> rows;
  auto db = jet::JetDatabase::Open(file, false);
  auto cur = db->scan("t");
  std::vector<jet::Value> v;
  while (cur->next(v)) rows.insert({std::get<std::string>(v[0]), static_cast<long>(std::get<std::int64_t>(v[1]))});
  return rows;
}

// An Access 2000-2003 file, or an Access 2007 one under an .accdb name.
void NewDatabase(const fs::path& file) {
  AccessEngine engine;
  ASSERT_TRUE(engine.CreateDatabase(file, GeneralLocale, file.extension() == ".accdb" ? dbopt::Version120 : dbopt::Version40).ok);
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file));
  ASSERT_TRUE(db->Execute("CREATE TABLE t (W TEXT(10), N LONG)").ok);
  ASSERT_TRUE(db->Close().ok);
}

// What each writer reported: number -> exit status (0 done).
std::map<long, int> Reports(const fs::path& file) {
  std::map<long, int> out;
  std::ifstream in(file);
  long n;
  int status;
  while (in >> n >> status) out[n] = status;
  return out;
}

void ExpectMdbtoolsReads(const fs::path& file, std::size_t rows) {
  if (!test::OutsideCheckRuns(test::MdbToolsMissing())) return;
  const test::MdbDump dump = test::ReadWithMdbTools(file);
  ASSERT_TRUE(dump.ok()) << dump.error;
  ASSERT_NE(dump.Table("t"), nullptr);
  EXPECT_EQ(dump.Table("t")->rows.size(), rows);
}

// Two processes, each running a few hundred `tezgah mdb exec` INSERTs on
// the same file at the same time.
// The file's name: which format the writers share.
class TwoWriters : public ::testing::TestWithParam<std::string> {};

TEST_P(TwoWriters, EveryReportedInsertIsInTheFileAndNoFailedOne) {
  const fs::path dir = test::FreshTempDir("two-writers" + GetParam());
  const fs::path file = dir / ("ortak" + GetParam());
  NewDatabase(file);
  std::ofstream(dir / "settings.ini") << "[General]\nlocale=tr\n";
  constexpr int kEach = 200;
  const auto started = std::chrono::steady_clock::now();
  std::vector<pid_t> children;
  for (const char* writer : {"A", "B"}) {
    pid_t pid = fork();
    if (pid == 0) {
      FILE* report = std::fopen((dir / (std::string(writer) + ".txt")).c_str(), "w");
      for (int i = 0; i < kEach; ++i) {
        const std::string sql = "INSERT INTO t (W, N) VALUES ('" + std::string(writer) + "', '" + std::to_string(i) + "')";
        const std::string command = "TEZGAH_SETTINGS_FILE=" + ShellQuote((dir / "settings.ini").string()) + " " +
                                    ShellQuote(test::TezgahBinary().string()) + " mdb exec " + ShellQuote(file.string()) +
                                    " " + ShellQuote(sql) + " 2>>" + ShellQuote((dir / (std::string(writer) + ".err")).string());
        const int status = std::system(command.c_str());
        std::fprintf(report, "%d %d\n", i, WIFEXITED(status) ? WEXITSTATUS(status) : 128);
        std::fflush(report);
      }
      std::fclose(report);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
  }
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 120.0);

  const auto rows = Rows(file);
  std::size_t done = 0;
  for (const char* writer : {"A", "B"}) {
    const auto reports = Reports(dir / (std::string(writer) + ".txt"));
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kEach));
    for (const auto& [n, status] : reports) {
      SCOPED_TRACE(std::string(writer) + " " + std::to_string(n));
      EXPECT_EQ(rows.count({writer, n}), status == 0 ? 1u : 0u) << "exit status " << status;
      if (status == 0) ++done;
    }
  }
  EXPECT_EQ(rows.size(), done);
  // Waiting for the lock is short; a writer gives up only after seconds.
  EXPECT_GT(done, static_cast<std::size_t>(kEach)) << seconds << " s";
  // A writer that finds the other's commit at the path builds on it: the
  // wait for the lock running out is the one refusal left.
  for (const char* writer : {"A", "B"}) {
    const std::string errors = test::ReadFileBytes(dir / (std::string(writer) + ".err"));
    EXPECT_EQ(errors.find("başka bir program tarafından değiştirildi"), std::string::npos) << errors.substr(0, 600);
  }
  ExpectMdbtoolsReads(file, rows.size());
  EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
}

// A long writer and one killed at random moments, run after run: what the
// long one reported is there, the file is whole, and once the next writer
// has run, nothing of the killed one is left beside the file.
TEST_P(TwoWriters, OneKilledAtRandomMomentsLosesNothingTheOtherReported) {
  const fs::path dir = test::FreshTempDir("two-writers-kill" + GetParam());
  const fs::path file = dir / ("ortak" + GetParam());
  NewDatabase(file);
  // Each row its own open, INSERT and commit, reported only after Close.
  auto writer = [&](const std::string& name, int count, const fs::path& report) {
    FILE* out = std::fopen(report.c_str(), "w");
    for (int i = 0; i < count; ++i) {
      auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
      Status inserted = db ? db->Execute("INSERT INTO t (W, N) VALUES ('" + name + "', '" + std::to_string(i) + "')")
                           : Status::IoFailure("açılamadı");
      Status closed = db ? db->Close() : Status::Ok();
      std::fprintf(out, "%d %d\n", i, inserted.ok && closed.ok ? 0 : 1);
      std::fflush(out);
    }
    std::fclose(out);
  };
  std::srand(2024);
  std::map<long, int> killedDone;  // B's rows across rounds, numbered apart
  std::set<long> killedInFlight;
  std::map<long, int> longDone;
  pid_t longWriter = fork();
  if (longWriter == 0) {
    writer("A", 400, dir / "A.txt");
    _exit(0);
  }
  for (int round = 0; round < 12; ++round) {
    const fs::path report = dir / ("B" + std::to_string(round) + ".txt");
    pid_t pid = fork();
    if (pid == 0) {
      writer("B" + std::to_string(round), 1000, report);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(2000 + std::rand() % 40000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto reports = Reports(report);
    long next = reports.empty() ? 0 : reports.rbegin()->first + 1;
    for (const auto& [n, s] : reports) killedDone[round * 10000 + n] = s;
    killedInFlight.insert(round * 10000 + next);  // may or may not have reached the file
    // The file is whole at every moment a reader looks.
    ASSERT_NO_THROW(Rows(file));
  }
  int status = 0;
  waitpid(longWriter, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  longDone = Reports(dir / "A.txt");
  ASSERT_EQ(longDone.size(), 400u);

  const auto rows = Rows(file);
  for (const auto& [n, s] : longDone) EXPECT_EQ(rows.count({"A", n}), s == 0 ? 1u : 0u) << "A " << n;
  std::size_t expected = 0;
  for (const auto& [n, s] : longDone) expected += s == 0;
  for (const auto& [key, s] : killedDone) {
    const std::string name = "B" + std::to_string(key / 10000);
    EXPECT_EQ(rows.count({name, key % 10000}), s == 0 ? 1u : 0u) << name << " " << key % 10000;
    expected += s == 0;
  }
  std::size_t inFlight = 0;
  for (long key : killedInFlight) inFlight += rows.count({"B" + std::to_string(key / 10000), key % 10000});
  EXPECT_EQ(rows.size(), expected + inFlight);
  ExpectMdbtoolsReads(file, rows.size());

  // The next writer removes what the killed ones left.
  {
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
    ASSERT_TRUE(db->Execute("INSERT INTO t (W, N) VALUES ('son', '0')").ok);
    ASSERT_TRUE(db->Close().ok);
  }
  EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
}

INSTANTIATE_TEST_SUITE_P(Formats, TwoWriters, ::testing::Values(std::string(".mdb"), std::string(".accdb")),
                         [](const auto& info) { return info.param == ".mdb" ? "Access2000" : "Access2007"; });

}  // namespace
}  // namespace tezgah
