// The command-line-only build reads the settings file the desktop writes.
#include "platform/ini_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"

namespace tezgah {
namespace {

TEST(IniSettings, ReadsTheDesktopsSettingsFile) {
  const auto file = test::FreshTempDir("ini-settings") / "Tezgah.conf";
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

}  // namespace
}  // namespace tezgah
