#pragma once
// The working folder: where save-all writes its folders and where the
// windows' file lists look.
#include <filesystem>
#include <functional>

namespace tezgah {

// The program's own folder when it is writable and not one of the system's
// program folders (/usr/bin, where the package installs it, is writable for
// root), otherwise a Tezgah folder in the user's documents folder.
std::filesystem::path DefaultWorkspaceFolder(
    const std::filesystem::path& programFolder, const std::filesystem::path& documentsFolder,
    const std::function<bool(const std::filesystem::path&)>& isWritable);

bool IsWritableFolder(const std::filesystem::path& folder);

}  // namespace tezgah
