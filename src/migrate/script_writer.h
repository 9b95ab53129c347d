#pragma once
// A migration as a sequence of SQL statements: the session's settings, each
// table created and filled (multi-row INSERTs of a bounded size, one
// transaction per table), then the foreign keys, once every row is in. The
// same statements make the script file and the direct load; they go out
// one at a time, so memory does not grow with the rows.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "migrate/migration_plan.h"
#include "migrate/migration_target.h"

namespace tezgah::migrate {

struct ScriptOptions {
  // An INSERT ends after the row that takes it past this many bytes (the
  // server's max_allowed_packet is 16 MiB by default on MariaDB).
  std::size_t statementBytes = 1 << 20;
  // Called every few thousand rows and after each table; false cancels.
  std::function<bool(const std::string& table, std::uint64_t rows)> progress;
  // The first line's comment: what the script was made from.
  std::string source;
  // Every table dropped first when it is there (children before the
  // tables they refer to), so that the script makes them anew.
  bool replace = false;
  // The most bytes the server takes in one statement (its
  // max_allowed_packet; 0: no limit known). A row that is longer alone
  // goes to `oversizedRow` (its table, its 1-based number, its bytes),
  // whose failure stops the writing; without it the row is written.
  std::size_t packetBytes = 0;
  std::function<Status(const TablePlan& table, std::uint64_t row, std::size_t bytes)> oversizedRow;
  // Hears every row as it is read from the file (the plan's positions),
  // before it is sent: the verification's file side is made from the
  // same read.
  std::function<void(const TablePlan& table, const std::vector<jet::Value>& values)> eachRow;
  // A faster path for a table's rows (the direct load's bulk load), used
  // instead of INSERT statements while it is there; when it fails with
  // ErrorKind::NotSupported before any row, INSERTs serve from then on.
  std::function<Status(const TablePlan& table, std::uint64_t& rows)> bulkRows;
};

// What a statement does, for the messages of a server that refuses it.
struct StatementInfo {
  enum class Kind { Session, DropTable, CreateTable, Rows, ForeignKey } kind = Kind::Session;
  const TablePlan* table = nullptr;  // DropTable, CreateTable, Rows
  std::uint64_t firstRow = 0;        // Rows: the table's row (1-based) the INSERT begins with
};

// Receives each statement with its ";" and line break.
using StatementSink = std::function<Status(std::string_view statement, const StatementInfo& info)>;
using ScriptSink = std::function<Status(std::string_view)>;

// Rows written per table (the plan's order) in `rowsWritten`, when given.
// A cancel fails with ErrorKind::Refused.
Status WriteMigrationStatements(Database& db, const MigrationPlan& plan, const MigrationTarget& target,
                                const StatementSink& sink, const ScriptOptions& options = {},
                                std::vector<std::uint64_t>* rowsWritten = nullptr);

// The same as one script text, handed on in pieces of about a megabyte.
Status WriteMigrationScript(Database& db, const MigrationPlan& plan, const MigrationTarget& target,
                            const ScriptSink& sink, const ScriptOptions& options = {},
                            std::vector<std::uint64_t>* rowsWritten = nullptr);

// The plan as the dry run prints it: per table its rows, columns and their
// types on the target, its indexes; then the foreign keys and what is not
// moved. Lines end with "\n".
std::string PlanText(const MigrationPlan& plan, const MigrationTarget& target);

}  // namespace tezgah::migrate
