// Where save-all writes when no folder was chosen.
#include "base/workspace.h"

#include <gtest/gtest.h>

namespace tezgah {
namespace {

TEST(Workspace, ProgramFolderWhenWritableElseTezgahInDocuments) {
  const std::filesystem::path program = "/opt/tezgah", documents = "/home/ayse/Belgeler";
  auto writable = [](bool yes) { return [yes](const std::filesystem::path&) { return yes; }; };
  EXPECT_EQ(DefaultWorkspaceFolder(program, documents, writable(true)), program);
  EXPECT_EQ(DefaultWorkspaceFolder(program, documents, writable(false)), documents / "Tezgah");
  EXPECT_EQ(DefaultWorkspaceFolder("", documents, writable(true)), documents / "Tezgah");
  // Installed by the package: even where root may write there, never a system folder.
  for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin", "/usr/lib/tezgah", "/usr/bin/../bin"}) {
    EXPECT_EQ(DefaultWorkspaceFolder(system, documents, writable(true)), documents / "Tezgah") << system;
  }
  EXPECT_EQ(DefaultWorkspaceFolder("/usrx/tezgah", documents, writable(true)), "/usrx/tezgah");
}

}  // namespace
}  // namespace tezgah
