#pragma once
// Where tests find the program, the sources and the shared test data.
#include <filesystem>
#include <string>

namespace tezgah::test {

std::filesystem::path SourceDir();
std::filesystem::path TezgahBinary();
// ../shared/testdata beside the project (TEZGAH_SHARED_TESTDATA, when set,
// names another folder); empty when it is absent.
std::filesystem::path SharedTestData();
// Why the shared test data at `part` (a path below it; "" for the folder
// itself) cannot be used here ("" when it is there).
std::string SharedTestDataMissing(const std::string& part = {});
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

// Skips the current test, naming what is missing and how to get it, when
// `missing` is not empty; under CI the test fails instead.
#define TEZGAH_NEED_OR(missing, remedy)                                                                  \
  do {                                                                                                   \
    const std::string need_missing_ = (missing);                                                         \
    if (!need_missing_.empty()) {                                                                        \
      if (::tezgah::test::UnderCi()) FAIL() << need_missing_ << " (CI: the test command provides it)";   \
      GTEST_SKIP() << need_missing_ << " (" << (remedy) << ")";                                          \
    }                                                                                                    \
  } while (0)

// An outside program or package the tests install.
#define TEZGAH_NEED(missing) TEZGAH_NEED_OR(missing, "bash scripts/setup.sh --tests")

// Files other programs made, kept in ../shared/testdata beside the project.
#define TEZGAH_NEED_DATA(part) \
  TEZGAH_NEED_OR(::tezgah::test::SharedTestDataMissing(part), "the files are not copied into the project")

// The same for a Qt Test slot.
#define TEZGAH_QNEED_OR(missing, remedy)                                                                 \
  do {                                                                                                   \
    const std::string need_missing_ = (missing);                                                         \
    if (!need_missing_.empty()) {                                                                        \
      if (::tezgah::test::UnderCi())                                                                     \
        QFAIL(qPrintable(QString::fromStdString(need_missing_ + " (CI: the test command provides it)"))); \
      QSKIP(qPrintable(QString::fromStdString(need_missing_ + " (" + (remedy) + ")")));                  \
    }                                                                                                    \
  } while (0)
#define TEZGAH_QNEED(missing) TEZGAH_QNEED_OR(missing, std::string("bash scripts/setup.sh --tests"))
#define TEZGAH_QNEED_DATA(part) \
  TEZGAH_QNEED_OR(::tezgah::test::SharedTestDataMissing(part), std::string("the files are not copied into the project"))
