#pragma once
// A written SQLite file read back and held against the Access file: the
// row count, and per column the count of values that are not Null and the
// sum of the CRC-32 of each value as SQLite stores it (its storage class
// and its bytes), so that a value the column's affinity changed differs
// too. A REAL zero is compared without its sign, which SQLite does not keep.
#include <filesystem>
#include <vector>

#include "migrate/sqlite_target.h"
#include "migrate/verification.h"

namespace tezgah::migrate {

Result<std::vector<TableCheck>> VerifySqlite(Database& db, const MigrationPlan& plan,
                                             const SqliteTarget& target, const std::filesystem::path& file);

}  // namespace tezgah::migrate
