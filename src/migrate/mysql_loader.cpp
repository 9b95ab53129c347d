#include "migrate/mysql_loader.h"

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

std::string Refusal(const StatementInfo& info, std::string_view server) {
  const std::string table = info.table ? "'" + info.table->name + "' " : std::string();
  switch (info.kind) {
    case StatementInfo::Kind::CreateTable: return table + "tablosunu sunucu oluşturmadı: " + std::string(server);
    case StatementInfo::Kind::Rows:
      return table + "tablosunun " + std::to_string(info.firstRow) +
             ". kaydından başlayan kayıtları sunucu kabul etmedi: " + std::string(server);
    case StatementInfo::Kind::ForeignKey: return "Bir ilişki yabancı anahtar olarak eklenemedi: " + std::string(server);
    case StatementInfo::Kind::Session: break;
  }
  return "Sunucu oturum ayarlarını kabul etmedi: " + std::string(server);
}

}  // namespace

Status LoadMigration(jet::JetDatabase& db, const MigrationPlan& plan, const MysqlTarget& target,
                     MysqlConnection& server, const LoadOptions& options, std::vector<std::uint64_t>* rowsLoaded) {
  auto existing = ExistingTables(server);
  if (!existing) return existing.status();
  std::vector<std::string> clashes;
  for (const auto& t : plan.tables)
    if (existing->count(t.name)) clashes.push_back(t.name);
  if (!clashes.empty() && !options.replace) {
    std::string names;
    for (const auto& n : clashes) names += (names.empty() ? "'" : ", '") + n + "'";
    return Status::Refused("Veri tabanında aynı adlı tablo var: " + names +
                           "; hiçbir şey değiştirilmedi (--replace ile yerlerine konur)");
  }
  if (Status st = DropTables(server, target, clashes); !st) return st.Within("Var olan tablolar kaldırılamadı");
  std::vector<std::string> created;
  const Status loaded = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        if (Status st = server.Execute(statement); !st) return Status::Refused(Refusal(info, st.message));
        if (info.kind == StatementInfo::Kind::CreateTable && statement.starts_with("CREATE"))
          created.push_back(info.table->name);
        return Status::Ok();
      },
      options.statements, rowsLoaded);
  if (loaded) return loaded;
  (void)server.Execute("ROLLBACK");
  if (Status dropped = DropTables(server, target, created); !dropped)
    return loaded.Within("Yükleme yarıda kaldı ve oluşturulan tablolar kaldırılamadı (" + dropped.message + ")");
  return Status::Fail(loaded.kind, loaded.message + (created.empty() ? "" : "; oluşturulan tablolar kaldırıldı"));
}

}  // namespace tezgah::migrate
