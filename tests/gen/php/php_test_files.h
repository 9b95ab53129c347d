#pragma once
// Files the PHP page tests compare against.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace tezgah::test {

// The expected bytes of a page for the window's defaults, as Text1 holds it
// (Windows-1254, every line + CR LF).
inline std::string PhpGolden(const std::string& page) {
  return ReadFileBytes(SourceDir() / "tests" / "gen" / "php" / "golden" / (page + ".golden"));
}

}  // namespace tezgah::test
