#pragma once
// The boxes of the two database web-page windows that the pages are made
// from, and their defaults.
#include <string>
#include <string_view>

#include "base/settings.h"

namespace tezgah::webpages {

// SQLSERVER writes pages for a SQL Server database, MDB2WEB for an Access file
// beside the pages.
enum class Backend { SqlServer, Access };

struct PageInputs {
  std::string server;        // B_SERVER (SQL Server only)
  std::string database;      // B_VERI
  std::string user;          // B_KULLANICI (SQL Server only)
  std::string password;      // B_KULLANICI_SIFRE (SQL Server only)
  std::string readPassword;  // B_OKUMA_SIFRE
  std::string table = "ELEMANLAR";  // B_TABLO
  bool hidePassword = false;        // SQL Server Check1
  bool hideReadPassword = false;    // SQL Server Check2, Access Check1
  bool preview = false;             // Check3
};

namespace setting {
inline constexpr std::string_view Server = "webpages/server";
inline constexpr std::string_view Database = "webpages/database";
inline constexpr std::string_view User = "webpages/user";
inline constexpr std::string_view Password = "webpages/password";
inline constexpr std::string_view ReadPassword = "webpages/readPassword";
}  // namespace setting

inline constexpr std::string_view DefaultServer = "SQLEXPRESS";
inline constexpr std::string_view DefaultSqlDatabase = "master";
inline constexpr std::string_view DefaultUser = "velun";
inline constexpr std::string_view DefaultPassword = "73925";
inline constexpr std::string_view DefaultReadPassword = "36";  // a two-digit number
inline constexpr std::string_view DefaultAccessDatabase = "fabrika.mdb";

// The boxes as a window of `backend` opens, the connection values from the
// settings.
PageInputs DefaultPageInputs(Backend backend, const Settings& settings);

}  // namespace tezgah::webpages
