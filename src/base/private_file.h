#pragma once
// Files a writer keeps beside its target while it works (a working copy, a
// database being built). Each has a name of its own, so two writers never
// share one, and carries its owner's process id; the owner holds an
// exclusive lock on it while it has it open. The next writer removes a
// leftover only when both say the owner is gone, so a killed run's files do
// not pile up and a live writer's file is never taken from under it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace tezgah {

struct PrivateFile {
  std::filesystem::path path;
  int fd = -1;  // open for reading and writing, exclusively locked
};

// Creates <folder>/<stem><pid>-<random> (new, mode 0600) and locks it.
Result<PrivateFile> CreatePrivateFile(const std::filesystem::path& folder, std::string_view stem);

// A new name of that form, <stem><pid>-<random>, not looked up: for a
// file created with O_EXCL.
std::string PrivateName(std::string_view stem);

// A free name of that form, for a file another step creates; it names
// this process, so it is left alone until the process ends.
std::filesystem::path PrivateFileName(const std::filesystem::path& folder, std::string_view stem);

// Removes the files <folder>/<stem>... whose owner is gone: nobody holds
// their lock and the process named in them is not running (or is this one).
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view stem);
// The same for several stems, in one look through the folder.
void RemoveLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& stems);

// A failure's message about a file built under a private name, naming the
// file it was to become instead.
std::string NamingTarget(std::string message, const std::filesystem::path& temporary,
                         const std::filesystem::path& target);

// Every file <folder>/<stem>..., whether its owner is gone or not.
std::vector<std::filesystem::path> FilesWithStem(const std::filesystem::path& folder, std::string_view stem);

}  // namespace tezgah
