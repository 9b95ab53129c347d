#include "migrate/mysql_loader.h"

#include <memory>
#include <set>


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
  for (std::size_t i = 0; i < tables.size(); ++i) drop += (i ? ", " : "") + target.QuoteName(tables[i]);
  // Keys between them, or from tables left in place, do not stop the drop.
  if (Status st = server.Execute("SET SESSION foreign_key_checks = 0"); !st) return st;
  Status dropped = server.Execute(drop);
  Status restored = server.Execute("SET SESSION foreign_key_checks = 1");
  return dropped ? restored : dropped;
}

constexpr std::size_t kFeedBytes = 256 << 10;
constexpr std::uint64_t kProgressRows = 4096;

// One table's rows as the data file of LOAD DATA LOCAL INFILE, made while
// the server reads it.
Status BulkLoad(Database& db, const TablePlan& table, const MysqlTarget& target, MysqlConnection& server,
                const ScriptOptions& options, std::uint64_t& rows) {
  std::vector<const ColumnPlan*> columns;
  for (const auto& c : table.columns)
    if (target.ColumnDefinition(table, c)) columns.push_back(&c);
  std::unique_ptr<RowSource> cursor;
  std::vector<jet::Value> values;
  Status ours;  // a failure of the file's side: a value, a damaged page, a cancel
  auto fail = [&](Status st) -> Result<bool> {
    ours = st;
    return st;
  };
  const Status loaded = server.LoadLocal(target.LoadDataStatement(table), [&](std::string& out) -> Result<bool> {
    if (!cursor) {
      auto opened = OpenRows(db, table);
      if (!opened) return fail(opened.status().Within("'" + table.name + "' tablosu okunamadı"));
      cursor = std::move(*opened);
    }
    while (out.size() < kFeedBytes) {
      if (!cursor->next(values)) {
        if (Status read = cursor->status(); !read) return fail(read.Within("'" + table.name + "' tablosu okunamadı"));
        return false;
      }
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) out += '\t';
        const ColumnPlan& c = *columns[i];
        if (Status st = target.AppendDataFileValue(out, values[c.position], c); !st)
          return fail(st.Within("'" + table.name + "' tablosunun " + std::to_string(rows + 1) + ". kaydının '" +
                                c.name + "' sütunu " + target.ServerName() + "'e yazılamıyor"));
      }
      out += '\n';
      if (options.eachRow) options.eachRow(table, values);
      ++rows;
      if (rows % kProgressRows == 0 && options.progress && !options.progress(table.name, rows))
        return fail(Status::Refused("Taşıma iptal edildi"));
    }
    return true;
  });
  if (!ours) return ours;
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
  ScriptOptions statements = options.statements;
  if (options.bulk)
    statements.bulkRows = [&](const TablePlan& table, std::uint64_t& rows) {
      return BulkLoad(db, table, target, server, statements, rows);
    };
  const Status loaded = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        if (Status st = server.Execute(statement); !st) return Status::Refused(RefusalText(info, st.message));
        if (info.kind == StatementInfo::Kind::CreateTable && statement.starts_with("CREATE"))
          created.push_back(info.table->name);
        return Status::Ok();
      },
      statements, rowsLoaded);
  if (loaded) return loaded;
  (void)server.Execute("ROLLBACK");
  if (Status dropped = DropTables(server, target, created); !dropped)
    return loaded.Within("Yükleme yarıda kaldı ve oluşturulan tablolar kaldırılamadı (" + dropped.message + ")");
  return Status::Fail(loaded.kind, loaded.message + (created.empty() ? "" : "; oluşturulan tablolar kaldırıldı"));
}

}  // namespace tezgah::migrate
