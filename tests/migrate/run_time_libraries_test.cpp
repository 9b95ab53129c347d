// The libraries the migration opens when it first needs them: one that
// cannot be opened, or lacks a function, says which and why in either
// language; the installed ones have every function.
#include <gtest/gtest.h>

#include <functional>

#include "base/english_catalogue.h"
#include "base/ui_language.h"
#include "migrate/mysql_client.h"
#include "migrate/postgres_client.h"
#include "migrate/sqlite_client.h"

namespace tezgah::test {
namespace {

// Runs the loaders of three client libraries through one table, so that a failed load meets the
// same expectations for each library. A test passes a file name to the loader, compares the
// Turkish message of the returned Status, then lets the fixture translate that very text and
// compares the English one. The language is state of the whole program and the messages are
// expected in Turkish first, so a switch to English has to be undone before the next load.
struct Loader {
  std::string turkish, english;  // the library's name in the messages
  // Keeps just the status of the load, so that loaders with different result types fit one
  // signature.
  std::function<Status(const char* file)> load;
  // The function reported when none is found, so it follows the order in which the loader looks
  // them up.
  const char* firstFunction;
};
const Loader kLoaders[] = {
    {"MariaDB istemci kitaplığı", "the MariaDB client library",
     [](const char* file) { return migrate::LoadMysqlClient(file).status(); }, "mysql_init"},
    {"PostgreSQL istemci kitaplığı", "the PostgreSQL client library",
     [](const char* file) { return migrate::LoadPostgresClient(file).status(); }, "PQconnectdbParams"},
    {"SQLite kitaplığı", "the SQLite library",
     [](const char* file) { return migrate::LoadSqliteClient(file).status(); }, "sqlite3_open_v2"},
};

class RunTimeLibraries : public ::testing::Test {
 protected:
  // The language outlives the fixture, so Turkish is put back however the test ended.
  void TearDown() override { SetProgramLanguage(UiLanguage::Turkish); }
  // Translates a finished message, file name and reason already inside it, so the English checks
  // also show that these parts pass through unchanged.
  static std::string English(const std::string& turkish) {
    SetProgramLanguage(UiLanguage::English);
    std::string english = Localized(turkish);
    SetProgramLanguage(UiLanguage::Turkish);
    return english;
  }
};

TEST_F(RunTimeLibraries, OneThatCannotBeOpenedSaysWhichAndWhy) {
  // The system loader's own wording, expected untranslated in both languages.
  const std::string why = "libtezgah-no-such.so.7: cannot open shared object file: No such file or directory";
  for (const Loader& loader : kLoaders) {
    const Status st = loader.load("libtezgah-no-such.so.7");
    ASSERT_FALSE(st) << loader.turkish;
    EXPECT_TRUE(st.Is(ErrorKind::IoFailure)) << st.message;
    EXPECT_EQ(st.message, loader.turkish + " (libtezgah-no-such.so.7) yüklenemedi: " + why);
    EXPECT_EQ(English(st.message), loader.english + " (libtezgah-no-such.so.7) could not be loaded: " + why);
  }
}

TEST_F(RunTimeLibraries, OneWithoutTheFunctionsNamesTheFirstMissing) {
  // zlib is there wherever the program runs, and has none of them.
  for (const Loader& loader : kLoaders) {
    const Status st = loader.load("libz.so.1");
    ASSERT_FALSE(st) << loader.turkish;
    EXPECT_EQ(st.message, loader.turkish + " (libz.so.1) içinde " + loader.firstFunction + " işlevi yok");
    EXPECT_EQ(English(st.message),
              loader.english + " (libz.so.1) has no " + loader.firstFunction + " function");
  }
}

TEST_F(RunTimeLibraries, TheInstalledOnesHaveEveryFunctionAndAreLoadedOnce) {
  auto mysql = migrate::TheMysqlClient();
  ASSERT_TRUE(mysql) << mysql.status().message;
  // A second call has to give a value equal to the first one's.
  EXPECT_EQ(*migrate::TheMysqlClient(), *mysql);
  auto postgres = migrate::ThePostgresClient();
  ASSERT_TRUE(postgres) << postgres.status().message;
  EXPECT_EQ(*migrate::ThePostgresClient(), *postgres);
  auto sqlite = migrate::TheSqliteClient();
  ASSERT_TRUE(sqlite) << sqlite.status().message;
  EXPECT_EQ(*migrate::TheSqliteClient(), *sqlite);
}

}  // namespace
}  // namespace tezgah::test
