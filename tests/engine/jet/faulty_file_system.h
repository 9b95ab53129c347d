#pragma once
// A file system for the engine that makes the system's calls and, at calls a
// test picks, fails them, stops the process or does something first (another
// writer's commit, a file swapped at the path). While it lives it is the
// engine's file system; stores opened then use it until they close.
#include <signal.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/system_error_text.h"
#include "engine/jet/file_system.h"

namespace tezgah::test {

enum class FileCall {
  Open, Close, Read, Write, Copy, Lock, Sync, SyncFolder, Rename, Link, Remove, Stat, SetMode, SetOwner,
  CreatePrivate, RemoveLeftovers,
};
using FileCalls = std::set<FileCall>;

// The calls that put bytes or names on the disk.
inline const FileCalls kWritingCalls = {FileCall::Write, FileCall::Copy, FileCall::Rename, FileCall::Link};
inline const FileCalls kEveryCall = {
    FileCall::Open,    FileCall::Close,    FileCall::Read,          FileCall::Write,
    FileCall::Copy,    FileCall::Lock,     FileCall::Sync,          FileCall::SyncFolder,
    FileCall::Rename,  FileCall::Link,     FileCall::Remove,        FileCall::Stat,
    FileCall::SetMode, FileCall::SetOwner, FileCall::CreatePrivate, FileCall::RemoveLeftovers};

// What happens before a chosen call: 0 lets the call go on, an error number
// makes it fail with that number instead.
using FileCallAction = std::function<int()>;
inline FileCallAction Fail(int error) {
  return [error] { return error; };
}
// The process ends there, as a kill would end it.
inline FileCallAction Stop() {
  return [] {
    ::raise(SIGKILL);
    return 0;
  };
}
// Something else happens first (another writer's commit, a file moved to
// the path); then the call is made.
inline FileCallAction First(std::function<void()> step) {
  return [step = std::move(step)] {
    step();
    return 0;
  };
}

class FaultyFileSystem final : public jet::FileSystem {
 public:
  FaultyFileSystem() { jet::SetEngineFileSystemForTesting(this); }
  ~FaultyFileSystem() override { jet::SetEngineFileSystemForTesting(nullptr); }
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // Before the nth (from 1) of the calls of these kinds made from now on.
  void at(FileCalls kinds, int nth, FileCallAction action) {
    rules_.push_back({std::move(kinds), nth, 0, std::move(action)});
  }
  // Before, or after, every call of these kinds.
  void beforeEach(FileCalls kinds, std::function<void()> step) {
    before_.push_back({std::move(kinds), std::move(step)});
  }
  void afterEach(FileCalls kinds, std::function<void()> step) {
    after_.push_back({std::move(kinds), std::move(step)});
  }
  // The calls made so far, in order; what the actions and steps do
  // themselves is neither counted nor logged, nor subject to the rules.
  const std::vector<FileCall>& calls() const { return calls_; }
  int count(FileCall kind) const {
    int n = 0;
    for (FileCall c : calls_) n += c == kind;
    return n;
  }

  int open(const std::filesystem::path& path, int flags, mode_t mode) override {
    return pass(FileCall::Open, [&] { return real().open(path, flags, mode); });
  }
  int close(int fd) override {
    return pass(FileCall::Close, [&] { return real().close(fd); });
  }
  ssize_t read(int fd, void* into, std::size_t length, std::uint64_t offset) override {
    return pass(FileCall::Read, [&] { return real().read(fd, into, length, offset); });
  }
  ssize_t write(int fd, const void* from, std::size_t length, std::uint64_t offset) override {
    return pass(FileCall::Write, [&] { return real().write(fd, from, length, offset); });
  }
  ssize_t copy(int from, int to, std::size_t length, std::uint64_t offset) override {
    return pass(FileCall::Copy, [&] { return real().copy(from, to, length, offset); });
  }
  int tryLock(int fd) override {
    return pass(FileCall::Lock, [&] { return real().tryLock(fd); });
  }
  int sync(int fd) override {
    return pass(FileCall::Sync, [&] { return real().sync(fd); });
  }
  int syncFolder(const std::filesystem::path& folder) override {
    return pass(FileCall::SyncFolder, [&] { return real().syncFolder(folder); });
  }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return pass(FileCall::Rename, [&] { return real().rename(from, to); });
  }
  int link(const std::filesystem::path& existing, const std::filesystem::path& created) override {
    return pass(FileCall::Link, [&] { return real().link(existing, created); });
  }
  int remove(const std::filesystem::path& path) override {
    return pass(FileCall::Remove, [&] { return real().remove(path); });
  }
  int stat(int fd, struct stat& out) override {
    return pass(FileCall::Stat, [&] { return real().stat(fd, out); });
  }
  int stat(const std::filesystem::path& path, struct stat& out) override {
    return pass(FileCall::Stat, [&] { return real().stat(path, out); });
  }
  int setMode(int fd, mode_t mode) override {
    return pass(FileCall::SetMode, [&] { return real().setMode(fd, mode); });
  }
  int setOwner(int fd, uid_t owner, gid_t group) override {
    return pass(FileCall::SetOwner, [&] { return real().setOwner(fd, owner, group); });
  }
  Result<PrivateFile> createPrivate(const std::filesystem::path& folder, std::string_view stem) override {
    int failure = 0;
    Result<PrivateFile> made = Status::IoFailure("");
    pass(FileCall::CreatePrivate, [&] {
      made = real().createPrivate(folder, stem);
      return 0;
    }, &failure);
    if (failure) return Status::IoFailure(std::string(stem) + " oluşturulamadı: " + SystemErrorText(failure));
    return made;
  }
  void removeLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& stems) override {
    pass(FileCall::RemoveLeftovers, [&] {
      real().removeLeftovers(folder, stems);
      return 0;
    });
  }

 private:
  struct Rule {
    FileCalls kinds;
    int nth;
    int seen;
    FileCallAction action;
  };
  struct Step {
    FileCalls kinds;
    std::function<void()> step;
  };

  static jet::FileSystem& real() { return jet::PosixFileSystem(); }

  // Runs the test's own code with the rules out of the way.
  template <typename F>
  auto aside(F&& f) {
    inside_ = true;
    struct Back {
      bool& flag;
      ~Back() { flag = false; }
    } back{inside_};
    return f();
  }

  // Makes the call unless a rule fails it (then -1 with errno set, and the
  // error number in *failed).
  template <typename F>
  auto pass(FileCall kind, F&& call, int* failed = nullptr) -> decltype(call()) {
    if (inside_) return call();
    calls_.push_back(kind);
    for (const auto& b : before_)
      if (b.kinds.count(kind)) aside(b.step);
    for (auto& rule : rules_) {
      if (!rule.kinds.count(kind) || ++rule.seen != rule.nth) continue;
      if (const int error = aside(rule.action)) {
        if (failed) *failed = error;
        errno = error;
        return static_cast<decltype(call())>(-1);
      }
    }
    auto result = call();
    const int kept = errno;
    for (const auto& a : after_)
      if (a.kinds.count(kind)) aside(a.step);
    errno = kept;
    return result;
  }

  std::vector<Rule> rules_;
  std::vector<Step> before_, after_;
  std::vector<FileCall> calls_;
  bool inside_ = false;
};

}  // namespace tezgah::test
