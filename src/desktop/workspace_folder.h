#pragma once
// The working folder as the desktop sees it: the stored setting, or the
// default that DefaultWorkspaceFolder picks for this machine.
#include <filesystem>

namespace tezgah {

class Settings;

std::filesystem::path WorkspaceFolder(const Settings& settings);
void SetWorkspaceFolder(Settings& settings, const std::filesystem::path& folder);

}  // namespace tezgah
