#pragma once
// A file's bytes without copying them: mapped into memory, for inputs of
// many megabytes (a script of a hundred thousand statements) that are read
// once from start to end.
#include <filesystem>
#include <string_view>

#include "base/status.h"

namespace tezgah {

// Opens a regular file for reading (its descriptor in `fd`, for the caller
// to close), with the messages FileView gives.
Status OpenRegularFile(const std::filesystem::path& path, int& fd);

class FileView {
 public:
  FileView() = default;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView();

  Status open(const std::filesystem::path& path);
  std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tezgah
