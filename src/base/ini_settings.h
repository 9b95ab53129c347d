#pragma once
// The user's settings file read without Qt, for the command line. It reads
// the files the desktop's settings (QSettings, INI format) read, in their
// order, and unescapes keys and values as QSettings writes them: keys of no
// group under [General], "asp/readPassword" as readPassword under [asp],
// values in UTF-8 with backslash escapes, quoted where they hold ",", ";" or
// "=" or begin or end with a blank. The command line only reads settings, so
// changes stay in memory.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/settings.h"

namespace tezgah {

class IniSettings : public Settings {
 public:
  // TEZGAH_SETTINGS_FILE alone when set; else the user's file, $XDG_CONFIG_HOME
  // (or ~/.config)/Tezgah/Tezgah.ini, then the fallbacks QSettings reads
  // beneath it: Tezgah.ini there, and the same two in /etc/xdg; last the
  // Tezgah.conf beside the user's file that earlier builds read.
  static std::vector<std::filesystem::path> DefaultFiles();
  // A key found in an earlier file hides the same key in later ones.
  explicit IniSettings(const std::vector<std::filesystem::path>& files = DefaultFiles());
  explicit IniSettings(const std::filesystem::path& file) : IniSettings(std::vector{file}) {}
  std::string get(std::string_view key, std::string_view fallback) const override;
  void set(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace tezgah
