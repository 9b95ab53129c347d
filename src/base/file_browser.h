#pragma once
// Opening a folder in the system file browser from the command line, where
// no Qt application runs: the desktop's standard opener is started and not
// waited for.
#include <filesystem>
#include <string_view>

#include "base/status.h"

namespace tezgah {

// A failure when the opener could not be started.
Status OpenFolderInFileBrowser(const std::filesystem::path& folder);

// What a failure to open `folder` says, here and in the windows.
Status FileBrowserFailure(std::string_view folder);

}  // namespace tezgah
