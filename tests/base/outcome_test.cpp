// What a command that writes several files or can be stopped came to: a
// cancel is never taken for a success, and each failure keeps its kind for
// the message and the exit status.
#include <gtest/gtest.h>

#include "base/cli.h"
#include "base/outcome.h"

namespace tezgah {
namespace {

TEST(Outcome, ACancelAfterFilesWereWrittenIsNoSuccess) {
  Outcome outcome;
  outcome.Wrote("a.txt");
  EXPECT_TRUE(outcome.Record(Status::Ok()));
  outcome.Cancel("dönüştürme durduruldu");
  EXPECT_TRUE(outcome.cancelled());
  EXPECT_FALSE(outcome.ok());
  EXPECT_FALSE(outcome.status().ok);
  EXPECT_EQ(outcome.status().message, "dönüştürme durduruldu");
}

TEST(Outcome, EachFailureKeepsItsKindAndTheFirstDecidesTheExitStatus) {
  Outcome outcome;
  EXPECT_FALSE(outcome.Record(Status::IoFailure("diskte yer kalmadı")));
  EXPECT_FALSE(outcome.Record(Status::Invalid("ad yazılamıyor")));
  EXPECT_FALSE(outcome.cancelled());
  ASSERT_EQ(outcome.failures().size(), 2u);
  EXPECT_EQ(outcome.failures()[1].kind, ErrorKind::InvalidArgument);
  EXPECT_EQ(outcome.status().kind, ErrorKind::IoFailure);
  EXPECT_EQ(outcome.status().message, "diskte yer kalmadı");
  EXPECT_EQ(ExitStatusFor(outcome.status()), 1);
  EXPECT_EQ(ExitStatusFor(outcome.failures()[1]), 2);
}

}  // namespace
}  // namespace tezgah
