/*
 * Runs the migration on a live server and removes its own tables if it does not finish. Clashing
 * tables are settled first, then the shared statement writer sends each statement through Execute,
 * while its bulkRows hook streams rows through CopyIn. Tables are noted as they are created, and
 * that list drives the cleanup after a failure.
 */
#include "migrate/postgres_loader.h"

#include <set>

#include "migrate/postgres_copy.h"

namespace tezgah::migrate {
namespace {

constexpr std::size_t kFeedBytes = 256 << 10;

// The tables of the connection's schema (the first of its search path).
Result<std::set<std::string>> ExistingTables(PostgresConnection& server) {
  auto rows = server.Query("SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = current_schema()");
  if (!rows) return rows.status();
  std::set<std::string> names;
  for (const auto& row : *rows)
    if (!row.empty() && row[0]) names.insert(*row[0]);
  return names;
}

// Keys from tables left in place go with them (CASCADE drops the key, not the table).
Status DropTables(PostgresConnection& server, const PostgresTarget& target, const std::vector<std::string>& tables) {
  // With no names the statement would be invalid SQL, so nothing is sent.
  if (tables.empty()) return Status::Ok();
  std::string drop = "DROP TABLE IF EXISTS ";
  for (std::size_t i = 0; i < tables.size(); ++i) drop += (i ? ", " : "") + target.QuoteName(tables[i]);
  return server.Execute(drop + " CASCADE");
}

}  // namespace

Status LoadPostgres(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                    PostgresConnection& server, const ServerLoadOptions& options,
                    std::vector<std::uint64_t>* rowsLoaded) {
  auto existing = ExistingTables(server);
  if (!existing) return existing.status();
  auto clashes = TablesToReplace(plan, *existing, options.replace, options.askedInWindow);
  if (!clashes) return clashes.status();
  if (Status st = DropTables(server, target, *clashes); !st) return st.Within("Var olan tablolar kaldırılamadı");
  std::vector<std::string> created;
  ScriptOptions statements = options.statements;
  statements.bulkRows = [&](const TablePlan& table, std::uint64_t& rows) {
    CopyLines lines(db, table, target, options.statements);
    const Status copied = server.CopyIn(target.CopyStatement(table),
                                        [&](std::string& buffer) { return lines.next(buffer, kFeedBytes); });
    rows = lines.rows();
    // A failure while making the lines is ours and passes unchanged; only a refusal by the server
    // gets the table's name put before it.
    if (copied || lines.failed()) return copied;
    return Status::Refused("'" + table.name + "' tablosunun kayıtlarını sunucu kabul etmedi: " + copied.message);
  };
  const Status loaded = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        if (Status st = server.Execute(statement); !st) return Status::Refused(RefusalText(info, st.message));
        // Noted only after the server accepted the statement, so the cleanup list holds no table
        // whose creation was refused.
        if (info.kind == StatementInfo::Kind::CreateTable && statement.starts_with("CREATE TABLE"))
          created.push_back(info.table->name);
        return Status::Ok();
      },
      statements, rowsLoaded);
  if (loaded) return loaded;
  // Must come before the drop, because a failed transaction refuses every other statement. It may
  // already undo the creation of a listed table, which DROP TABLE IF EXISTS tolerates.
  server.Rollback();
  if (Status dropped = DropTables(server, target, created); !dropped)
    return loaded.Within("Yükleme yarıda kaldı ve oluşturulan tablolar kaldırılamadı (" + dropped.message + ")");
  // Keeps the kind of the original failure, and mentions removed tables only if some had been
  // created.
  return Status::Fail(loaded.kind, loaded.message + (created.empty() ? "" : "; oluşturulan tablolar kaldırıldı"));
}

}  // namespace tezgah::migrate
