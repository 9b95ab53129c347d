/*
 * Picks the default working folder and tests whether a folder can be written to; it creates
 * nothing. The writability test is passed in by the caller.
 */
#include "base/workspace.h"

#include <unistd.h>

#include <algorithm>

namespace tezgah {

namespace {

// The system's own program folders: writable for root, and no place for a
// user's generated pages.
bool IsSystemProgramFolder(const std::filesystem::path& folder) {
  // Resolves ".." by text alone, so "/opt/../usr/bin" is recognised as lying in /usr.
  const std::filesystem::path normal = folder.lexically_normal();
  for (const char* system : {"/usr", "/bin", "/sbin", "/lib", "/lib64"}) {
    const std::filesystem::path root = system;
    // Compares whole path parts: "/usr/bin" matches "/usr", but "/usrlocal" does not.
    const auto [end, unused] = std::mismatch(root.begin(), root.end(), normal.begin(), normal.end());
    if (end == root.end()) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path DefaultWorkspaceFolder(
    const std::filesystem::path& programFolder, const std::filesystem::path& documentsFolder,
    const std::function<bool(const std::filesystem::path&)>& isWritable) {
  if (!programFolder.empty() && !IsSystemProgramFolder(programFolder) && isWritable(programFolder)) {
    return programFolder;
  }
  return documentsFolder / "Tezgah";
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // access alone would also accept a writable plain file, so the folder check comes first.
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace tezgah
