#include "shell/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "shell/cp1254.h"
#include "shell/system_error_text.h"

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
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return Status::IoFailure(PathToUtf8(path) + " dosyası yazılamadı: " + SystemErrorText(errno));
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Status::IoFailure(PathToUtf8(path) + " dosyası yazılamadı: yazma hatası");
  return Status::Ok();
}

Status WriteTextFile(const fs::path& path, std::string_view text) {
  cp1254::Unencodable problem;
  auto bytes = cp1254::Encode(text, &problem);
  if (!bytes) {
    return Status::Invalid(PathToUtf8(path) + " dosyası yazılamadı: " + problem.describe());
  }
  bytes->append("\r\n");
  return WriteBytesFile(path, *bytes);
}

Status RefuseLinksBelow(const fs::path& root, const fs::path& path) {
  const fs::path below = path.lexically_normal().lexically_relative(root.lexically_normal());
  if (below.empty() || *below.begin() == "..") {
    return Status::Refused(PathToUtf8(path) + " çalışma klasörünün (" + PathToUtf8(root) +
                           ") içinde değil; hiçbir şey yazılmadı");
  }
  fs::path current = root;
  for (const auto& part : below) {
    if (part == ".") continue;
    current /= part;
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) return Status::Ok();  // not there yet: nothing below it either
    if (S_ISLNK(st.st_mode)) {
      return Status::Refused(PathToUtf8(current) +
                             " sembolik bir bağlantı; yazılanlar çalışma klasörünün dışına gidebileceği için "
                             "hiçbir şey yazılmadı");
    }
  }
  return Status::Ok();
}

Status makedizin(const fs::path& path) {
  fs::path current;
  for (const auto& part : path) {
    current /= part;
    if (part.empty() || part == current.root_path() || part == current.root_name() ||
        part == current.root_directory())
      continue;
    std::error_code ec;
    if (fs::exists(current, ec)) continue;
    if (!fs::create_directory(current, ec) && ec) {
      return Status::IoFailure(PathToUtf8(current) + " klasörü oluşturulamadı: " + ec.message());
    }
  }
  return Status::Ok();
}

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
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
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
