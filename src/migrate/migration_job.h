#pragma once
// One whole migration from the file to its end, as the command line and
// the converter's window run it: the plan read, then either the script
// written (put in place only once complete) or the rows loaded into a
// server (dropped again after a failure or a cancel) and read back to
// verify. Progress comes out as tables and rows; answering false cancels.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "migrate/migration_plan.h"
#include "migrate/mysql_connection.h"
#include "migrate/mysql_target.h"
#include "migrate/mysql_verifier.h"
#include "base/outcome.h"

namespace tezgah::migrate {

struct MigrationProgress {
  std::size_t table = 0, tables = 0;  // the table in hand (0-based) of how many
  std::string name;
  std::uint64_t rows = 0, expectedRows = 0;  // moved so far, as the file records them
  bool verifying = false;                    // reading back from the server
};

// Where the rows go: a MariaDB/MySQL or PostgreSQL server (a script or a
// direct load) or a new SQLite database file.
enum class MigrationTargetKind { Mysql, Postgresql, Sqlite };

struct MigrationRequest {
  MigrationTargetKind to = MigrationTargetKind::Mysql;
  std::filesystem::path file;
  std::vector<std::string> tables;  // all user tables when empty
  bool normaliseNames = false;
  // The script route: the file to write and the folder its writing is
  // guarded below (see GuardedFolderFor).
  std::filesystem::path script, scriptGuard;
  // SQLite's database file, when there is no script: written beside its
  // place and verified there, it takes the place (an existing file only
  // with `replace`) once both are done.
  std::filesystem::path sqliteFile;
  // The direct load onto a server, when there is neither.
  ServerLogin login;
  bool replace = false, verify = true;
  // The converter's window asks, not the command line: a refusal says how
  // to replace in the window's words (its box), not by the option.
  bool askedInWindow = false;
  // Nothing moved: a database loaded before (from a script) read back from
  // the server, or from the SQLite file `sqliteFile`, and compared with the file.
  bool verifyOnly = false;
  std::function<bool(const MigrationProgress&)> progress;
};

// The statement size the script route keeps each row under: the
// max_allowed_packet MariaDB's server and client have unless told more.
inline constexpr std::size_t kUsualPacketBytes = 16 << 20;

struct MigrationOutcome {
  // The command's end: its failure or the user's cancel, the script put in place.
  Outcome done;
  bool moved = false;  // every row is in place (the script complete, the load committed)
  MigrationPlan plan;
  std::unique_ptr<MigrationTarget> target;  // made for the plan once it is read
  std::vector<std::uint64_t> rows;  // per table of the plan, as moved
  bool checked = false;             // the load was read back from the server
  std::vector<TableCheck> checks;   // what that found, per table
  // Rows a server with the usual packet limit refuses (the script route),
  // one Turkish sentence each.
  std::vector<std::string> warnings;
  // Tables the verification found different (the status says so too).
  std::size_t differing() const;
};

// The plan of `request`'s file; the database stays open for the rows.
struct OpenedMigration {
  std::unique_ptr<Database> db;
  MigrationPlan plan;
};
Result<OpenedMigration> OpenMigration(const MigrationRequest& request);

// The target's words for `plan`; PostgreSQL and SQLite name their indexes
// across the whole plan.
std::unique_ptr<MigrationTarget> TargetFor(MigrationTargetKind kind, const MigrationPlan& plan);

// The whole migration onto `request.to`; the outcome keeps the target made
// for its plan, for the summary.
MigrationOutcome RunMigration(const MigrationRequest& request);

// The heading of the target's column in the verification table: "Dosya"
// for an SQLite file, "Sunucu" for a server.
const char* CheckedColumnHeading(MigrationTargetKind kind);

// What the command prints after the rows: rows per table, the columns no
// type of the server holds, the foreign keys made and what stayed behind.
std::string SummaryText(const MigrationPlan& plan, const MigrationTarget& target,
                        const std::vector<std::uint64_t>& rows, const std::vector<std::string>& warnings = {});

}  // namespace tezgah::migrate
