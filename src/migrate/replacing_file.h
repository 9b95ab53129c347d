#pragma once
// A file written whole or not at all: the bytes go into a working file
// beside the target (<name>.tezgah-new-<pid>-<random>), which takes the
// target's place only at Commit. A failure, a cancel or a killed run leaves
// the target as it was; the next writer removes a killed run's leftover.
// Large outputs (a migration script) stream through it without being held
// in memory.
#include <filesystem>
#include <memory>
#include <string_view>

#include "shell/status.h"

namespace tezgah::migrate {

class ReplacingFile {
 public:
  static Result<std::unique_ptr<ReplacingFile>> Create(const std::filesystem::path& target);
  ~ReplacingFile();  // removes the working file unless committed

  Status Write(std::string_view bytes);
  // Flushes to the disk and renames the working file over the target.
  Status Commit();

 private:
  ReplacingFile(std::filesystem::path target, std::filesystem::path working, int fd);
  std::filesystem::path target_, working_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace tezgah::migrate
