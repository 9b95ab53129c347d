#pragma once
// Reading an Access file for the converter and the page windows: its table
// list, the field catalogue of one table, and the texts made from them. A
// command that reads a table more than once opens the file once
// (OpenForReading) and passes the open database down; the routines that
// take a path are what the windows call for one look.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "engine/access_engine.h"

namespace tezgah {

// One field of TABLO_ALANLARI. `name` is the name the MySQL column, the
// entry form and both PHP pages share: UCASETABLO of the engine's name, made
// unique (case folded; the timestamp column "zaman" and the entry form's
// buttons B1 and KAYIT counted) with "_2", "_3".
struct AlanKaydi {
  std::string name;
  int type = 0;  // DAO type code
  int size = 0;
  int precision = 0, scale = 0;  // Decimal fields
  std::string engineName;        // as the Access file spells it
};

// Record 1 (table, database base name) and the field records 2..n+1.
struct TabloAlanlari {
  std::string table;
  std::string base;
  std::vector<AlanKaydi> fields;
  // The key columns (engine names) of the table's primary key; empty when
  // the table has none.
  std::vector<std::string> primaryKey;
};

// "FABRIKA" for "FABRIKA.MDB": the file name up to its first ".".
std::string DatabaseBaseName(std::string_view fileName);

// The file opened for reading; a failure says which file.
Result<std::unique_ptr<Database>> OpenForReading(const std::filesystem::path& mdb);

// MYSQL_TABLO_LISTESI: the user tables of the file, in the engine's order.
Result<std::vector<std::string>> MYSQL_TABLO_LISTESI(const std::filesystem::path& mdb);

// MSQL03_TABLO_VE_ALANLAR: the field catalogue of one table, found by its
// name (a name with blanks or signs like any other).
Result<TabloAlanlari> MSQL03_TABLO_VE_ALANLAR(const std::filesystem::path& mdb, std::string_view table);
// The same from an open database; `base` is the database's base name (see
// DatabaseBaseName).
Result<TabloAlanlari> ReadTableFields(Database& db, std::string_view base, std::string_view table);

// The unique column names for a list of engine field names (see AlanKaydi).
std::vector<std::string> ColumnNames(const std::vector<std::string>& engineNames);

// MDB_TABLOLAR: two lines of Visual Basic that create the table with every
// field TEXT of its size, the first the key; lines end with CR LF except the
// last. A single field is both the key and the last: "(A TEXT(5)NOT NULL
// PRIMARY KEY)".
std::string TableStructureText(std::string_view table, const std::vector<AlanKaydi>& fields);
Result<std::string> MDB_TABLOLAR(const std::filesystem::path& mdb, std::string_view table);

// The ALANLAR box after a table click: "NAME TEXT(size)" per field, the first
// with " NOT NULL PRIMARY KEY", each line ended by CR LF.
std::string FieldBoxText(const TabloAlanlari& alanlar);

// "TABLO YAPI LİSTESİ OLUŞTUR": "Dim ALAN As New Collection" and one
// ALAN.ADD line per field, each ended by CR LF.
std::string FieldListText(const TabloAlanlari& alanlar);

}  // namespace tezgah
