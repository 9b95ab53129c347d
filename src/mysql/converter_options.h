#pragma once
// The converter window's boxes and check boxes, as the generators read them.
#include <string>
#include <string_view>

#include "base/settings.h"

namespace tezgah::mysql {

namespace setting {
inline constexpr std::string_view User = "mysql/user";
inline constexpr std::string_view Password = "mysql/password";
inline constexpr std::string_view ReadPassword = "mysql/readPassword";
}  // namespace setting

// The values the boxes start from when no setting says otherwise.
inline constexpr std::string_view DefaultUser = "velun";
inline constexpr std::string_view DefaultPassword = "73925";
inline constexpr std::string_view DefaultReadPassword = "58";  // a two-digit number

struct ConverterOptions {
  std::string mysqlDatabase = "fabrika";  // Text2
  std::string T = "ELEMANLAR";            // Text7, the MySQL table
  std::string width = "400";              // Text5
  std::string user;                       // Text3
  std::string password;                   // Text4
  std::string readPassword;               // Text1
  bool turkishFix = true;                 // Check1
  bool hidden = false;                    // Check2 "ŞİFRELER GİZLİ"
  bool inTable = false;                   // Check3 "Nesneler Tablo İçinde"
  bool preview = true;                    // Check4 "Bilgileri Göndermeden Önce Göster"
};

// The defaults, with the credentials from the settings.
ConverterOptions DefaultConverterOptions(const Settings& settings);

// The character set the pages talk to MySQL in: with the Turkish-letter
// rewriting the script stores the letters as their Latin-1 twins, which
// latin1 gives back as the Windows-1254 bytes; without it the letters are
// stored as themselves, which latin5 (ISO-8859-9) gives back the same way.
inline std::string_view PageCharset(bool turkishFix) { return turkishFix ? "latin1" : "latin5"; }
// The character set a client loads the script with.
inline std::string_view ScriptCharset(bool turkishFix) { return turkishFix ? "utf8" : "latin5"; }

}  // namespace tezgah::mysql
