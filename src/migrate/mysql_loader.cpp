/*
 * Loads a migration plan into a live server, statement by statement. LoadMigration reads the
 * existing table names, drops those that TablesToReplace hands back, then lets
 * WriteMigrationStatements drive the work through two callbacks: one executes a statement and
 * records the tables created, the other streams a table's rows through BulkLoad. Both use the same
 * connection, so session settings and transactions carry across them. If the writing fails, the
 * recorded tables are dropped again.
 */
#include "migrate/mysql_loader.h"

#include <memory>
#include <set>

#include "migrate/tabbed_lines.h"

namespace tezgah::migrate {
namespace {

// The tables of the connection's database, as the server names them.
Result<std::set<std::string>> ExistingTables(MysqlConnection& server) {
  auto rows = server.Query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()");
  if (!rows) return rows.status();
  std::set<std::string> names;
  for (const auto& row : *rows)
    if (!row.empty() && row[0]) names.insert(*row[0]);
  return names;
}

Status DropTables(MysqlConnection& server, const MysqlTarget& target, const std::vector<std::string>& tables) {
  if (tables.empty()) return Status::Ok();
  std::string drop = "DROP TABLE IF EXISTS ";
  // One statement covers the whole list: tables a and b give DROP TABLE IF EXISTS `a`, `b`.
  for (std::size_t i = 0; i < tables.size(); ++i) drop += (i ? ", " : "") + target.QuoteName(tables[i]);
  // Keys between them, or from tables left in place, do not stop the drop.
  if (Status st = server.Execute("SET SESSION foreign_key_checks = 0"); !st) return st;
  Status dropped = server.Execute(drop);
  Status restored = server.Execute("SET SESSION foreign_key_checks = 1");
  // The checks are switched back on even after a failed drop, and the drop's failure is the one
  // reported.
  return dropped ? restored : dropped;
}

// 262144 bytes, the size passed to each request for more lines.
constexpr std::size_t kFeedBytes = 256 << 10;

// One table's rows as the data file of LOAD DATA LOCAL INFILE, made while
// the server reads it.
Status BulkLoad(Database& db, const TablePlan& table, const MysqlTarget& target, MysqlConnection& server,
                const ScriptOptions& options, std::uint64_t& rows) {
  TabbedLines<MysqlTarget, &MysqlTarget::AppendDataFileValue> lines(db, table, target, options);
  Status ours;  // a failure of the file's side: a value, a damaged page, a cancel
  const Status loaded = server.LoadLocal(target.LoadDataStatement(table), [&](std::string& out) -> Result<bool> {
    auto more = lines.next(out, kFeedBytes);
    if (!more) ours = more.status();
    return more;
  });
  rows = lines.rows();
  // Tested first, so that a failure in reading or converting a value is not worded as the server's
  // refusal.
  if (!ours) return ours;
  // NotSupported goes back unwrapped, so the caller can still tell it from rejected rows.
  if (loaded || loaded.Is(ErrorKind::NotSupported)) return loaded;
  return Status::Refused("'" + table.name + "' tablosunun kayıtlarını sunucu kabul etmedi: " + loaded.message);
}

}  // namespace

Status LoadMigration(Database& db, const MigrationPlan& plan, const MysqlTarget& target,
                     MysqlConnection& server, const LoadOptions& options, std::vector<std::uint64_t>* rowsLoaded) {
  auto existing = ExistingTables(server);
  if (!existing) return existing.status();
  auto clashes = TablesToReplace(plan, *existing, options.replace, options.askedInWindow);
  if (!clashes) return clashes.status();
  if (Status st = DropTables(server, target, *clashes); !st) return st.Within("Var olan tablolar kaldırılamadı");
  std::vector<std::string> created;
  // A copy, because bulkRows is set on it; the lambda refers back to this copy, which must outlive
  // the writing below.
  ScriptOptions statements = options.statements;
  if (options.bulk)
    statements.bulkRows = [&](const TablePlan& table, std::uint64_t& rows) {
      return BulkLoad(db, table, target, server, statements, rows);
    };
  const Status loaded = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        if (Status st = server.Execute(statement); !st) return Status::Refused(RefusalText(info, st.message));
        // Reached only after the server accepted the statement, so a table whose CREATE failed is
        // never dropped here.
        if (info.kind == StatementInfo::Kind::CreateTable && statement.starts_with("CREATE"))
          created.push_back(info.table->name);
        return Status::Ok();
      },
      statements, rowsLoaded);
  if (loaded) return loaded;
  (void)server.Execute("ROLLBACK");
  // DROP TABLE implicitly commits an open transaction, hence the ROLLBACK before it.
  if (Status dropped = DropTables(server, target, created); !dropped)
    return loaded.Within("Yükleme yarıda kaldı ve oluşturulan tablolar kaldırılamadı (" + dropped.message + ")");
  // The original kind is kept, so callers can still tell failures apart.
  return Status::Fail(loaded.kind, loaded.message + (created.empty() ? "" : "; oluşturulan tablolar kaldırıldı"));
}

}  // namespace tezgah::migrate
