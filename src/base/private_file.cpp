#include "base/private_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "base/system_error_text.h"
#include "base/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

namespace {

std::string RandomPart() {
  static std::mt19937_64 engine{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  for (int i = 0; i < 8; ++i) s += digits[engine() % 36];
  return s;
}

std::string NameFor(std::string_view stem) {
  return std::string(stem) + std::to_string(::getpid()) + "-" + RandomPart();
}

// The process id written after the stem, or 0 when the name has none.
pid_t OwnerOf(std::string_view rest) {
  pid_t pid = 0;
  std::size_t i = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i < 10; ++i) pid = pid * 10 + (rest[i] - '0');
  if (i == 0 || i >= rest.size() || rest[i] != '-') return 0;
  return pid;
}

bool Running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

const fs::path& Here(const fs::path& folder) {
  static const fs::path dot = ".";
  return folder.empty() ? dot : folder;
}

// Calls f(name, stem) for each entry of the folder that begins with one of
// the stems and goes on after it.
template <typename F>
void ForEachWithStem(const fs::path& folder, const std::vector<std::string>& stems, F&& f) {
  DIR* dir = ::opendir(Here(folder).c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    for (const auto& stem : stems)
      if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0) {
        f(std::string(name), std::string_view(stem));
        break;
      }
  }
  ::closedir(dir);
}

}  // namespace

Result<PrivateFile> CreatePrivateFile(const fs::path& folder, std::string_view stem) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path path = folder / NameFor(stem);
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return Status::IoFailure(PathToUtf8(path) + " oluşturulamadı: " + SystemErrorText(errno));
    // A cleaner may hold the lock for a moment while it looks at the file;
    // it leaves it alone, since this process is running.
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      int why = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return Status::IoFailure(PathToUtf8(path) + " kilitlenemedi: " + SystemErrorText(why));
    }
    return PrivateFile{path, fd};
  }
  return Status::IoFailure(PathToUtf8(folder) + " içinde geçici dosya için boş bir ad bulunamadı");
}

std::string PrivateName(std::string_view stem) { return NameFor(stem); }

fs::path PrivateFileName(const fs::path& folder, std::string_view stem) {
  fs::path path;
  std::error_code ec;
  do path = folder / NameFor(stem);
  while (fs::exists(fs::symlink_status(path, ec)));
  return path;
}

void RemoveLeftovers(const fs::path& folder, const std::vector<std::string>& stems) {
  ForEachWithStem(folder, stems, [&](const std::string& name, std::string_view stem) {
    const pid_t owner = OwnerOf(std::string_view(name).substr(stem.size()));
    if (owner <= 0) return;
    const fs::path path = Here(folder) / name;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    // Holding the lock while removing: an owner that is alive after all
    // would be waiting for it, not writing.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && (owner == ::getpid() || !Running(owner))) ::unlink(path.c_str());
    ::close(fd);
  });
}

void RemoveLeftovers(const fs::path& folder, std::string_view stem) {
  RemoveLeftovers(folder, std::vector<std::string>{std::string(stem)});
}

std::string NamingTarget(std::string message, const fs::path& temporary, const fs::path& target) {
  const std::string from = PathToUtf8(temporary), to = PathToUtf8(target);
  for (auto at = message.find(from); at != std::string::npos; at = message.find(from, at + to.size()))
    message.replace(at, from.size(), to);
  return message;
}

std::vector<fs::path> FilesWithStem(const fs::path& folder, std::string_view stem) {
  std::vector<fs::path> found;
  ForEachWithStem(folder, {std::string(stem)},
                  [&](const std::string& name, std::string_view) { found.push_back(Here(folder) / name); });
  return found;
}

}  // namespace tezgah
