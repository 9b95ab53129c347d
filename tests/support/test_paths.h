#pragma once
// Where tests find the program, the sources and the shared test data.
#include <filesystem>
#include <string>

namespace tezgah::test {

std::filesystem::path SourceDir();
std::filesystem::path TezgahBinary();
// ../shared/testdata beside the project; empty when it is absent.
std::filesystem::path SharedTestData();
// A fresh empty folder below the build's temporary area.
std::filesystem::path FreshTempDir(const std::string& name);
// A file's bytes as they are; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Runs a command through the shell; returns its exit status and output.
struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};
CommandResult RunCommand(const std::string& command);

// Under CI (CI=true) the test command has installed every outside program
// the tests use, so one that is missing is a fault, not a reason to skip.
bool UnderCi();
// Why `program` cannot be run here ("" when it is on the PATH).
std::string ProgramMissing(const std::string& program);

}  // namespace tezgah::test

// Skips the current test, naming what is missing, when `missing` is not
// empty; under CI the test fails instead.
#define TEZGAH_NEED(missing)                                                                    \
  do {                                                                                        \
    const std::string missing_ = (missing);                                                   \
    if (!missing_.empty()) {                                                                  \
      if (::tezgah::test::UnderCi()) FAIL() << missing_ << " (CI: the test command installs it)"; \
      GTEST_SKIP() << missing_ << " (bash scripts/setup.sh --tests)";                         \
    }                                                                                         \
  } while (0)
