#include "platform/key_file_secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/system_error_text.h"
#include "shell/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

Status Ready() {
  if (sodium_init() < 0) return Status::NotSupported("şifreleme kitaplığı (libsodium) başlatılamadı");
  return Status::Ok();
}

}  // namespace

fs::path DefaultSecretKeyFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "tezgah/secret.key";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / ".config/tezgah/secret.key";
}

Result<std::string> KeyFileSecrets::Key(bool create) {
  const std::string where = PathToUtf8(keyFile_);
  int fd = ::open(keyFile_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create) {
    std::error_code ec;
    fs::create_directories(keyFile_.parent_path(), ec);
    if (ec) return Status::IoFailure("anahtar klasörü yapılamadı: " + PathToUtf8(keyFile_.parent_path()));
    ::chmod(keyFile_.parent_path().c_str(), 0700);
    std::string key(kKeyBytes, '\0');
    randombytes_buf(key.data(), key.size());
    // Written under a private name and linked into place, so two first runs
    // never end up with two keys or a half-written one.
    const fs::path temp = keyFile_.string() + ".yeni" + std::to_string(::getpid());
    int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return Status::IoFailure("anahtar dosyası yazılamadı: " + where + ": " + SystemErrorText(errno));
    const bool written = ::write(out, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(out) == 0;
    ::close(out);
    const bool linked = written && ::link(temp.c_str(), keyFile_.c_str()) == 0;
    ::unlink(temp.c_str());
    sodium_memzero(key.data(), key.size());
    if (!written) return Status::IoFailure("anahtar dosyası yazılamadı: " + where);
    (void)linked;  // another run may have made it first: its key is the one
    fd = ::open(keyFile_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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
  std::string key(kKeyBytes + 1, '\0');
  const ssize_t got = ::read(fd, key.data(), key.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(kKeyBytes)) return Status::Damaged("anahtar dosyası bozuk: " + where);
  key.resize(kKeyBytes);
  return key;
}

Result<std::string> KeyFileSecrets::Seal(std::string_view secret) {
  if (Status ok = Ready(); !ok) return ok;
  auto key = Key(true);
  if (!key) return key.status();
  std::string box(kNonceBytes + secret.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(box.data());
  randombytes_buf(bytes, kNonceBytes);
  unsigned long long length = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(bytes + kNonceBytes, &length,
                                             reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                                             reinterpret_cast<const unsigned char*>(kSealedPrefix.data()),
                                             kSealedPrefix.size(), nullptr, bytes,
                                             reinterpret_cast<const unsigned char*>(key->data()));
  sodium_memzero(key->data(), key->size());
  box.resize(kNonceBytes + length);
  std::string text(sodium_base64_encoded_len(box.size(), kBase64), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, box.size(), kBase64);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return std::string(kSealedPrefix) + text;
}

Result<std::string> KeyFileSecrets::Open(std::string_view sealed) {
  if (Status ok = Ready(); !ok) return ok;
  if (!IsSealed(sealed)) return Status::Invalid("korunmuş bir değer değil");
  const std::string_view text = sealed.substr(kSealedPrefix.size());
  std::string box(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, kBase64) != 0 ||
      length < kNonceBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES)
    return Status::Damaged("korunmuş değer bozuk");
  auto key = Key(false);
  if (!key) return key.status();
  const auto* bytes = reinterpret_cast<const unsigned char*>(box.data());
  std::string secret(length - kNonceBytes - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
  unsigned long long got = 0;
  const int opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char*>(secret.data()), &got, nullptr, bytes + kNonceBytes, length - kNonceBytes,
      reinterpret_cast<const unsigned char*>(kSealedPrefix.data()), kSealedPrefix.size(), bytes,
      reinterpret_cast<const unsigned char*>(key->data()));
  sodium_memzero(key->data(), key->size());
  if (opened != 0) return Status::Refused("korunmuş değer bu kullanıcının anahtarıyla açılamıyor ya da bozuk");
  secret.resize(got);
  return secret;
}

}  // namespace tezgah
