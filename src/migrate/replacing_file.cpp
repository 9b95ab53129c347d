/*
 * Writes a file through a descriptor on a working file in the target's folder and renames it into
 * place at the end. Create clears old working files and opens a new one, Write may be called
 * repeatedly, and Commit must come last. An object destroyed without a successful Commit deletes
 * its working file.
 */
#include "migrate/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "shell/private_file.h"
#include "shell/system_error_text.h"
#include "shell/text_file.h"

namespace tezgah::migrate {
namespace fs = std::filesystem;

namespace {

// The cleanup and the creation must use the same prefix, or leftovers would not be found.
std::string Stem(const fs::path& target) { return target.filename().string() + ".tezgah-new-"; }

// The mode the target gets: its own when it exists, else what a new file
// gets under the process's umask.
mode_t TargetMode(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  // The umask can only be read by setting it, so it is put back at once. With 022 the result is
  // 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Result<std::unique_ptr<ReplacingFile>> ReplacingFile::Create(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  RemoveLeftovers(folder, Stem(target));
  auto file = CreatePrivateFile(folder, Stem(target));
  if (!file) return file.status().Within(PathToUtf8(target) + " yazılamadı");
  return std::unique_ptr<ReplacingFile>(new ReplacingFile(target, file->path, file->fd));
}

ReplacingFile::ReplacingFile(fs::path target, fs::path working, int fd)
    : target_(std::move(target)), working_(std::move(working)), fd_(fd) {}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(working_.c_str());
}

Status ReplacingFile::Write(std::string_view bytes) {
  // write may take only part of the bytes, or be interrupted by a signal before taking any; the
  // loop goes on with the rest.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Status::IoFailure(PathToUtf8(target_) + " yazılamadı: " + SystemErrorText(errno));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Status::Ok();
}

Status ReplacingFile::Commit() {
  const auto failed = [&](int why) {
    return Status::IoFailure(PathToUtf8(target_) + " yazılamadı: " + SystemErrorText(why));
  };
  // Mode and contents are settled before the rename, so the target's name never points to a
  // half-written file.
  if (::fchmod(fd_, TargetMode(target_)) != 0 || ::fsync(fd_) != 0) return failed(errno);
  if (::rename(working_.c_str(), target_.c_str()) != 0) return failed(errno);
  committed_ = true;
  ::close(fd_);
  // Keeps the destructor from closing the same number again.
  fd_ = -1;
  return Status::Ok();
}

}  // namespace tezgah::migrate
