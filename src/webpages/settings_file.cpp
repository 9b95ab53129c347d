#include "webpages/settings_file.h"

#include <unistd.h>

#include <algorithm>
#include <span>

#include "base/cp1254.h"
#include "base/text_file.h"

namespace tezgah::webpages {
namespace fs = std::filesystem;
namespace {

struct Box {
  const char* label;  // as the window names it
  const char* name;   // the window's box, which a sealed value is bound to
  std::string PageInputs::*value;
  bool secret;
};

// The fields of each file, in their order.
const Box kSqlServerBoxes[] = {
    {"SERVER ADI", "B_SERVER", &PageInputs::server, false},
    {"VERİ TABANI", "B_VERI", &PageInputs::database, false},
    {"KULLANICI ADI", "B_KULLANICI", &PageInputs::user, false},
    {"KULLANICI ŞİFRE", "B_KULLANICI_SIFRE", &PageInputs::password, true},
    {"OKUMA ŞİFRESİ", "B_OKUMA_SIFRE", &PageInputs::readPassword, true},
    {"TABLO", "B_TABLO", &PageInputs::table, false},
};
const Box kAccessBoxes[] = {
    {"VERİ TABANI", "B_VERI", &PageInputs::database, false},
    {"OKUMA ŞİFRESİ", "B_OKUMA_SIFRE", &PageInputs::readPassword, true},
    {"TABLO", "B_TABLO", &PageInputs::table, false},
};

std::span<const Box> Boxes(Backend backend) {
  if (backend == Backend::SqlServer) return kSqlServerBoxes;
  return kAccessBoxes;
}

// Where a sealed value belongs: the kind of file and the field. It is bound
// into the sealing, so a value moved to another field, or into the other
// kind of file, does not open.
std::string SealingContext(Backend backend, const Box& box) {
  return std::string(backend == Backend::SqlServer ? "SF1" : "SF2") + "/" + box.name;
}

// Why a value that the user's key did not open in its place fails: when it
// opens as another protected field's value it was moved there (or two were
// swapped), which says more than "another user's or damaged".
std::string WhyNotOpened(const Status& failure, std::string_view sealed, SecretProtection& secrets) {
  if (failure.kind != ErrorKind::Refused || !IsBoundSealed(sealed)) return failure.message;
  for (Backend backend : {Backend::SqlServer, Backend::Access})
    for (const Box& other : Boxes(backend)) {
      if (!other.secret) continue;
      auto opened = secrets.Open(sealed, SealingContext(backend, other));
      if (!opened) continue;
      std::fill(opened->begin(), opened->end(), '\0');
      return std::string("korunmuş değer bu alanın değil; ") + (backend == Backend::SqlServer ? ".SF1" : ".SF2") +
             " dosyasının " + other.label + " alanı için korunmuş (yeri değiştirilmiş)";
    }
  return failure.message;
}

}  // namespace

std::size_t SettingsFieldCount(Backend backend) { return Boxes(backend).size(); }

Status SaveSettingsFile(const fs::path& path, Backend backend, const PageInputs& in, SecretProtection& secrets) {
  std::string line;
  for (const Box& box : Boxes(backend)) {
    const std::string& value = in.*box.value;
    if (value.find_first_of("\t\r\n") != std::string::npos)
      return Status::Invalid(std::string(box.label) + " kutusunda sekme ya da satır sonu var; kaydedilmedi");
    std::string field = value;
    if (box.secret) {
      auto sealed = secrets.Seal(value, SealingContext(backend, box));
      if (!sealed) return sealed.status().Within(std::string(box.label) + " korunamadı");
      field = *sealed;
    }
    if (&box != &Boxes(backend).front()) line += '\t';
    line += field;
  }
  cp1254::Unencodable problem;
  auto bytes = cp1254::Encode(line + "\r\n", &problem);
  if (!bytes) return Status::Invalid("Windows-1254'te olmayan bir karakter var; kaydedilmedi");
  // Through the one writer: an old file stays whole until the new one is
  // complete, and a link where it goes is refused.
  return WriteBytesFile(path, *bytes);
}

Result<LoadedSettings> LoadSettingsFile(const fs::path& path, Backend backend, const PageInputs& current,
                                        SecretProtection& secrets) {
  std::string bytes;
  if (Status read = ReadBytesFile(path, bytes); !read) return read.Within(PathToUtf8(path) + " okunamadı");
  const std::size_t end = bytes.find_first_of("\r\n");
  const std::string line = cp1254::Decode(std::string_view(bytes).substr(0, end));
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  const auto boxes = Boxes(backend);
  if (fields.size() < boxes.size()) return Status::Invalid(std::string(kNotASettingsFile));
  LoadedSettings out{current, {}};
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const Box& box = boxes[k];
    std::string& target = out.values.*box.value;
    if (!box.secret || !IsSealed(fields[k])) {
      target = fields[k];  // a plain password, as older files hold it
      continue;
    }
    auto opened = secrets.Open(fields[k], SealingContext(backend, box));
    if (opened) {
      target = *opened;
    } else {
      target.clear();
      out.problems.push_back(std::string(box.label) + " açılamadı: " + WhyNotOpened(opened.status(), fields[k], secrets));
    }
  }
  return out;
}

}  // namespace tezgah::webpages
