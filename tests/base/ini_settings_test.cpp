// The command line reads the settings file the desktop writes (the Qt test
// tests/desktop/ui/settings_file_test.cpp writes it with Qt itself; this
// one holds what Qt wrote, for the build without Qt).
#include "base/ini_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "support/test_paths.h"

namespace tezgah {
namespace {

TEST(IniSettings, ReadsTheDesktopsSettingsFile) {
  const auto file = test::FreshTempDir("ini-settings") / "Tezgah.ini";
  // As the desktop's settings writer lays it out: keys of no group under
  // [General], "asp/readPassword" in the group [asp], quoted values.
  std::ofstream(file, std::ios::binary) << "[General]\r\nlocale=tr-TR\r\nworkspaceFolder=\"/home/ayşe/iş, ev\"\r\n\r\n"
                                           "[asp]\r\nreadPassword=1234\r\n";
  IniSettings settings(file);
  EXPECT_EQ(settings.get(setting::Locale, "en"), "tr-TR");
  EXPECT_EQ(settings.get(setting::WorkspaceFolder, ""), "/home/ayşe/iş, ev");
  EXPECT_EQ(settings.get(setting::ReadPassword, DefaultReadPassword), "1234");
  EXPECT_EQ(settings.get(setting::UpdatePageAddress, "yok"), "yok");
  EXPECT_EQ(IniSettings(file.parent_path() / "none.conf").get(setting::Locale, "en"), "en");
}

TEST(IniSettings, UnescapesKeysAndValuesAsTheDesktopWritesThem) {
  const auto file = test::FreshTempDir("ini-settings-escapes") / "Tezgah.ini";
  // Written by Qt 6's QSettings for the values below.
  std::ofstream(file, std::ios::binary) << "[General]\n"
                                           "at=@@x\n"
                                           "ctl=a\\x1\\x62\\tc\\nd\\re\\\\f\\\"g\n"
                                           "nul=@String(\\0\\x31)\n"
                                           "sp=\"  x  \"\n"
                                           "%U015F%20key=k\n"
                                           "%UD83D%UDE00=ek\n"
                                           "\n[%General]\nx=g\n"
                                           "\n[a]\nb\\c=deep\n";
  IniSettings settings(file);
  const std::pair<const char*, std::string> expected[] = {
      {"at", "@x"},     {"ctl", "a\x01" "b\tc\nd\re\\f\"g"},    {"nul", std::string("\0" "1", 2)},
      {"sp", "  x  "},  {"ş key", "k"},     {"\xF0\x9F\x98\x80", "ek"}, {"General/x", "g"}, {"a/b/c", "deep"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(settings.get(key, "yok"), value) << key;
}

TEST(IniSettings, ReadsTheFilesTheDesktopReadsInItsOrder) {
  const auto config = test::FreshTempDir("ini-settings-files");
  // The environment as it was, afterwards.
  std::vector<std::pair<const char*, std::string>> kept;
  for (const char* name : {"TEZGAH_SETTINGS_FILE", "XDG_CONFIG_HOME"}) {
    if (const char* value = getenv(name)) kept.emplace_back(name, value);
  }
  unsetenv("TEZGAH_SETTINGS_FILE");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const auto files = IniSettings::DefaultFiles();
  unsetenv("XDG_CONFIG_HOME");
  for (const auto& [name, value] : kept) setenv(name, value.c_str(), 1);
  const std::vector<std::filesystem::path> expected = {config / "Tezgah/Tezgah.ini", config / "Tezgah.ini",
                                                       "/etc/xdg/Tezgah/Tezgah.ini", "/etc/xdg/Tezgah.ini",
                                                       config / "Tezgah/Tezgah.conf"};
  EXPECT_EQ(files, expected);
}

}  // namespace
}  // namespace tezgah
