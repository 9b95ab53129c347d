/*
 * Maps a regular file read-only into memory, to be read as one string view. The descriptor from
 * OpenRegularFile is closed once the mapping is made, since the mapping outlives it; the view
 * holds only while the FileView lives.
 */
#include "base/file_view.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/system_error_text.h"
#include "base/text_file.h"

namespace tezgah {

FileView::~FileView() {
  if (data_ && size_ > 0) ::munmap(data_, size_);
}

Status OpenRegularFile(const std::filesystem::path& path, int& fd) {
  const std::string shown = PathToUtf8(path);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::IoFailure(shown + " dosyası okunamadı: " + SystemErrorText(errno));
  struct stat st {};
  // A directory also opens with O_RDONLY, so the type has to be checked.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return Status::IoFailure(shown + " dosyası okunamadı: düzenli bir dosya değil");
  }
  return Status::Ok();
}

Status FileView::open(const std::filesystem::path& path) {
  const std::string shown = PathToUtf8(path);
  int fd = -1;
  if (Status opened = OpenRegularFile(path, fd); !opened) return opened;
  struct stat st {};
  ::fstat(fd, &st);
  size_ = static_cast<std::size_t>(st.st_size);
  // mmap refuses a length of 0; an empty file succeeds with no mapping.
  if (size_ > 0) {
    void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED) {
      // Saved first, because close may change errno.
      const int why = errno;
      ::close(fd);
      size_ = 0;
      return Status::IoFailure(shown + " dosyası okunamadı: " + SystemErrorText(why));
    }
    data_ = at;
  }
  ::close(fd);
  return Status::Ok();
}

}  // namespace tezgah
