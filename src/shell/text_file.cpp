#include "shell/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "shell/cp1254.h"
#include "shell/system_error_text.h"

namespace tezgah {
namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

Status WriteBytesFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return Status::IoFailure(PathToUtf8(path) + " dosyası yazılamadı: " + SystemErrorText(errno));
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Status::IoFailure(PathToUtf8(path) + " dosyası yazılamadı: yazma hatası");
  return Status::Ok();
}

Status WriteTextFile(const fs::path& path, std::string_view text) {
  cp1254::Unencodable problem;
  auto bytes = cp1254::Encode(text, &problem);
  if (!bytes) {
    return Status::Invalid(PathToUtf8(path) + " dosyası yazılamadı: " + problem.describe());
  }
  bytes->append("\r\n");
  return WriteBytesFile(path, *bytes);
}

Status makedizin(const fs::path& path) {
  fs::path current;
  for (const auto& part : path) {
    current /= part;
    if (part.empty() || part == current.root_path() || part == current.root_name() ||
        part == current.root_directory())
      continue;
    std::error_code ec;
    if (fs::exists(current, ec)) continue;
    if (!fs::create_directory(current, ec) && ec) {
      return Status::IoFailure(PathToUtf8(current) + " klasörü oluşturulamadı: " + ec.message());
    }
  }
  return Status::Ok();
}

Status ReadTextFile(const fs::path& path, std::string& utf8) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::IoFailure(PathToUtf8(path) + " dosyası okunamadı: " + SystemErrorText(errno));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  utf8 = cp1254::Decode(bytes.str());
  return Status::Ok();
}

}  // namespace tezgah
