// The commit seen from the files: it puts a new file at the path and leaves
// the old one to whoever still reads it; a writer whose locked file was
// replaced by another writer's commit takes the new one instead of refusing;
// and a failure or a stop at any step leaves the file byte for byte as it
// was, with nothing left beside it for the next writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "base/system_error_text.h"
#include "engine/jet/faulty_file_system.h"
#include "engine/jet/file_store.h"
#include "engine/jet/jet_database.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::FileCall;

constexpr const char* kChangedElsewhere = "başka bir program tarafından değiştirildi";

// A database with the table t (AD TEXT) holding the given rows.
void MakeDatabase(const fs::path& file, const std::vector<std::string>& rows) {
  jet::JetDatabase::Create(file, {});
  auto db = jet::JetDatabase::Open(file, true);
  db->createTable({"t", {{"AD", jet::ColumnType::Text, 20}}, {}});
  for (const auto& row : rows) db->insertRow("t", {jet::Value{row}});
  db->close();
}

std::vector<std::string> Rows(jet::JetDatabase& db) {
  std::vector<std::string> rows;
  auto cursor = db.scan("t");
  std::vector<jet::Value> values;
  while (cursor->next(values)) rows.push_back(std::get<std::string>(values[0]));
  return rows;
}

std::vector<std::string> Rows(const fs::path& file) {
  auto db = jet::JetDatabase::Open(file, false);
  return Rows(*db);
}

// One writer's run: open, add a row, commit. The reason when it fails.
Status AddRow(const fs::path& file, const std::string& value) {
  try {
    auto db = jet::JetDatabase::Open(file, true);
    db->insertRow("t", {jet::Value{value}});
    db->close();
    return Status::Ok();
  } catch (const jet::JetError& e) {
    return e.status();
  }
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

ino_t InodeAt(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A reader that opened the file before a commit goes on reading what it
// opened, whoever changes the file meanwhile: the commit never writes into
// the file it replaces.
TEST(CommitFaults, AReadDescriptorHeldAcrossACommitKeepsTheOldFile) {
  const fs::path dir = test::FreshTempDir("commit-held-reader");
  const fs::path file = dir / "ortak.mdb";
  MakeDatabase(file, {"eski"});
  const std::string before = test::ReadFileBytes(file);
  const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  auto reader = jet::JetDatabase::Open(file, false);

  ASSERT_TRUE(AddRow(file, "yeni").ok);

  EXPECT_TRUE(ReadAll(held) == before) << "the commit wrote into the file a reader had open";
  struct stat old {};
  ASSERT_EQ(::fstat(held, &old), 0);
  EXPECT_NE(old.st_ino, InodeAt(file)) << "the path should name a new file";
  EXPECT_EQ(old.st_nlink, 0u) << "the replaced file should have no name left";
  EXPECT_EQ(Rows(*reader), std::vector<std::string>{"eski"});
  EXPECT_EQ(Rows(file), (std::vector<std::string>{"eski", "yeni"}));
  ::close(held);
}

// Another program puts a new file at the path while our writer works: a
// writer that takes the lock, between our opening the file to lock it and
// our lock, or one that takes none, after our lock and before our commit.
// The first leaves a change we can build on; only the second one's change
// would be undone by our commit, and only it gets the refusal.
TEST(CommitFaults, AFileReplacedAtThePathIsTakenUpOrRefusedAsItMust) {
  struct Case {
    const char* name;
    FileCall before;  // the first call of this kind in our run
    bool otherLocks;  // the other program takes the writer's lock, and so we build on its change
  } cases[] = {
      {"another writer commits while we open the file to lock it", FileCall::Lock, true},
      {"a program without the lock replaces the file before our commit", FileCall::Sync, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = test::FreshTempDir("commit-replaced");
    const fs::path file = dir / "ortak.mdb";
    MakeDatabase(file, {});
    // What the program without the lock puts there: its own changed copy.
    const fs::path theirs = dir / "onlarin.mdb";
    if (!c.otherLocks) {
      fs::copy_file(file, theirs);
      ASSERT_TRUE(AddRow(theirs, "öteki").ok);
    }

    FaultyFileSystem files;
    files.at({c.before}, 1, test::First([&] {
      if (c.otherLocks)
        ASSERT_TRUE(AddRow(file, "öteki").ok);
      else
        fs::rename(theirs, file);
    }));
    Status ours = AddRow(file, "bizim");
    if (c.otherLocks) {
      EXPECT_TRUE(ours.ok) << ours.message;
      EXPECT_EQ(ours.message.find(kChangedElsewhere), std::string::npos) << ours.message;
      EXPECT_EQ(files.count(FileCall::Lock), 2) << "the first lock should have landed on the replaced file";
      EXPECT_EQ(Rows(file), (std::vector<std::string>{"öteki", "bizim"}));
    } else {
      EXPECT_FALSE(ours.ok);
      EXPECT_NE(ours.message.find(kChangedElsewhere), std::string::npos) << ours.message;
      EXPECT_EQ(Rows(file), std::vector<std::string>{"öteki"});
    }
    EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
  }
}

// A step of the commit that fails ends the writer's run with the system's
// reason, and the file stays the very file it was, byte for byte; the next
// writer finds nothing in its way.
TEST(CommitFaults, AFailedStepLeavesTheFileAsItWas) {
  struct Step {
    const char* name;
    FileCall call;
    int error;
  } steps[] = {
      {"making the working copy", FileCall::CreatePrivate, ENOSPC},
      {"copying the file into it", FileCall::Copy, EIO},
      {"writing a changed page", FileCall::Write, ENOSPC},
      {"syncing the working copy", FileCall::Sync, EIO},
      {"renaming it over the file", FileCall::Rename, EACCES},
  };
  const fs::path dir = test::FreshTempDir("commit-failed-step");
  const fs::path base = dir / "ilk.mdb";
  MakeDatabase(base, {"eski"});
  const std::string before = test::ReadFileBytes(base);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const fs::path file = dir / "ortak.mdb";
    fs::remove(file);
    fs::copy_file(base, file);
    const ino_t inode = InodeAt(file);
    {
      FaultyFileSystem files;
      files.at({step.call}, 1, test::Fail(step.error));
      Status failed = AddRow(file, "yeni");
      EXPECT_FALSE(failed.ok);
      EXPECT_NE(failed.message.find(SystemErrorText(step.error)), std::string::npos) << failed.message;
      EXPECT_GE(files.count(step.call), 1) << "the step was not reached";
    }
    EXPECT_TRUE(test::ReadFileBytes(file) == before) << "the file changed";
    EXPECT_EQ(InodeAt(file), inode);
    EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
    EXPECT_TRUE(AddRow(file, "sonraki").ok);
    EXPECT_EQ(Rows(file), (std::vector<std::string>{"eski", "sonraki"}));
  }
}

// A call that a signal interrupts before it did anything is made again: the
// writer's run goes through as if nothing had happened.
TEST(CommitFaults, AnInterruptedCallIsMadeAgain) {
  const fs::path dir = test::FreshTempDir("commit-interrupted");
  const fs::path base = dir / "ilk.mdb";
  MakeDatabase(base, {"eski"});
  const struct {
    const char* name;
    FileCall call;
  } calls[] = {{"read", FileCall::Read}, {"write", FileCall::Write}, {"copy", FileCall::Copy}, {"lock", FileCall::Lock}};
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    const fs::path file = dir / "ortak.mdb";
    fs::remove(file);
    fs::copy_file(base, file);
    FaultyFileSystem files;
    files.at({call}, 1, test::Fail(EINTR));
    Status added = AddRow(file, "yeni");
    EXPECT_TRUE(added.ok) << added.message;
    EXPECT_GE(files.count(call), 2) << "the call was not made again";
    EXPECT_EQ(Rows(file), (std::vector<std::string>{"eski", "yeni"}));
  }
}

// The writer stopped before each of its calls on the files in turn: up to
// the rename the file is byte for byte the one before, after it the one
// with the change; the next writer opens it, clears what the stopped one
// left and commits.
TEST(CommitFaults, AWriterStoppedBeforeAnyCallLeavesTheFileAsBeforeOrAsAfter) {
  const fs::path dir = test::FreshTempDir("commit-stopped");
  const fs::path base = dir / "ilk.mdb";
  MakeDatabase(base, {"eski"});
  const std::string before = test::ReadFileBytes(base);
  std::size_t total = 0, renameAt = 0;
  {
    const fs::path probe = dir / "deneme.mdb";
    fs::copy_file(base, probe);
    FaultyFileSystem files;
    ASSERT_TRUE(AddRow(probe, "yeni").ok);
    total = files.calls().size();
    for (std::size_t i = 0; i < total; ++i)
      if (files.calls()[i] == FileCall::Rename) renameAt = i + 1;
    fs::remove(probe);
  }
  ASSERT_GT(renameAt, 0u);
  ASSERT_GT(total, renameAt);
  for (std::size_t n = 1; n <= total; ++n) {
    SCOPED_TRACE("stopped before call " + std::to_string(n) + " of " + std::to_string(total) + ", the rename being " +
                 std::to_string(renameAt));
    const fs::path file = dir / "ortak.mdb";
    fs::remove(file);
    fs::copy_file(base, file);
    const pid_t pid = fork();
    if (pid == 0) {
      FaultyFileSystem files;
      files.at(test::kEveryCall, static_cast<int>(n), test::Stop());
      AddRow(file, "yeni");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    if (n <= renameAt)
      EXPECT_TRUE(test::ReadFileBytes(file) == before) << "the file changed before the rename";
    else
      EXPECT_EQ(Rows(file), (std::vector<std::string>{"eski", "yeni"}));
    ASSERT_TRUE(AddRow(file, "sonraki").ok);
    EXPECT_EQ(jet::WorkingFilesBeside(file), std::vector<fs::path>{});
  }
}

}  // namespace
}  // namespace tezgah
