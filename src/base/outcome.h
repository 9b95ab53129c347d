#pragma once
// What a command that writes several files, or that the user can stop, came
// to: the files it put in place, the steps that failed, each with its own
// Status (so that its kind reaches the window and the exit status, not only
// its text), and whether the user stopped it.
//
// A command that stops at its first failure records that one; a command
// whose later steps go on after a failure (the pages are written although
// their database could not be made) records each. The first failure is the
// command's status. A stopped command is never a success: its cancel is
// recorded as a failure too, so a caller that only asks ok() or status()
// cannot take it for one.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/status.h"

namespace tezgah {

class Outcome {
 public:
  // A file of the command that is now in place.
  void Wrote(std::filesystem::path file) { written_.push_back(std::move(file)); }

  // The status of a step: a failure is kept, a success records nothing.
  // Returns whether the step succeeded, so that a command can stop on it.
  bool Record(Status step) {
    if (step.ok) return true;
    failures_.push_back(std::move(step));
    return false;
  }

  // The user stopped the command; `why` is what the command says then.
  void Cancel(std::string why) {
    cancelled_ = true;
    failures_.push_back(Status::Refused(std::move(why)));
  }

  bool ok() const { return failures_.empty(); }
  explicit operator bool() const { return ok(); }
  bool cancelled() const { return cancelled_; }

  // The first failure, or success.
  Status status() const { return failures_.empty() ? Status::Ok() : failures_.front(); }

  const std::vector<std::filesystem::path>& written() const { return written_; }
  // In the order they were met.
  const std::vector<Status>& failures() const { return failures_; }

 private:
  std::vector<std::filesystem::path> written_;
  std::vector<Status> failures_;
  bool cancelled_ = false;
};

}  // namespace tezgah
