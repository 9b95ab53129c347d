#include "shell/file_view.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shell/system_error_text.h"
#include "shell/text_file.h"

namespace tezgah {

FileView::~FileView() {
  if (data_ && size_ > 0) ::munmap(data_, size_);
}

Status FileView::open(const std::filesystem::path& path) {
  const std::string shown = PathToUtf8(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::IoFailure(shown + " dosyası okunamadı: " + SystemErrorText(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::IoFailure(shown + " dosyası okunamadı: düzenli bir dosya değil");
  }
  size_ = static_cast<std::size_t>(st.st_size);
  if (size_ > 0) {
    void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED) {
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
