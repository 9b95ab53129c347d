/*
 * Compares names byte by byte while they agree or differ only in ASCII case, decoding and folding
 * characters just from the first other difference on, and separately tests for the reserved prefix
 * and words the refusal for it.
 */
#include "engine/jet/names.h"

#include "base/utf8.h"

namespace tezgah::jet {

namespace {

char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x11E || c == 0x15E) return c + 1;  // Ğ Ş
  return c;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // Folding keeps every character's UTF-8 length, so names of other lengths differ.
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    const unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca == cb) continue;
    if (ca < 0x80 && cb < 0x80) {
      if (AsciiLower(static_cast<char>(ca)) != AsciiLower(static_cast<char>(cb))) return false;
      continue;
    }
    // A differing byte may be the second of its character: Ş (C5 9E) and ş (C5 9F) part at index
    // 1, so the comparison resumes at index 0.
    break;
  }
  if (i == a.size()) return true;
  // From the start of the character that differs, character by character.
  while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
  std::size_t j = i;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(utf8::Next(a, i)) != FoldCase(utf8::Next(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

bool IsSystemTableName(std::string_view name) {
  static constexpr std::string_view prefix = "msys";
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if ((static_cast<unsigned char>(name[i]) | 0x20) != static_cast<unsigned char>(prefix[i])) return false;
  return true;
}

std::string SystemTableRefusal(std::string_view name) {
  return "'" + std::string(name) +
         "' bir sistem tablosu adı: MSys ile başlayan tablolar Access'in kendi kataloğudur; bu deyim onları "
         "değiştiremez, bu adla tablo da oluşturamaz. Dosya değiştirilmedi";
}

}  // namespace tezgah::jet
