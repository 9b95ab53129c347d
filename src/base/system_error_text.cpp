/*
 * Turns an errno value into the short reason that callers append to a path or an action, through
 * one switch that keeps no state.
 */
#include "base/system_error_text.h"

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
    case EFBIG: return "dosya boyu sınırı aşıldı";
    case ENOTDIR: return "yolda klasör olması gereken yerde bir dosya var";
    case ELOOP: return "yolda sembolik bir bağlantı var";
    case ENAMETOOLONG: return "ad çok uzun";
    // The text is copied into the returned string at once, so a later strerror call cannot change
    // it.
    default: return std::strerror(error);
  }
}

}  // namespace tezgah
