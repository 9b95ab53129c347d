// The converter's (and the page windows') list of Access files: .mdb and
// .accdb files of the folder, in any case, by name; nothing else.
#include <gtest/gtest.h>

#include <fstream>

#include "mysql/converter_lists.h"
#include "support/test_paths.h"

namespace tezgah::mysql {
namespace {

TEST(ConverterFileList, ListsMdbAndAccdbFilesOnly) {
  const auto dir = test::FreshTempDir("converter-file-list");
  for (const char* name : {"b.mdb", "A.ACCDB", "c.accdb", "notes.txt", "old.accdb.bak", "x.mdbx"})
    std::ofstream(dir / name) << "x";
  std::filesystem::create_directory(dir / "folder.accdb");
  EXPECT_EQ(MdbFilesIn(dir), (std::vector<std::string>{"A.ACCDB", "b.mdb", "c.accdb"}));
}

}  // namespace
}  // namespace tezgah::mysql
