/*
 * Moves whole files between disk and memory and converts paths to and from UTF-8. Reads run from
 * ReadTextFile through ReadBytesFile to ReadAllFrom, which works on a bare descriptor. Writes are
 * handed to the workspace writer with an empty working folder, which makes the file's own folder
 * the guarded one.
 */
#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/cp1254.h"
#include "base/system_error_text.h"
#include "base/workspace_writer.h"

namespace tezgah {
namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

Status WriteBytesFile(const fs::path& path, std::string_view bytes) {
  return WriteChosenFile({}, path, std::string(bytes));
}

Status WriteTextFile(const fs::path& path, std::string_view text) { return WriteChosenTextFile({}, path, text); }

Status ReadBytesFile(const fs::path& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::IoFailure(PathToUtf8(path) + " dosyası okunamadı: " + SystemErrorText(errno));
  Status status = ReadAllFrom(fd, bytes);
  ::close(fd);
  return status.Within(PathToUtf8(path) + " dosyası okunamadı");
}

Status ReadAllFrom(int fd, std::string& bytes) {
  // In one piece where the size is known (a file), so that a script of
  // many megabytes is not copied again and again as it grows.
  struct stat st {};
  std::size_t have = 0;
  bytes.clear();
  // The extra byte leaves room for the read that returns 0: a 100-byte file gets 101 bytes, and
  // its end is seen without growing the buffer.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    // A read of 0 bytes would return 0 and pass for the end of the file, so a full buffer grows
    // first: to 64 KiB, or to double its size if that is more.
    if (have == bytes.size()) bytes.resize(std::max<std::size_t>(64 * 1024, bytes.size() * 2));
    const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return Status::IoFailure(SystemErrorText(errno));
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  bytes.resize(have);
  return Status::Ok();
}

Status ReadTextFile(const fs::path& path, std::string& utf8) {
  std::string bytes;
  if (Status s = ReadBytesFile(path, bytes); !s) return s;
  utf8 = cp1254::Decode(bytes);
  return Status::Ok();
}

}  // namespace tezgah
