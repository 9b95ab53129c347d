#pragma once
// The migration written into a new SQLite database file through
// libsqlite3: each table created, filled by one prepared INSERT in one
// transaction, then given its indexes; afterwards every foreign key is
// checked against the rows. The file is a new one the caller puts in its
// place once complete (and verified), so it is written without a journal.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "migrate/script_writer.h"
#include "migrate/sqlite_target.h"

namespace tezgah::migrate {

Status WriteSqliteFile(Database& db, const MigrationPlan& plan, const SqliteTarget& target,
                       const std::filesystem::path& file, const ScriptOptions& options = {},
                       std::vector<std::uint64_t>* rowsWritten = nullptr);

// The migration as a script for the sqlite3 shell, which it tells to stop
// at the first error: `sqlite3 OUT.sqlite < OUT.sql`.
Status WriteSqliteScript(Database& db, const MigrationPlan& plan, const SqliteTarget& target,
                         const ScriptSink& sink, const ScriptOptions& options = {},
                         std::vector<std::uint64_t>* rowsWritten = nullptr);

}  // namespace tezgah::migrate
