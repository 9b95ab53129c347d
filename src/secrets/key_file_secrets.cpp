#include "secrets/key_file_secrets.h"

#include <fcntl.h>
#include <string.h>  // explicit_bzero: a zeroing the compiler may not drop
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "secrets/secret_box.h"
#include "base/system_error_text.h"
#include "base/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

fs::path DefaultSecretKeyFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "tezgah/secret.key";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / ".config/tezgah/secret.key";
}

Result<std::string> KeyFromFile(const fs::path& keyFile, bool create) {
  const std::string where = PathToUtf8(keyFile);
  int fd = ::open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    std::error_code ec;
    fs::create_directories(keyFile.parent_path(), ec);
    if (ec) return Status::IoFailure("anahtar klasörü yapılamadı: " + PathToUtf8(keyFile.parent_path()));
    ::chmod(keyFile.parent_path().c_str(), 0700);
    auto made = NewSecretKey();
    if (!made) return made.status();
    std::string& key = *made;
    // Written under a private name and linked into place, so two first runs
    // never end up with two keys or a half-written one.
    const fs::path temp = keyFile.string() + ".yeni" + std::to_string(::getpid());
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return Status::IoFailure("anahtar dosyası yazılamadı: " + where + ": " + SystemErrorText(errno));
    const bool written = ::write(out, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(out) == 0;
    ::close(out);
    const bool linked = written && ::link(temp.c_str(), keyFile.c_str()) == 0;
    ::unlink(temp.c_str());
    explicit_bzero(key.data(), key.size());
    if (!written) return Status::IoFailure("anahtar dosyası yazılamadı: " + where);
    (void)linked;  // another run may have made it first: its key is the one
    fd = ::open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) {
    if (errno == ENOENT) return Status::NotFound("bu kullanıcının anahtarı yok: " + where);
    return Status::IoFailure("anahtar dosyası okunamadı: " + where + ": " + SystemErrorText(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    ::close(fd);
    return Status::Refused("anahtar dosyası başkalarınca okunabiliyor ya da başka birinin: " + where);
  }
  std::string key(kSecretKeyBytes + 1, '\0');
  const ssize_t got = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(kSecretKeyBytes)) return Status::Damaged("anahtar dosyası bozuk: " + where);
  key.resize(kSecretKeyBytes);
  return key;
}

Result<std::string> KeyFileSecrets::Seal(std::string_view secret, std::string_view context) {
  auto key = KeyFromFile(keyFile_, true);
  if (!key) return key.status();
  auto sealed = SealWithKey(*key, secret, context);
  explicit_bzero(key->data(), key->size());
  return sealed;
}

Result<std::string> KeyFileSecrets::Open(std::string_view sealed, std::string_view context) {
  if (Status form = CheckSealedForm(sealed); !form) return form;
  auto key = KeyFromFile(keyFile_, false);
  if (!key) return key.status();
  auto secret = OpenWithKey(*key, sealed, context);
  explicit_bzero(key->data(), key->size());
  return secret;
}

}  // namespace tezgah
