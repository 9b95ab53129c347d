#include "dialogs/file_chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/system_error_text.h"
#include "base/text_file.h"
#include "base/turkish_collation.h"
#include "base/utf8.h"

namespace tezgah {
namespace fs = std::filesystem;
namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Wildcard(std::string_view name, std::string_view pattern) {
  // Iterative match with one backtrack point per "*".
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++, starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

fs::path P(std::string_view utf8) { return PathFromUtf8(utf8); }

// Lower case for the letters file names hold: ASCII, Latin-1 and Turkish;
// I, İ and ı all become i, since a user may write any of them for one.
std::string FoldCase(std::string_view text) {
  std::string folded;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = utf8::Next(text, pos);
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      c += 0x20;
    } else if (c == 0x11E || c == 0x15E) {  // Ğ, Ş
      c += 1;
    } else if (c == 0x130 || c == 0x131) {  // İ, ı
      c = U'i';
    }
    utf8::Append(folded, c);
  }
  return folded;
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

}  // namespace

std::string KARAKTER_GECERLI(std::string_view METIN) {
  std::string kept;
  for (std::size_t pos = 0; pos < METIN.size();) {
    const std::size_t start = pos;
    const char32_t c = utf8::Next(METIN, pos);
    if (kValidNameCharacters.find(c) != std::u32string_view::npos) kept.append(METIN.substr(start, pos - start));
  }
  return kept;
}

std::string PatternOfTypeEntry(std::string_view entry) {
  return std::string(Trim(entry.substr(0, entry.find('('))));
}

std::string TypeOfTypeEntry(std::string_view entry) {
  const std::string rest = ReplaceAll(ReplaceAll(std::string(entry), "*.*", ""), "*.", "");
  return std::string(Trim(std::string_view(rest).substr(0, rest.find('('))));
}

bool SameFileName(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
  std::size_t start = 0;
  while (start <= pattern.size()) {
    const std::size_t end = std::min(pattern.find(';', start), pattern.size());
    const std::string_view one = Trim(pattern.substr(start, end - start));
    // "*.*" is every file, also one without a dot.
    if (one == "*.*" || (!one.empty() && Wildcard(name, one))) return true;
    start = end + 1;
  }
  return false;
}

ConfirmStep ChooserFields::Confirm(std::string_view folder, std::string_view name, std::string_view typeEntry) {
  const std::string type = TypeOfTypeEntry(typeEntry);
  const std::string_view base = name.substr(0, name.find('.'));
  const std::string f(folder);
  if (!type.empty()) {
    DOSYA_DIZIN_AD = f + "/" + std::string(base);
    DOSYA_DIZIN_AD_TUR = f + "/" + std::string(base) + "." + type;
    DOSYA_AD_TUR = std::string(base) + "." + type;
    DOSYA_AD = std::string(base);
  } else {
    // Without a type the two name fields swap roles, as callers expect.
    DOSYA_DIZIN_AD = f + "/" + std::string(base);
    DOSYA_DIZIN_AD_TUR = f + "/" + std::string(Trim(name));
    DOSYA_AD_TUR = std::string(base);
    DOSYA_AD = std::string(Trim(name));
  }
  DOSYA_DIZIN = ReplaceAll(f + "/", "//", "/");
  DOSYA_DIZIN_AD_TUR = ReplaceAll(DOSYA_DIZIN_AD_TUR, "//", "/");
  if (DOSYA_YONTEM != kModeFolder) takeExistingName(folder, Trim(name), !type.empty());

  std::error_code ec;
  const fs::path full = P(DOSYA_DIZIN_AD_TUR);
  const bool fileThere = IsFile(full);
  switch (DOSYA_YONTEM) {
    case kModeOpen:
      return fileThere ? ConfirmStep::Accept : ConfirmStep::NoValidFile;
    case kModeSave:
      // ".mdb" alone would be a hidden file the list never shows.
      if (Trim(base).empty()) return ConfirmStep::NoName;
      if (fs::is_directory(full, ec)) return ConfirmStep::IsAFolder;
      return fileThere ? ConfirmStep::AskOverwrite : ConfirmStep::Accept;
    case kModeFolder:
      return fs::is_directory(P(DOSYA_DIZIN), ec) ? ConfirmStep::Accept : ConfirmStep::AskNotAFolder;
    default:
      return ConfirmStep::Accept;
  }
}

void ChooserFields::takeExistingName(std::string_view folder, std::string_view typedName, bool withType) {
  const std::string wanted = DOSYA_DIZIN_AD_TUR.substr(DOSYA_DIZIN.size());
  if (wanted.empty()) return;
  // The name as typed (or clicked) first, so that of b.mdb and b.MDB the
  // one picked is the one asked about; then the name as built; then any.
  std::string existing;
  if (typedName != wanted && SameFileName(typedName, wanted) && IsFile(P(DOSYA_DIZIN + std::string(typedName)))) {
    existing = typedName;
  } else if (IsFile(P(DOSYA_DIZIN_AD_TUR))) {
    return;
  } else {
    std::error_code ec;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(P(DOSYA_DIZIN), ec), end; !ec && it != end; it.increment(ec)) {
      const std::string candidate = PathToUtf8(it->path().filename());
      if (SameFileName(candidate, wanted) && IsFile(it->path())) matches.push_back(candidate);
    }
    if (matches.empty()) return;
    existing = *std::min_element(matches.begin(), matches.end());
  }
  // Folding keeps the dots where they are, so the name before the first dot
  // is the existing file's own.
  const std::string existingBase = existing.substr(0, existing.find('.'));
  DOSYA_DIZIN_AD_TUR = DOSYA_DIZIN + existing;
  DOSYA_DIZIN_AD = std::string(folder) + "/" + existingBase;
  DOSYA_AD_TUR = withType ? existing : existingBase;
  DOSYA_AD = withType ? existingBase : existing;
}

namespace chooser_text {
std::string Overwrite(std::string_view name) {
  return std::string(name) + "\r\nDOSYASI ZATEN VAR!\r\n\r\nÜZERİNE YAZILSIN MI?";
}
std::string NotAFolder(std::string_view what) { return std::string(what) + "\r\nGEÇERLİ BİR KLASÖR SEÇİLMEDİ!"; }
std::string IsAFolder(std::string_view name) {
  return std::string(name) + "\r\nBİR KLASÖRÜN ADI; DOSYA OLARAK KAYDEDİLEMEZ!\r\nBAŞKA BİR DOSYA ADI YAZINIZ.";
}
std::string CannotDeleteFile(std::string_view fileName, std::string_view reason) {
  return std::string(fileName) + "\r\nADLI DOSYA SİLİNEMEDİ!\r\n" + std::string(reason);
}
std::string CannotCreateFolder(std::string_view name, std::string_view reason) {
  if (name.empty()) return std::string(reason);
  return std::string(name) + "\r\nADLI KLASÖR OLUŞTURULAMADI!\r\n" + std::string(reason);
}
std::string SpecialFolderMissing(std::string_view which, std::string_view path) {
  return std::string(path) + "\r\n" + std::string(which) + " KLASÖRÜ BULUNAMADI!";
}
std::string DeleteFile(std::string_view fileName) { return std::string(fileName) + "\r\nADLI DOSYA SİLİNECEKTİR!"; }
std::string DeleteFolder(std::string_view folder) { return std::string(folder) + "\r\nADLI DİZİN SİLİNECEKTİR!"; }
}  // namespace chooser_text

std::string JoinFolder(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (joined.empty() || joined.back() != '/') joined += '/';
  return joined.append(name);
}

std::string ParentFolder(std::string_view folder) {
  const auto slash = folder.find_last_of('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(folder.substr(0, slash));
}

FolderListing ListFolder(std::string_view folder, std::string_view pattern) {
  FolderListing listing;
  std::error_code ec;
  for (fs::directory_iterator it(P(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (name.empty() || name.front() == '.') continue;
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      listing.folders.push_back(name);
    } else if (MatchesFilePattern(name, pattern)) {
      listing.files.push_back(name);
    }
  }
  std::sort(listing.folders.begin(), listing.folders.end(), TurkishLess);
  std::sort(listing.files.begin(), listing.files.end(), TurkishLess);
  return listing;
}

Status DeleteOneFile(std::string_view path) {
  std::error_code ec;
  const fs::path p = P(path);
  if (fs::is_directory(fs::symlink_status(p, ec))) return Status::Invalid("BİR DİZİN DOSYA OLARAK SİLİNEMEZ.");
  if (!fs::remove(p, ec) || ec) {
    if (ec) return Status::IoFailure(SystemErrorText(ec.value()));
    return Status::NotFound("DOSYA BULUNAMADI.");
  }
  return Status::Ok();
}

Status RemoveEmptyFolder(std::string_view folder) {
  std::error_code ec;
  const fs::path p = P(folder);
  if (!fs::is_directory(p, ec)) return Status::NotFound("DİZİN BULUNAMADI.");
  // remove() takes out an empty folder (or only the link, for a link to
  // one) and refuses a folder with anything in it.
  if (!fs::remove(p, ec) || ec) {
    if (ec) return Status::IoFailure(SystemErrorText(ec.value()));
    return Status::NotFound("DİZİN BULUNAMADI.");
  }
  return Status::Ok();
}

std::string ExistingPartOf(std::string_view folder) {
  std::string current = "/";
  std::size_t start = 0;
  while (start < folder.size()) {
    std::size_t end = folder.find('/', start);
    if (end == std::string_view::npos) end = folder.size();
    const std::string_view piece = folder.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const std::string next = JoinFolder(current, piece);
    std::error_code ec;
    if (fs::is_directory(P(next), ec)) current = next;
  }
  return current;
}

Status CreateFolderIn(std::string_view parent, std::string_view name, std::string* created) {
  if (name.empty()) return Status::Invalid("KLASÖR ADI BOŞ OLAMAZ.");
  if (name == "." || name == ".." || name.find('/') != std::string_view::npos) {
    return Status::Invalid("GEÇERSİZ KLASÖR ADI.");
  }
  const std::string path = JoinFolder(parent, name);
  std::error_code ec;
  fs::create_directory(P(path), ec);
  if (ec) return Status::IoFailure("KLASÖR OLUŞTURULAMADI: " + SystemErrorText(ec.value()));
  if (!fs::is_directory(P(path), ec)) return Status::IoFailure("AYNI ADDA BİR DOSYA VAR; KLASÖR OLUŞTURULAMADI.");
  if (created) *created = path;
  return Status::Ok();
}

}  // namespace tezgah
