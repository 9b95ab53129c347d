#include "migrate/migration_job.h"

#include <map>

#include "migrate/mysql_loader.h"
#include "migrate/script_writer.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "engine/jet/bytes.h"

namespace tezgah::migrate {
namespace {

// The writer's and the loader's progress (a table's name and its rows) as
// the caller's, remembering whether the caller asked to stop.
struct ProgressRelay {
  const MigrationRequest& request;
  const MigrationPlan& plan;
  std::map<std::string, std::size_t> indexOf;
  bool cancelled = false;

  ProgressRelay(const MigrationRequest& r, const MigrationPlan& p) : request(r), plan(p) {
    for (std::size_t i = 0; i < plan.tables.size(); ++i) indexOf.emplace(plan.tables[i].name, i);
  }
  bool report(MigrationProgress step) {
    if (!request.progress || cancelled) return !cancelled;
    step.tables = plan.tables.size();
    cancelled = !request.progress(step);
    return !cancelled;
  }
  bool rows(const std::string& table, std::uint64_t rows) {
    const auto found = indexOf.find(table);
    const std::size_t i = found == indexOf.end() ? 0 : found->second;
    return report({i, 0, table, rows, i < plan.tables.size() ? plan.tables[i].rowCount : 0, false});
  }
  std::function<bool(const std::string&, std::uint64_t)> forWriter() {
    if (!request.progress) return {};
    return [this](const std::string& table, std::uint64_t n) { return rows(table, n); };
  }
};

Status WriteScript(jet::JetDatabase& db, const MigrationPlan& plan, const MysqlTarget& target,
                   const MigrationRequest& request, ProgressRelay& relay, std::vector<std::uint64_t>& rows) {
  WorkspaceWriter file(request.scriptGuard.empty() ? GuardedFolderForCommandLine(request.script)
                                                   : request.scriptGuard);
  if (Status st = file.AddStreamed(request.script); !st) return st;
  ScriptOptions options;
  options.source = request.file.filename().string();
  options.progress = relay.forWriter();
  const Status written = WriteMigrationScript(
      db, plan, target, [&](std::string_view bytes) { return file.Append(bytes); }, options, &rows);
  // Without Commit the writer removes its temporary file: no part is left.
  if (!written) return written.Within(PathToUtf8(request.script) + " yazılmadı");
  return file.Commit();
}

Status LoadAndVerify(jet::JetDatabase& db, const MigrationPlan& plan, const MysqlTarget& target,
                     const MigrationRequest& request, ProgressRelay& relay, MigrationOutcome& outcome) {
  auto server = MysqlConnection::Open(request.login);
  if (!server) return server.status();
  LoadOptions options;
  options.replace = request.replace;
  options.statements.progress = relay.forWriter();
  // The file's side of the verification is summed from the rows as they
  // are loaded: the file is read once.
  std::vector<SourceSums> sums;
  if (request.verify) {
    for (const TablePlan& t : plan.tables) sums.emplace_back(t, target);
    options.statements.eachRow = [&](const TablePlan& t, const std::vector<jet::Value>& values) {
      sums[static_cast<std::size_t>(&t - plan.tables.data())].add(values);
    };
  }
  if (Status st = LoadMigration(db, plan, target, **server, options, &outcome.rows); !st) return st;
  outcome.moved = true;
  if (!request.verify) return Status::Ok();
  auto checks = VerifyMigration(
      db, plan, target, **server,
      [&](std::size_t table) {
        return relay.report({table, 0, plan.tables[table].name, 0, plan.tables[table].rowCount, true});
      },
      &sums);
  if (!checks) return checks.status().Within("Doğrulama yapılamadı");
  outcome.checks = std::move(*checks);
  outcome.checked = true;
  if (const std::size_t n = outcome.differing())
    return Status::Damaged("Doğrulama: " + std::to_string(n) + " tablo sunucuda Access dosyasındaki gibi değil");
  return Status::Ok();
}

}  // namespace

std::size_t MigrationOutcome::differing() const {
  std::size_t n = 0;
  for (const auto& c : checks) n += c.matches() ? 0 : 1;
  return n;
}

Result<OpenedMigration> OpenMigration(const MigrationRequest& request) {
  OpenedMigration opened;
  try {
    opened.db = jet::JetDatabase::Open(request.file, false);
    opened.plan = ReadMigrationPlan(*opened.db, request.tables);
    if (request.normaliseNames) NormaliseNames(opened.plan);
  } catch (const jet::JetError& e) {
    return e.status().Within(PathToUtf8(request.file) + " okunamadı");
  }
  return opened;
}

MigrationOutcome RunMigration(const MigrationRequest& request, const MysqlTarget& target) {
  MigrationOutcome outcome;
  auto opened = OpenMigration(request);
  if (!opened) {
    outcome.status = opened.status();
    return outcome;
  }
  outcome.plan = std::move(opened->plan);
  ProgressRelay relay(request, outcome.plan);
  outcome.status = request.script.empty()
                       ? LoadAndVerify(*opened->db, outcome.plan, target, request, relay, outcome)
                       : WriteScript(*opened->db, outcome.plan, target, request, relay, outcome.rows);
  if (!request.script.empty()) outcome.moved = outcome.status.ok;
  outcome.cancelled = relay.cancelled;
  return outcome;
}

std::string SummaryText(const MigrationPlan& plan, const MigrationTarget& target,
                        const std::vector<std::uint64_t>& rows) {
  std::string out;
  for (std::size_t i = 0; i < plan.tables.size(); ++i)
    out += plan.tables[i].name + "\t" + std::to_string(i < rows.size() ? rows[i] : 0) + " kayıt\n";
  for (const auto& t : plan.tables)
    for (const auto& c : t.columns)
      if (!target.ColumnDefinition(t, c))
        out += "Taşınmıyor: '" + t.name + "' tablosunun '" + c.name + "' sütunu: " + target.ServerName() +
               " türlerinden hiçbiri değerlerini tutmuyor\n";
  if (!plan.relationships.empty()) out += std::to_string(plan.relationships.size()) + " ilişki yabancı anahtar oldu\n";
  for (const std::string& n : plan.notMoved) out += "Taşınmıyor: " + n + "\n";
  return out;
}

}  // namespace tezgah::migrate
