#include "dialogs/file_chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/text_file.h"
#include "shell/turkish_collation.h"
#include "shell/utf8.h"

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

  std::error_code ec;
  const fs::path full = P(DOSYA_DIZIN_AD_TUR);
  const bool fileThere = fs::exists(full, ec) && !fs::is_directory(full, ec);
  switch (DOSYA_YONTEM) {
    case kModeOpen:
      return fileThere ? ConfirmStep::Accept : ConfirmStep::NoValidFile;
    case kModeSave:
      return fileThere ? ConfirmStep::AskOverwrite : ConfirmStep::Accept;
    case kModeFolder:
      return fs::is_directory(P(DOSYA_DIZIN), ec) ? ConfirmStep::Accept : ConfirmStep::AskNotAFolder;
    default:
      return ConfirmStep::Accept;
  }
}

namespace chooser_text {
std::string Overwrite(std::string_view name) {
  return std::string(name) + "\r\nDOSYASI ZATEN VAR!\r\n\r\nÜZERİNE YAZILSIN MI?";
}
std::string NotAFolder(std::string_view name) { return std::string(name) + "\r\nGEÇERLİ BİR KLASÖR SEÇİLMEDİ!"; }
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
  if (fs::is_directory(fs::symlink_status(p, ec))) return Status::Invalid("BİR DİZİN DOSYA OLARAK SİLİNEMEZ");
  if (!fs::remove(p, ec) || ec) {
    return Status::NotFound(ec ? ec.message() : std::string("DOSYA BULUNAMADI"));
  }
  return Status::Ok();
}

Status RemoveEmptyFolder(std::string_view folder) {
  std::error_code ec;
  const fs::path p = P(folder);
  if (!fs::is_directory(p, ec)) return Status::NotFound("DİZİN BULUNAMADI");
  // remove() takes out an empty folder (or only the link, for a link to
  // one) and refuses a folder with anything in it.
  if (!fs::remove(p, ec) || ec) return Status::IoFailure(ec ? ec.message() : std::string("DİZİN SİLİNEMEDİ"));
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
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
    return Status::Invalid("GEÇERSİZ KLASÖR ADI");
  }
  const std::string path = JoinFolder(parent, name);
  std::error_code ec;
  fs::create_directory(P(path), ec);
  if (ec || !fs::is_directory(P(path), ec)) return Status::IoFailure("KLASÖR OLUŞTURULAMADI");
  if (created) *created = path;
  return Status::Ok();
}

}  // namespace tezgah
