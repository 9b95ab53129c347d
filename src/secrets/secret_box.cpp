#include "secrets/secret_box.h"

#include <sodium.h>

#include "base/shared_library.h"

namespace tezgah {
namespace {

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
static_assert(kSecretKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// libsodium's functions, looked up when a secret is first sealed or opened
// (base/shared_library.h), so that a command that needs none starts
// without the library. Each is named and typed as sodium.h declares it.
struct Sodium {
  decltype(&::sodium_init) sodium_init;
  decltype(&::randombytes_buf) randombytes_buf;
  decltype(&::crypto_aead_xchacha20poly1305_ietf_encrypt) crypto_aead_xchacha20poly1305_ietf_encrypt;
  decltype(&::crypto_aead_xchacha20poly1305_ietf_decrypt) crypto_aead_xchacha20poly1305_ietf_decrypt;
  decltype(&::sodium_base64_encoded_len) sodium_base64_encoded_len;
  decltype(&::sodium_bin2base64) sodium_bin2base64;
  decltype(&::sodium_base642bin) sodium_base642bin;
};

Result<Sodium> LoadSodium(const char* file) {
  auto library = SharedLibrary::Open("libsodium şifreleme kitaplığı", file);
  if (!library) return library.status();
  Sodium c;
  library->Find("sodium_init", c.sodium_init);
  library->Find("randombytes_buf", c.randombytes_buf);
  library->Find("crypto_aead_xchacha20poly1305_ietf_encrypt", c.crypto_aead_xchacha20poly1305_ietf_encrypt);
  library->Find("crypto_aead_xchacha20poly1305_ietf_decrypt", c.crypto_aead_xchacha20poly1305_ietf_decrypt);
  library->Find("sodium_base64_encoded_len", c.sodium_base64_encoded_len);
  library->Find("sodium_bin2base64", c.sodium_bin2base64);
  library->Find("sodium_base642bin", c.sodium_base642bin);
  if (Status st = library->Checked(); !st) return st;
  return c;
}

// The library, loaded once and started.
Result<const Sodium*> Ready() {
  auto sodium = LoadedOnce(LoadSodium, "libsodium.so.23");
  if (!sodium) return sodium.status();
  if ((*sodium)->sodium_init() < 0) return Status::NotSupported("şifreleme kitaplığı (libsodium) başlatılamadı");
  return sodium;
}

Status CheckKey(std::string_view key) {
  if (key.size() != kSecretKeyBytes) return Status::Damaged("anahtar bozuk: " + std::to_string(key.size()) + " bayt");
  return Status::Ok();
}

// The prefix a sealed value begins with.
std::string_view PrefixOf(std::string_view sealed) { return IsBoundSealed(sealed) ? kSealedPrefix : kUnboundSealedPrefix; }

// What the sealing binds in besides the secret: the prefix, so that the
// form cannot be swapped, and for the bound form the value's context.
std::string AssociatedData(std::string_view sealed, std::string_view context) {
  std::string data(PrefixOf(sealed));
  if (IsBoundSealed(sealed)) data += context;
  return data;
}

// The nonce and cipher text of a sealed value.
Result<std::string> Decode(const Sodium& lib, std::string_view sealed) {
  if (!IsSealed(sealed)) return Status::Invalid("korunmuş bir değer değil");
  const std::string_view text = sealed.substr(PrefixOf(sealed).size());
  std::string box(text.size(), '\0');
  std::size_t length = 0;
  if (lib.sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), text.data(), text.size(),
                            nullptr, &length, nullptr, kBase64) != 0 ||
      length < kNonceBytes + kTagBytes)
    return Status::Damaged("korunmuş değer bozuk");
  box.resize(length);
  return box;
}

}  // namespace

Result<std::string> NewSecretKey() {
  auto ready = Ready();
  if (!ready) return ready.status();
  const Sodium& lib = **ready;
  std::string key(kSecretKeyBytes, '\0');
  lib.randombytes_buf(key.data(), key.size());
  return key;
}

Result<std::string> SealWithKey(std::string_view key, std::string_view secret, std::string_view context) {
  auto ready = Ready();
  if (!ready) return ready.status();
  const Sodium& lib = **ready;
  if (Status ok = CheckKey(key); !ok) return ok;
  std::string box(kNonceBytes + secret.size() + kTagBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(box.data());
  lib.randombytes_buf(bytes, kNonceBytes);
  unsigned long long length = 0;
  const std::string associated = AssociatedData(kSealedPrefix, context);
  lib.crypto_aead_xchacha20poly1305_ietf_encrypt(
      bytes + kNonceBytes, &length, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
      reinterpret_cast<const unsigned char*>(associated.data()), associated.size(), nullptr, bytes,
      reinterpret_cast<const unsigned char*>(key.data()));
  box.resize(kNonceBytes + length);
  std::string text(lib.sodium_base64_encoded_len(box.size(), kBase64), '\0');
  lib.sodium_bin2base64(text.data(), text.size(), bytes, box.size(), kBase64);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return std::string(kSealedPrefix) + text;
}

Status CheckSealedForm(std::string_view sealed) {
  auto ready = Ready();
  if (!ready) return ready.status();
  const Sodium& lib = **ready;
  auto box = Decode(lib, sealed);
  return box ? Status::Ok() : box.status();
}

Result<std::string> OpenWithKey(std::string_view key, std::string_view sealed, std::string_view context) {
  auto ready = Ready();
  if (!ready) return ready.status();
  const Sodium& lib = **ready;
  auto box = Decode(lib, sealed);
  if (!box) return box.status();
  if (Status ok = CheckKey(key); !ok) return ok;
  const auto* bytes = reinterpret_cast<const unsigned char*>(box->data());
  std::string secret(box->size() - kNonceBytes - kTagBytes, '\0');
  unsigned long long got = 0;
  const std::string associated = AssociatedData(sealed, context);
  const int opened = lib.crypto_aead_xchacha20poly1305_ietf_decrypt(
      reinterpret_cast<unsigned char*>(secret.data()), &got, nullptr, bytes + kNonceBytes, box->size() - kNonceBytes,
      reinterpret_cast<const unsigned char*>(associated.data()), associated.size(), bytes,
      reinterpret_cast<const unsigned char*>(key.data()));
  if (opened != 0) return Status::Refused("korunmuş değer bu kullanıcının anahtarıyla açılamıyor ya da bozuk");
  secret.resize(got);
  return secret;
}

}  // namespace tezgah
