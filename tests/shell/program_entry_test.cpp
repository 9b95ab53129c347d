// The program entry without arguments and without a display.
#include <gtest/gtest.h>

#include "support/test_paths.h"

namespace tezgah {
namespace {

TEST(ProgramEntry, NoDisplayIsAClearErrorNotAnAbort) {
  const auto run = test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                    test::TezgahBinary().string() + "'");
  EXPECT_EQ(run.status, 1);
#ifdef TEZGAH_DESKTOP_BUILD
  EXPECT_NE(run.err.find("ekran bulunamadı"), std::string::npos) << run.err;
#else
  // The command-line-only build has no menu to open and says so.
  EXPECT_NE(run.err.find("masaüstü yok"), std::string::npos) << run.err;
#endif
}

}  // namespace
}  // namespace tezgah
