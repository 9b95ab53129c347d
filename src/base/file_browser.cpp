/*
 * Starts xdg-open on a folder as a separate process and returns without waiting for it, so an Ok
 * status says that the process was started, not that a window opened.
 */
#include "base/file_browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>

#include "base/text_file.h"

extern char** environ;

namespace tezgah {

Status FileBrowserFailure(std::string_view folder) {
  return Status::IoFailure(std::string(folder) + " klasörü dosya tarayıcısında açılamadı.");
}

Status OpenFolderInFileBrowser(const std::filesystem::path& folder) {
  std::string opener = "xdg-open";
  std::string target = folder.string();
  // The folder goes over as one argument with no shell between, so spaces and quotes in its name
  // need no escaping.
  char* argv[] = {opener.data(), target.data(), nullptr};
  // The opener's chatter must not mix with the command's own output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Gives the error number as its result, hence the test against 0 below.
  const int rc = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? Status::Ok() : FileBrowserFailure(PathToUtf8(folder));
}

}  // namespace tezgah
