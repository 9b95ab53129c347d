#pragma once
// The connection settings files of the page windows (ŞİFRE KAYDET / ŞİFRE
// YÜKLE): one Windows-1254 line of TAB-separated fields, six for SQL Server
// (.SF1), three for Access (.SF2), the passwords sealed for the user.
#include <filesystem>
#include <string>
#include <vector>

#include "base/secret_protection.h"
#include "base/status.h"
#include "webpages/page_inputs.h"

namespace tezgah::webpages {

// The message for a file with too few fields, and its title.
inline constexpr std::string_view kNotASettingsFile = "GEÇERLİ BİR DOSYA SEÇİLMEDİ!";
inline constexpr std::string_view kNotASettingsFileTitle = "BEKLENMEYEN HATA!";

// How many fields a window writes and needs.
std::size_t SettingsFieldCount(Backend backend);

// Writes the file, replacing an existing one only once the new one is
// complete. A TAB or line break in a box is refused, naming the box: it
// would shift every later field.
Status SaveSettingsFile(const std::filesystem::path& path, Backend backend, const PageInputs& in,
                        SecretProtection& secrets);

struct LoadedSettings {
  PageInputs values;  // the boxes the file sets; the others as given
  // One message per protected field that could not be opened (its box is
  // left empty).
  std::vector<std::string> problems;
};

// Reads the first line into the window's boxes. Fewer fields than the window
// needs fail with kNotASettingsFile (Status::Invalid) and change nothing; a
// plain password field loads as it is.
Result<LoadedSettings> LoadSettingsFile(const std::filesystem::path& path, Backend backend, const PageInputs& current,
                                        SecretProtection& secrets);

}  // namespace tezgah::webpages
