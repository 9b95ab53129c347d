#pragma once
// Access files the converter's tests read: the FABRIKA sample and a table
// holding every column type and the characters a script must escape.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/access_engine.h"
#include "support/engine_results.h"

namespace tezgah::test {

// "TÜR TABLO" (a blank and a Turkish letter in its name): one field of
// every type the engine writes, a key KOD, a field "ad soyad" and one named
// ZAMAN, two rows: one full of awkward values, one almost all Null.
inline constexpr const char* kAllTypesTable = "TÜR TABLO";

// Runs the statements in one opening of the file (made when missing);
// empty text when all ran, the first failure's message otherwise.
inline std::string RunSql(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  AccessEngine engine;
  (void)engine.CreateDatabase(file, GeneralLocale, dbopt::Version40);  // fails when the file exists
  Status opened = Status::Ok();
  auto db = tezgah::test::OrNull(engine.OpenDatabase(file), &opened);
  if (!db) return opened.message;
  for (const std::string& sql : statements) {
    if (Status done = db->Execute(sql); !done) {
      (void)db->Close();
      return done.message + " (" + sql + ")";
    }
  }
  Status closed = db->Close();
  return closed ? "" : closed.message;
}
inline std::string RunSql(const std::filesystem::path& file, const std::string& sql) {
  return RunSql(file, std::vector<std::string>{sql});
}

// Empty text when made; the engine's message otherwise.
inline std::string MakeAllTypesFile(const std::filesystem::path& file) {
  const char* statements[] = {
      "CREATE TABLE [TÜR TABLO] (KOD LONG NOT NULL PRIMARY KEY, [ad soyad] TEXT(60), NOTLAR MEMO, EVET BIT, "
      "BAYT BYTE, KISA SHORT, PARA CURRENCY, TEK SINGLE, CIFT DOUBLE, TARIH DATETIME, IKILI VARBINARY(20), "
      "UZUN LONGBINARY, KIMLIK GUID, ONDALIK DECIMAL(10,3), ZAMAN TEXT(40))",
      "INSERT INTO [TÜR TABLO] VALUES ('1', 'O''Brien \\ yol', 'satır1\r\nsatır2\ttab\x1a son', 'True', '200', "
      "'-3', '12.3456', '1.5', '3.14159265358979', '2020-05-06 13:45:10', 'AB', 'CD', "
      "'{12345678-1234-1234-1234-123456789ABC}', '-1234.567', 'ğüşıöçĞÜŞİÖÇ')",
      "INSERT INTO [TÜR TABLO] (KOD, [ad soyad]) VALUES ('2', '')",
      "INSERT INTO [TÜR TABLO] (KOD, [ad soyad], TARIH, CIFT) VALUES ('3', 'Şule \"tırnak\" <b>', "
      "'1999-12-31', '-0.000125')",
  };
  return RunSql(file, std::vector<std::string>(std::begin(statements), std::end(statements)));
}

}  // namespace tezgah::test
