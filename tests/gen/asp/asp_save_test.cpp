// Save-all of the ASP set: the folder, the nine pages, what a failing page
// leaves, the guards on names, and stopping at a write failure.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gen/asp/asp_pages.h"
#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah::asp {
namespace {
namespace fs = std::filesystem;


// Runs SaveAllAsp against real folders and reads back what is on disk, mostly as bytes compared
// with the golden pages or with other pages of the same run. The result object carries the rest:
// the status, the target folder, the paths written, the parameters after fallbacks and the text of
// the last page. Successful runs check how one page's outcome reaches the next; failing runs check
// that the page set is not begun. Each test gets a fresh folder named after itself, so tests do
// not see each other's files.
fs::path Workspace() {
  return test::FreshTempDir(std::string("asp-save-") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

bool IsEmptyFolder(const fs::path& dir) { return fs::is_empty(dir); }

TEST(AspSaveAll, WritesTheNinePagesAsText1HoldsThem) {
  const fs::path ws = Workspace();
  const AspSaveResult r = SaveAllAsp(AspParams{}, ws);
  ASSERT_TRUE(r.status()) << r.status().message;
  EXPECT_EQ(r.folder, ws / "asp" / "adres");
  // A lower bound, since the nine pages come first in the list and further entries are not looked
  // at.
  ASSERT_GE(r.written().size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    const std::string& name = AspPageNames()[k];
    EXPECT_EQ(r.written()[k], r.folder / name);
    const std::string golden = test::ReadFileBytes(test::SourceDir() / "tests/gen/asp/golden" / name);
    // A saved page is one line end longer than its golden text.
    EXPECT_EQ(test::ReadFileBytes(r.folder / name), golden + "\r\n") << name;
  }
  // text1 holds the last page generated, without that extra line end.
  EXPECT_EQ(cp1254::Encode(r.text1), test::ReadFileBytes(test::SourceDir() / "tests/gen/asp/golden/ekle_anket.asp"));
}

TEST(AspSaveAll, FallbacksOfTheFirstPageReachTheLaterPagesButNotTheFolder) {
  const fs::path ws = Workspace();
  AspParams p;
  p.prefix = "";
  p.last = "";
  const AspSaveResult r = SaveAllAsp(p, ws);
  ASSERT_TRUE(r.status()) << r.status().message;
  EXPECT_EQ(r.params.prefix, "T");
  EXPECT_EQ(r.params.last, "15");
  // The folder follows the database name, so the fallback prefix T does not change it.
  EXPECT_EQ(r.folder, ws / "asp" / "adres");
  EXPECT_NE(test::ReadFileBytes(r.folder / "default.asp").find("name=\"T15\""), std::string::npos)
      << "default.asp reads Text4 strictly; the fallback saved it";
  EXPECT_NE(CreateTableSql(r.params).find("CREATE TABLE adres(kimlik COUNTER  NOT NULL PRIMARY KEY,T1 "),
            std::string::npos);
}

TEST(AspSaveAll, PageThatCannotBeGeneratedGetsThePreviousText) {
  const fs::path ws = Workspace();
  // "x" is a number to the lenient pages but not to form.asp, default.asp and anket.asp. The pages
  // run in list order, so form.asp receives the text of del.asp, and default.asp and anket.asp
  // both receive that of update.asp.
  const AspSaveResult r = SaveAllAsp({"adres", "x", "2"}, ws);
  ASSERT_TRUE(r.status()) << r.status().message;
  const fs::path f = r.folder;
  EXPECT_EQ(test::ReadFileBytes(f / "form.asp"), test::ReadFileBytes(f / "del.asp"));
  EXPECT_EQ(test::ReadFileBytes(f / "default.asp"), test::ReadFileBytes(f / "update.asp"));
  EXPECT_EQ(test::ReadFileBytes(f / "anket.asp"), test::ReadFileBytes(f / "update.asp"));
  EXPECT_NE(test::ReadFileBytes(f / "kontrol.asp").find("basvuru.adres0."), std::string::npos);
}

TEST(AspSaveAll, SecondRunReplacesThePages) {
  const fs::path ws = Workspace();
  ASSERT_TRUE(SaveAllAsp({"adres", "1", "3"}, ws).status());
  // The second set has fifteen fields after three, so kontrol.asp grows from 8 to 20 lines and
  // leftovers of the first run would show in the comparison.
  const AspSaveResult r = SaveAllAsp(AspParams{}, ws);
  ASSERT_TRUE(r.status());
  EXPECT_EQ(test::ReadFileBytes(r.folder / "kontrol.asp"),
            test::ReadFileBytes(test::SourceDir() / "tests/gen/asp/golden/kontrol.asp") + "\r\n");
}

TEST(AspSaveAll, NamesThatWouldLeaveTheWorkspaceAreRefused) {
  // The names hold a path separator, or have nothing before the first dot and so no table name.
  for (const char* db : {"../disari.mdb", "a/b.mdb", "a\\b.mdb", ".mdb", "", "..", "x.y/../../z"}) {
    const fs::path ws = Workspace();
    AspParams p;
    p.dbFile = db;
    const AspSaveResult r = SaveAllAsp(p, ws);
    EXPECT_FALSE(r.status()) << db;
    EXPECT_FALSE(r.status().message.empty());
    EXPECT_TRUE(r.written().empty());
    EXPECT_TRUE(IsEmptyFolder(ws)) << db;
    EXPECT_FALSE(mdb_tablo_yap(ws, p).ok()) << "the database step refuses it as well";
    // This is where "../disari.mdb" would land when joined to the workspace.
    EXPECT_FALSE(fs::exists(ws.parent_path() / "disari.mdb"));
  }
}

TEST(AspSaveAll, APageThatCannotGoInPlaceStopsTheWholeSet) {
  const fs::path ws = Workspace();
  fs::create_directories(ws / "asp" / "adres" / "oku.asp");  // a folder where the page goes
  const AspSaveResult r = SaveAllAsp(AspParams{}, ws);
  EXPECT_FALSE(r.status());
  EXPECT_NE(r.status().message.find("oku.asp"), std::string::npos) << r.status().message;
  EXPECT_TRUE(r.written().empty()) << "the set is checked whole before a page is written";
  // ekle.asp comes before oku.asp in the order, so its absence shows that the obstacle was found
  // before the first write.
  EXPECT_FALSE(fs::exists(ws / "asp" / "adres" / "ekle.asp"));
  EXPECT_FALSE(fs::exists(ws / "asp" / "adres" / "del.asp"));
  EXPECT_FALSE(fs::exists(ws / "asp" / "adres" / "adres.mdb")) << "no database after a failed page";
}

TEST(AspSaveAll, StopsWhenTheFolderCannotBeMade) {
  const fs::path ws = Workspace();
  // A plain file takes the name the folder needs. The temporary stream closes at the end of the
  // statement, so the text is on disk before the save starts.
  std::ofstream(ws / "asp") << "bir dosya";
  const AspSaveResult r = SaveAllAsp(AspParams{}, ws);
  EXPECT_FALSE(r.status());
  EXPECT_NE(r.status().message.find("asp"), std::string::npos) << r.status().message;
  EXPECT_TRUE(r.written().empty());
  EXPECT_EQ(test::ReadFileBytes(ws / "asp"), "bir dosya") << "what stood there is left alone";
}

}  // namespace
}  // namespace tezgah::asp
