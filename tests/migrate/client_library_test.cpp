// The server client libraries the migration opens at its first connection:
// a library that cannot be opened, or lacks a function, says which and why
// in either language; the installed ones have every function.
#include <gtest/gtest.h>

#include <functional>

#include "base/english_catalogue.h"
#include "base/ui_language.h"
#include "migrate/mysql_client.h"
#include "migrate/postgres_client.h"

namespace tezgah::test {
namespace {

using migrate::LoadMysqlClient;
using migrate::LoadPostgresClient;

struct Loader {
  const char* product;
  std::function<Status(const char* file)> load;
};
const Loader kLoaders[] = {
    {"MariaDB", [](const char* file) { return LoadMysqlClient(file).status(); }},
    {"PostgreSQL", [](const char* file) { return LoadPostgresClient(file).status(); }},
};

TEST(ClientLibrary, OneThatCannotBeOpenedSaysWhichAndWhy) {
  for (const Loader& loader : kLoaders) {
    const Status st = loader.load("libtezgah-no-such-client.so.7");
    ASSERT_FALSE(st) << loader.product;
    EXPECT_TRUE(st.Is(ErrorKind::IoFailure)) << st.message;
    const std::string why = "libtezgah-no-such-client.so.7: cannot open shared object file: No such file or directory";
    EXPECT_EQ(st.message, std::string(loader.product) + " istemci kitaplığı (libtezgah-no-such-client.so.7) yüklenemedi: " + why);
    SetProgramLanguage(UiLanguage::English);
    EXPECT_EQ(Localized(st.message), "the " + std::string(loader.product) +
                                         " client library (libtezgah-no-such-client.so.7) could not be loaded: " + why);
    SetProgramLanguage(UiLanguage::Turkish);
  }
}

TEST(ClientLibrary, OneWithoutTheFunctionsNamesTheFirstMissing) {
  // zlib is there wherever the program runs, and has none of them.
  const std::pair<const Loader&, const char*> cases[] = {{kLoaders[0], "mysql_init"},
                                                         {kLoaders[1], "PQconnectdbParams"}};
  for (const auto& [loader, first] : cases) {
    const Status st = loader.load("libz.so.1");
    ASSERT_FALSE(st) << loader.product;
    EXPECT_EQ(st.message,
              std::string(loader.product) + " istemci kitaplığında (libz.so.1) " + first + " işlevi yok");
    SetProgramLanguage(UiLanguage::English);
    EXPECT_EQ(Localized(st.message), "the " + std::string(loader.product) + " client library (libz.so.1) has no " +
                                         first + " function");
    SetProgramLanguage(UiLanguage::Turkish);
  }
}

TEST(ClientLibrary, TheInstalledOnesHaveEveryFunction) {
  auto mysql = migrate::TheMysqlClient();
  ASSERT_TRUE(mysql) << mysql.status().message;
  EXPECT_EQ(*migrate::TheMysqlClient(), *mysql);  // loaded once
  auto postgres = migrate::ThePostgresClient();
  ASSERT_TRUE(postgres) << postgres.status().message;
  EXPECT_EQ(*migrate::ThePostgresClient(), *postgres);
}

}  // namespace
}  // namespace tezgah::test
