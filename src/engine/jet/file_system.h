#pragma once
// The engine's one way to the files under a database: opening, reading,
// writing, locking, syncing, renaming, copying and removing them, and which
// file a path or a descriptor names. The file store and its commit make
// every such call through here, so a test can put a file system of its own
// in between that fails, or stops the process, at a chosen call.
//
// The calls keep the POSIX shape: a failure returns -1 with errno set, so
// the callers' messages say what the system said.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/private_file.h"
#include "base/status.h"

namespace tezgah::jet {

// Which file, and which version of it, a path or a descriptor names.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const struct stat& st);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int open(const std::filesystem::path& path, int flags, mode_t mode = 0) = 0;
  virtual int close(int fd) = 0;
  // At the given offset, without moving the descriptor's position.
  virtual ssize_t read(int fd, void* into, std::size_t length, std::uint64_t offset) = 0;
  virtual ssize_t write(int fd, const void* from, std::size_t length, std::uint64_t offset) = 0;
  // Copies up to `length` bytes from `offset` of one file to the same
  // offset of the other, in the kernel (a reflink where blocks are shared).
  virtual ssize_t copy(int from, int to, std::size_t length, std::uint64_t offset) = 0;
  // The exclusive advisory lock of the file, without waiting.
  virtual int tryLock(int fd) = 0;
  virtual int sync(int fd) = 0;
  // Makes a rename or link in the folder last.
  virtual int syncFolder(const std::filesystem::path& folder) = 0;
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int link(const std::filesystem::path& existing, const std::filesystem::path& created) = 0;
  virtual int remove(const std::filesystem::path& path) = 0;
  virtual int stat(int fd, struct stat& out) = 0;
  virtual int stat(const std::filesystem::path& path, struct stat& out) = 0;
  virtual int setMode(int fd, mode_t mode) = 0;
  virtual int setOwner(int fd, uid_t owner, gid_t group) = 0;
  // A writer's own file beside its target, and the removal of those whose
  // writer is gone (see base/private_file.h).
  virtual Result<PrivateFile> createPrivate(const std::filesystem::path& folder, std::string_view stem) = 0;
  virtual void removeLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& stems) = 0;
};

// The system's own files.
FileSystem& PosixFileSystem();

// The file system the engine opens its files through: the system's, unless
// a test has put another in its place. A store keeps the one it was opened
// with.
FileSystem& EngineFileSystem();
// nullptr puts the system's back.
void SetEngineFileSystemForTesting(FileSystem* files);

}  // namespace tezgah::jet
