#pragma once
// Per-user settings of the program. The desktop and the command line use the
// same settings file (see desktop/qt_settings.h); tests use MemorySettings.
#include <map>
#include <string>
#include <string_view>

namespace tezgah {

namespace setting {
inline constexpr std::string_view UpdatePageAddress = "updatePageAddress";
inline constexpr std::string_view ReadPassword = "asp/readPassword";
inline constexpr std::string_view WorkspaceFolder = "workspaceFolder";
inline constexpr std::string_view Locale = "locale";
}  // namespace setting

class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string get(std::string_view key, std::string_view fallback) const = 0;
  virtual void set(std::string_view key, std::string_view value) = 0;
};

class MemorySettings : public Settings {
 public:
  std::string get(std::string_view key, std::string_view fallback) const override {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? std::string(fallback) : it->second;
  }
  void set(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }

 private:
  std::map<std::string, std::string> values_;
};

// Defaults of the settings whose values are ours to choose.
// No update page unless the user's settings name one: the menu then shows
// no update link rather than one to an address that does not exist.
inline constexpr std::string_view DefaultUpdatePageAddress = "";
inline constexpr std::string_view DefaultReadPassword = "47";  // a two-digit number

}  // namespace tezgah
