#pragma once
// The converter's four sample databases: each an empty .mdb file with one
// table, in the working folder.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/status.h"

namespace tezgah::mysql {

struct SampleDatabase {
  std::string_view menu;     // the menu caption, "FABRIKA.MDB"
  std::string_view file;     // "fabrika.mdb"
  std::string_view table;    // "ELEMANLAR"
  std::string_view columns;  // the column list as executed after "CREATE TABLE " + table
};

extern const std::array<SampleDatabase, 4> kSampleDatabases;

// By its menu caption or file name, without case; none for another name.
std::optional<SampleDatabase> FindSampleDatabase(std::string_view name);

// FABRIKA_MDB, basvuru_mdb, STAJ_mdb and MDB_MESAJ: the new file is made
// beside the target and takes its place only once its table is in, so an
// old file (and its rows) is replaced whole or, on a failure, kept.
Status MakeSampleDatabase(const std::filesystem::path& folder, const SampleDatabase& sample);

}  // namespace tezgah::mysql
