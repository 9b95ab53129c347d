#include "shell/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace tezgah {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOSPC: return "diskte yer kalmadı";
    case EDQUOT: return "disk kotası doldu";
    case EACCES:
    case EPERM: return "erişim izni yok";
    case EROFS: return "disk salt okunur";
    case ENOENT: return "dosya ya da klasör yok";
    case EISDIR: return "bu bir klasör";
    case EIO: return "disk okuma/yazma hatası";
    default: return std::strerror(error);
  }
}

}  // namespace tezgah
