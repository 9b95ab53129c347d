#include "gen/common/name_guard.h"

#include <string>

#include "base/utf8.h"

namespace tezgah {
namespace {

// The letters of Windows-1254 beyond ASCII: Latin-1's (without × and ÷)
// and Ğ ğ İ ı Ş ş Œ œ Š š Ÿ.
bool IsCodePageLetter(char32_t c) {
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  switch (c) {
    case 0x011E: case 0x011F: case 0x0130: case 0x0131: case 0x015E: case 0x015F:
    case 0x0152: case 0x0153: case 0x0160: case 0x0161: case 0x0178:
      return true;
  }
  return false;
}

bool IsLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsCodePageLetter(c); }

}  // namespace

Status CheckNameStaysBelow(std::string_view name, std::string_view what) {
  const std::string subject(what);
  if (name.empty()) return Status::Invalid(subject + " boş olamaz.");
  if (name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos) {
    return Status::Invalid(subject + " \"" + std::string(name) +
                        "\" olamaz: dosyalar çalışma klasörünün altında kalsın diye ad \"/\", \"\\\" "
                        "ya da \"..\" içeremez.");
  }
  return Status::Ok();
}

bool IsCodeIdentifier(std::string_view name) {
  if (name.empty()) return false;
  bool first = true;
  for (std::size_t pos = 0; pos < name.size();) {
    const char32_t c = utf8::Next(name, pos);
    const bool digit = c >= '0' && c <= '9';
    if (!(IsLetter(c) || c == '_' || (digit && !first))) return false;
    first = false;
  }
  return true;
}

Status CheckCodeIdentifier(std::string_view name, std::string_view what) {
  if (IsCodeIdentifier(name)) return Status::Ok();
  const std::string subject(what);
  if (name.empty()) return Status::Invalid(subject + " boş olamaz.");
  return Status::Invalid(subject + " \"" + std::string(name) +
                         "\" olamaz: yalnız harf, rakam ve \"_\" içerebilir ve rakamla başlayamaz.");
}

}  // namespace tezgah
