/*
 * Forwards the engine's file operations to the system calls, handing back their results and errno
 * untouched. A process-wide atomic pointer chooses the implementation: while it is null, callers
 * get the one stateless Posix object. The pointer owns nothing, so an installed replacement must
 * outlive its users. Swapping it does not affect references already handed out.
 */
#include "engine/jet/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>

namespace tezgah::jet {

// Size and modification time join device and inode so that a file rewritten in place also compares
// unequal to its earlier self.
FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity id;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.modifiedSeconds = st.st_mtim.tv_sec;
  id.modifiedNanoseconds = st.st_mtim.tv_nsec;
  return id;
}

namespace {

class Posix final : public FileSystem {
 public:
  int open(const std::filesystem::path& path, int flags, mode_t mode) override { return ::open(path.c_str(), flags, mode); }
  int close(int fd) override { return ::close(fd); }
  ssize_t read(int fd, void* into, std::size_t length, std::uint64_t offset) override {
    return ::pread(fd, into, length, static_cast<off_t>(offset));
  }
  ssize_t write(int fd, const void* from, std::size_t length, std::uint64_t offset) override {
    return ::pwrite(fd, from, length, static_cast<off_t>(offset));
  }
  // The kernel advances only the local offsets, so neither descriptor moves. A short count is
  // possible: if 8192 bytes from 4096 return 4096, the caller resumes at 8192.
  ssize_t copy(int from, int to, std::size_t length, std::uint64_t offset) override {
    off_t in = static_cast<off_t>(offset), out = static_cast<off_t>(offset);
    return ::copy_file_range(from, &in, to, &out, length, 0);
  }
  // The lock belongs to the open file description, so a second open of the same file conflicts
  // even within one process.
  int tryLock(int fd) override { return ::flock(fd, LOCK_EX | LOCK_NB); }
  int sync(int fd) override { return ::fsync(fd); }
  int syncFolder(const std::filesystem::path& folder) override {
    // A bare file name has an empty parent path, which means the current folder.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    const int synced = ::fsync(dir);
    ::close(dir);
    return synced;
  }
  // An existing target is replaced atomically, whereas link fails with EEXIST.
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int link(const std::filesystem::path& existing, const std::filesystem::path& created) override {
    return ::link(existing.c_str(), created.c_str());
  }
  int remove(const std::filesystem::path& path) override { return ::unlink(path.c_str()); }
  int stat(int fd, struct stat& out) override { return ::fstat(fd, &out); }
  int stat(const std::filesystem::path& path, struct stat& out) override { return ::stat(path.c_str(), &out); }
  int setMode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int setOwner(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
  Result<PrivateFile> createPrivate(const std::filesystem::path& folder, std::string_view stem) override {
    return CreatePrivateFile(folder, stem);
  }
  void removeLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& stems) override {
    RemoveLeftovers(folder, stems);
  }
};

std::atomic<FileSystem*>& Installed() {
  static std::atomic<FileSystem*> files{nullptr};
  return files;
}

}  // namespace

FileSystem& PosixFileSystem() {
  static Posix posix;
  return posix;
}

FileSystem& EngineFileSystem() {
  // Acquire pairs with the setter's release, making the replacement's construction visible to this
  // thread.
  FileSystem* files = Installed().load(std::memory_order_acquire);
  return files ? *files : PosixFileSystem();
}

void SetEngineFileSystemForTesting(FileSystem* files) { Installed().store(files, std::memory_order_release); }

}  // namespace tezgah::jet
