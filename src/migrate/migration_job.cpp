/*
 * Runs a migration as one sequence: open the Access file, read its plan, make the target for it,
 * then follow one route: script, SQLite file, server load or verification alone. Each route
 * returns a Status and fills the shared MigrationOutcome as it goes, so what was achieved before a
 * failure can still be reported. A ProgressRelay carries progress to the caller and remembers a
 * cancel, which RunMigration uses at the end to tell a cancel from a failure.
 */
#include "migrate/migration_job.h"

#include <map>

#include "migrate/mysql_loader.h"
#include "migrate/postgres_copy.h"
#include "migrate/postgres_loader.h"
#include "migrate/postgres_verifier.h"
#include "migrate/script_writer.h"
#include "migrate/sqlite_verifier.h"
#include "migrate/sqlite_writer.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah::migrate {
namespace {

// The writer's and the loader's progress (a table's name and its rows) as
// the caller's, remembering whether the caller asked to stop.
struct ProgressRelay {
  // Both are references, and forWriter's function holds `this`: the request, the plan and the
  // relay must outlive every writer or loader that reports through them.
  const MigrationRequest& request;
  const MigrationPlan& plan;
  std::map<std::string, std::size_t> indexOf;
  bool cancelled = false;

  ProgressRelay(const MigrationRequest& r, const MigrationPlan& p) : request(r), plan(p) {
    // The writers report a table by name while the caller wants its position, so the plan's order
    // is indexed once here.
    for (std::size_t i = 0; i < plan.tables.size(); ++i) indexOf.emplace(plan.tables[i].name, i);
  }
  bool report(MigrationProgress step) {
    // Without a callback nothing can cancel, so the answer is true. Once the caller has said stop,
    // it isn't called again and every later report answers false.
    if (!request.progress || cancelled) return !cancelled;
    step.tables = plan.tables.size();
    cancelled = !request.progress(step);
    return !cancelled;
  }
  bool rows(const std::string& table, std::uint64_t rows) {
    const auto found = indexOf.find(table);
    // A name that isn't in the plan is reported as table 0. The range check below also covers a
    // plan without tables, where the expected count becomes 0.
    const std::size_t i = found == indexOf.end() ? 0 : found->second;
    return report({i, 0, table, rows, i < plan.tables.size() ? plan.tables[i].rowCount : 0, false});
  }
  std::function<bool(const std::string&, std::uint64_t)> forWriter() {
    // An empty function tells the writer that nobody is listening.
    if (!request.progress) return {};
    return [this](const std::string& table, std::uint64_t n) { return rows(table, n); };
  }
};

// A row alone longer than a server takes in one statement, in words that
// name it.
std::string OversizedRow(const TablePlan& table, std::uint64_t row, std::size_t bytes, std::size_t limit) {
  return "'" + table.name + "' tablosunun " + std::to_string(row) + ". kaydı tek başına " + std::to_string(bytes) +
         " bayt; sunucunun bir komutta aldığı en çok bayt (max_allowed_packet) " + std::to_string(limit) +
         ": sunucuda ve istemcide max_allowed_packet en az bu kayıt kadar olmalı";
}

Status WriteScript(Database& db, const MigrationPlan& plan, const MigrationTarget& target,
                   const MigrationRequest& request, ProgressRelay& relay, MigrationOutcome& outcome) {
  std::vector<std::uint64_t>& rows = outcome.rows;
  // A caller that knows its folder passes the guard; the command line leaves it empty and gets one
  // derived from the script's path.
  WorkspaceWriter file(request.scriptGuard.empty() ? GuardedFolderForCommandLine(request.script)
                                                   : request.scriptGuard);
  if (Status st = file.AddStreamed(request.script); !st) return st;
  ScriptOptions options;
  options.source = request.file.filename().string();
  options.progress = relay.forWriter();
  options.replace = request.replace;
  // The script is written whole; a row the usual server refuses is said.
  options.packetBytes = kUsualPacketBytes;
  // Answering Ok lets the writer go on, so an oversized row costs a warning and not the script.
  // LoadAndVerify answers the same event with a refusal, because there the server itself sets the
  // limit.
  options.oversizedRow = [&](const TablePlan& table, std::uint64_t row, std::size_t bytes) {
    outcome.warnings.push_back(OversizedRow(table, row, bytes, kUsualPacketBytes));
    return Status::Ok();
  };
  // Statements go to the temporary file as they are produced, so the script is not gathered in
  // memory here.
  const ScriptSink sink = [&](std::string_view bytes) { return file.Append(bytes); };
  Status written;
  // The target's concrete type picks the writer; what is neither PostgreSQL nor SQLite takes the
  // general one, which serves MySQL.
  if (const auto* postgres = dynamic_cast<const PostgresTarget*>(&target))
    written = WritePostgresScript(db, plan, *postgres, sink, options, &rows);
  else if (const auto* sqlite = dynamic_cast<const SqliteTarget*>(&target))
    written = WriteSqliteScript(db, plan, *sqlite, sink, options, &rows);
  else
    written = WriteMigrationScript(db, plan, target, sink, options, &rows);
  // Without Commit the writer removes its temporary file: no part is left.
  if (!written) return written.Within(PathToUtf8(request.script) + " yazılmadı");
  // Nothing appears under the script's name before this call, so its status decides whether the
  // script counts as written.
  return file.Commit();
}

// Keeps two failures apart: when reading back failed, `checked` stays false and there is no table
// to show; when tables differ, the checks are kept for the report and the status is Damaged.
Status TakeChecks(Result<std::vector<TableCheck>> checks, MigrationOutcome& outcome, bool sqliteFile = false) {
  if (!checks) return checks.status().Within("Doğrulama yapılamadı");
  // Stored before counting, because differing() reads the outcome's own list.
  outcome.checks = std::move(*checks);
  outcome.checked = true;
  const std::size_t n = outcome.differing();
  if (n == 0) return Status::Ok();
  if (sqliteFile)
    return Status::Damaged("Doğrulama: " + std::to_string(n) + " tablo SQLite dosyasında Access dosyasındaki gibi değil");
  return Status::Damaged("Doğrulama: " + std::to_string(n) + " tablo sunucuda Access dosyasındaki gibi değil");
}

// The verification's one step for a target whose reading back is not told
// table by table: said once, as at the first table.
bool VerifyingStarts(const MigrationPlan& plan, ProgressRelay& relay) {
  // A plan without tables has no first table to name, and tables[0] would read past the end.
  // Verification then starts unannounced.
  if (plan.tables.empty()) return true;
  return relay.report({0, 0, plan.tables[0].name, 0, plan.tables[0].rowCount, true});
}

// What the user asked of a direct load, and where its progress goes.
void TellLoad(ServerLoadOptions& options, const MigrationRequest& request, ProgressRelay& relay) {
  options.replace = request.replace;
  options.askedInWindow = request.askedInWindow;
  options.statements.progress = relay.forWriter();
}

Status LoadPostgresAndVerify(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                             const MigrationRequest& request, ProgressRelay& relay, MigrationOutcome& outcome) {
  auto server = PostgresConnection::Open(request.login);
  if (!server) return server.status();
  ServerLoadOptions options;
  TellLoad(options, request, relay);
  // The row counts are written straight into the outcome.
  if (Status st = LoadPostgres(db, plan, target, **server, options, &outcome.rows); !st) return st;
  // Set before verifying, so that a failed or cancelled verification still reports the rows that
  // were loaded.
  outcome.moved = true;
  if (!request.verify) return Status::Ok();
  // The load is finished by now; stopping here skips the comparison and doesn't undo the load.
  if (!VerifyingStarts(plan, relay)) return Status::Refused("Doğrulama iptal edildi");
  return TakeChecks(VerifyPostgres(db, plan, target, **server), outcome);
}

// The new file is written beside its place and verified there; it takes
// the place (an existing file only with `replace`) once both are done. A
// failure or a cancel leaves nothing of it.
Status WriteSqliteAndVerify(Database& db, const MigrationPlan& plan, const SqliteTarget& target,
                            const MigrationRequest& request, ProgressRelay& relay, MigrationOutcome& outcome) {
  const std::filesystem::path& out = request.sqliteFile;
  const std::string name = PathToUtf8(out);
  std::error_code ec;
  // symlink_status looks at the link itself, so a link pointing nowhere counts as an existing
  // file. A path that can't be examined doesn't come back as not_found either, so it is refused as
  // well, without an exception.
  if (!request.replace && std::filesystem::symlink_status(out, ec).type() != std::filesystem::file_type::not_found)
    return Status::Refused(
        name + (request.askedInWindow
                    ? " zaten var; hiçbir şey değiştirilmedi (\"Aynı adlı dosyanın yerine koy\" seçilirse yerine konur)"
                    : " zaten var; hiçbir şey değiştirilmedi (--replace ile yerine konur)"));
  WorkspaceWriter writer(request.scriptGuard.empty() ? GuardedFolderForCommandLine(out) : request.scriptGuard);
  // `built` is the temporary path; both the writing and the verification use it, and `out` is
  // untouched until Commit.
  auto built = writer.AddBuilt(out);
  if (!built) return built.status();
  ScriptOptions options;
  options.progress = relay.forWriter();
  if (Status st = WriteSqliteFile(db, plan, target, *built, options, &outcome.rows); !st)
    return st.Within(name + " yazılmadı");
  outcome.moved = true;  // every row is in the new file, which is not yet in place
  if (request.verify) {
    // A cancel here returns before Commit, so the whole move is given up. That is why the message
    // speaks of the move, where the server routes speak of the verification.
    if (!VerifyingStarts(plan, relay)) return Status::Refused("Taşıma iptal edildi");
    // Tables that differ also return before Commit: a file that fails its verification doesn't
    // replace an existing one.
    if (Status st = TakeChecks(VerifySqlite(db, plan, target, *built), outcome, /*sqliteFile=*/true); !st) return st;
  }
  if (Status st = writer.Commit(); !st) return st;
  // Recorded only after Commit, so the outcome doesn't name a file that isn't in place.
  outcome.done.Wrote(out);
  return Status::Ok();
}

Status LoadAndVerify(Database& db, const MigrationPlan& plan, const MysqlTarget& target,
                     const MigrationRequest& request, ProgressRelay& relay, MigrationOutcome& outcome) {
  auto server = MysqlConnection::Open(request.login);
  if (!server) return server.status();
  LoadOptions options;
  TellLoad(options, request, relay);
  // A row the server would refuse as too long stops the load, named.
  if (auto limit = (*server)->Query("SELECT @@max_allowed_packet"); limit && !limit->empty() && limit->front()[0]) {
    // The server answers in text: "16777216" becomes 16777216 bytes. If the query fails or gives
    // no value, this block is skipped and the load keeps the default options.
    const std::size_t bytes = std::strtoull(limit->front()[0]->c_str(), nullptr, 10);
    options.statements.packetBytes = bytes;
    // `bytes` is captured by value because the function is called during the load, after this
    // block's variables are gone.
    options.statements.oversizedRow = [bytes](const TablePlan& table, std::uint64_t row, std::size_t size) {
      return Status::Refused(OversizedRow(table, row, size, bytes));
    };
  }
  // The file's side of the verification is summed from the rows as they
  // are loaded: the file is read once.
  std::vector<SourceSums> sums;
  if (request.verify) {
    // One entry per table in the plan's order, all made before the load starts; the index computed
    // below depends on that.
    for (const TablePlan& t : plan.tables) sums.emplace_back(t, target);
    options.statements.eachRow = [&](const TablePlan& t, const std::vector<jet::Value>& values) {
      // The table's position comes from its address: for the plan's third table the difference is
      // 2, so sums[2] is used. This holds only while the loader passes references to the elements
      // of plan.tables themselves, not copies.
      sums[static_cast<std::size_t>(&t - plan.tables.data())].add(values);
    };
  }
  if (Status st = LoadMigration(db, plan, target, **server, options, &outcome.rows); !st) return st;
  outcome.moved = true;
  if (!request.verify) return Status::Ok();
  // Unlike the PostgreSQL and SQLite routes, this one reports each table as its checking begins,
  // so the caller can cancel between tables.
  auto checks = VerifyMigration(
      db, plan, target, **server,
      [&](std::size_t table) {
        return relay.report({table, 0, plan.tables[table].name, 0, plan.tables[table].rowCount, true});
      },
      &sums);
  return TakeChecks(std::move(checks), outcome);
}

// Nothing moved: the database loaded before (from a script) read back,
// from the server or from the SQLite file, and held against the file.
Status VerifyOnly(Database& db, const MigrationPlan& plan, const MigrationTarget& target,
                  const MigrationRequest& request, ProgressRelay& relay, MigrationOutcome& outcome) {
  // Each branch reads the target and writes nothing to it. `moved` stays false, so the command
  // prints the checks without a row summary.
  if (const auto* sqlite = dynamic_cast<const SqliteTarget*>(&target)) {
    if (!VerifyingStarts(plan, relay)) return Status::Refused("Doğrulama iptal edildi");
    return TakeChecks(VerifySqlite(db, plan, *sqlite, request.sqliteFile), outcome, /*sqliteFile=*/true);
  }
  if (const auto* postgres = dynamic_cast<const PostgresTarget*>(&target)) {
    auto server = PostgresConnection::Open(request.login);
    if (!server) return server.status();
    if (!VerifyingStarts(plan, relay)) return Status::Refused("Doğrulama iptal edildi");
    return TakeChecks(VerifyPostgres(db, plan, *postgres, **server), outcome);
  }
  auto server = MysqlConnection::Open(request.login);
  if (!server) return server.status();
  // The cast holds because TargetFor makes only three kinds and the other two have returned above.
  // No sums are passed, since no load has gone through the rows in this run.
  auto checks = VerifyMigration(db, plan, static_cast<const MysqlTarget&>(target), **server, [&](std::size_t table) {
    return relay.report({table, 0, plan.tables[table].name, 0, plan.tables[table].rowCount, true});
  });
  return TakeChecks(std::move(checks), outcome);
}

}  // namespace

// Also 0 when no verification ran, as the list is then empty; `checked` tells the two apart.
std::size_t MigrationOutcome::differing() const {
  std::size_t n = 0;
  for (const auto& c : checks) n += c.matches() ? 0 : 1;
  return n;
}

Result<OpenedMigration> OpenMigration(const MigrationRequest& request) {
  const std::string file = PathToUtf8(request.file);
  // Opened read-only: a migration never changes its source.
  auto db = AccessEngine().OpenDatabase(request.file, /*readOnly=*/true);
  if (!db) return db.status().Within(file + " okunamadı");
  auto plan = ReadMigrationPlan(**db, request.tables);
  if (!plan) return plan.status().Within(file + " okunamadı");
  // Normalising comes before fitting, so that PostgreSQL's length limit is applied to the names
  // that will really be written.
  if (request.normaliseNames) NormaliseNames(*plan);
  if (request.to == MigrationTargetKind::Postgresql) FitNames(*plan, PostgresTarget::kNameBytes, "PostgreSQL");
  // The database moves out together with its plan, because the routes read the rows through it
  // later.
  return OpenedMigration{std::move(*db), std::move(*plan)};
}

std::unique_ptr<MigrationTarget> TargetFor(MigrationTargetKind kind, const MigrationPlan& plan) {
  switch (kind) {
    case MigrationTargetKind::Postgresql: return std::make_unique<PostgresTarget>(plan);
    case MigrationTargetKind::Sqlite: return std::make_unique<SqliteTarget>(plan);
    // MySQL leaves the switch for the return below, which gives the function an end on every path.
    case MigrationTargetKind::Mysql: break;
  }
  return std::make_unique<MysqlTarget>();
}

MigrationOutcome RunMigration(const MigrationRequest& request) {
  MigrationOutcome outcome;
  auto opened = OpenMigration(request);
  if (!opened) {
    outcome.done.Record(opened.status());
    return outcome;
  }
  // The plan moves to its final place before the target and the relay are made from it; the relay
  // keeps a reference, which a later move would leave pointing at an emptied plan.
  outcome.plan = std::move(opened->plan);
  outcome.target = TargetFor(request.to, outcome.plan);
  const MigrationTarget& target = *outcome.target;
  ProgressRelay relay(request, outcome.plan);
  Status status;
  // Null for the other two targets. It is dereferenced only in the branch reached when there is no
  // script and both of those have been ruled out.
  const auto* mysql = dynamic_cast<const MysqlTarget*>(&target);
  // Tested first, so a verify-only request moves nothing even if it also names a script. Among the
  // others, a script wins over a direct load or an SQLite file.
  if (request.verifyOnly) {
    status = VerifyOnly(*opened->db, outcome.plan, target, request, relay, outcome);
  } else if (request.script.empty() && request.to == MigrationTargetKind::Sqlite) {
    status = WriteSqliteAndVerify(*opened->db, outcome.plan, static_cast<const SqliteTarget&>(target), request,
                                  relay, outcome);
  } else if (request.script.empty() && request.to == MigrationTargetKind::Postgresql) {
    status = LoadPostgresAndVerify(*opened->db, outcome.plan, static_cast<const PostgresTarget&>(target), request,
                                   relay, outcome);
  } else if (request.script.empty()) {
    status = LoadAndVerify(*opened->db, outcome.plan, *mysql, request, relay, outcome);
  } else {
    status = WriteScript(*opened->db, outcome.plan, target, request, relay, outcome);
    // WriteScript doesn't set `moved` itself, unlike the other routes, which set it between
    // loading and verifying.
    outcome.moved = status.ok;
    if (status.ok) outcome.done.Wrote(request.script);
  }
  // A stop counts as a cancel only if the work also ended early. When the caller answers false at
  // the last step and the route still completes, the outcome is recorded as a success.
  if (relay.cancelled && !status.ok)
    outcome.done.Cancel(status.message);
  else
    outcome.done.Record(status);
  return outcome;
}

const char* CheckedColumnHeading(MigrationTargetKind kind) {
  return kind == MigrationTargetKind::Sqlite ? "Dosya" : "Sunucu";
}

std::string SummaryText(const MigrationPlan& plan, const MigrationTarget& target,
                        const std::vector<std::uint64_t>& rows, const std::vector<std::string>& warnings) {
  std::string out;
  // A run that stopped early may have counted fewer tables than the plan has: with three tables
  // and counts 10 and 5, the third line says 0.
  for (std::size_t i = 0; i < plan.tables.size(); ++i)
    out += plan.tables[i].name + "\t" + std::to_string(i < rows.size() ? rows[i] : 0) + " kayıt\n";
  // A column for which the target has no definition stays behind, and the summary is where the
  // user learns of it.
  for (const auto& t : plan.tables)
    for (const auto& c : t.columns)
      if (!target.ColumnDefinition(t, c))
        out += "Taşınmıyor: '" + t.name + "' tablosunun '" + c.name + "' sütunu: " + target.ServerName() +
               " türlerinden hiçbiri değerlerini tutmuyor\n";
  if (!plan.relationships.empty()) out += std::to_string(plan.relationships.size()) + " ilişki yabancı anahtar oldu\n";
  for (const std::string& n : plan.notMoved) out += "Taşınmıyor: " + n + "\n";
  for (const std::string& n : plan.renamed) out += "Ad: " + n + "\n";
  for (const std::string& w : warnings) out += "Uyarı: " + w + "\n";
  return out;
}

}  // namespace tezgah::migrate
