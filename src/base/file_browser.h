#pragma once
// Opening a folder in the system file browser from the command line, where
// no Qt application runs: the desktop's standard opener is started and not
// waited for.
#include <filesystem>

namespace tezgah {

// False when the opener could not be started.
bool OpenFolderInFileBrowser(const std::filesystem::path& folder);

}  // namespace tezgah
