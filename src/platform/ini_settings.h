#pragma once
// The user's settings file read without Qt, for the build that has only the
// command line. It reads the INI file the desktop writes (keys of no group
// under [General], "asp/readPassword" as readPassword under [asp]); the
// command line only reads settings, so changes stay in memory.
#include <filesystem>
#include <map>
#include <string>

#include "platform/settings.h"

namespace tezgah {

class IniSettings : public Settings {
 public:
  // TEZGAH_SETTINGS_FILE when set, else $XDG_CONFIG_HOME (or ~/.config)/Tezgah/Tezgah.conf.
  static std::filesystem::path DefaultFile();
  explicit IniSettings(const std::filesystem::path& file = DefaultFile());
  std::string get(std::string_view key, std::string_view fallback) const override;
  void set(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace tezgah
