/*
 * Builds the psql script in one buffer that statements and COPY rows both append to, and hands it
 * to the sink in pieces. The shared statement writer sets the order; this code supplies the
 * bulkRows hook, which writes a table's rows as COPY data within the script. A sink or row failure
 * stops the writing and is returned.
 */
#include "migrate/postgres_copy.h"


namespace tezgah::migrate {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

}  // namespace

Status WritePostgresScript(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                           const ScriptSink& sink, const ScriptOptions& options,
                           std::vector<std::uint64_t>* rowsWritten) {
  std::string buffer;
  buffer.reserve(2 * kFlushBytes);
  auto flush = [&](bool always) {
    // An unforced flush waits for the limit: 1,048,575 bytes stay, 1,048,576 go out.
    if (buffer.empty() || (!always && buffer.size() < kFlushBytes)) return Status::Ok();
    Status st = sink(buffer);
    buffer.clear();
    return st;
  };
  // psql goes on after an error unless told not to.
  buffer += "\\set ON_ERROR_STOP on\n";
  if (!options.source.empty()) buffer += "-- Tezgah: " + options.source + " (" + target.ServerName() + ")\n";
  ScriptOptions withCopy = options;
  withCopy.bulkRows = [&](const TablePlan& table, std::uint64_t& rows) {
    buffer += target.CopyStatement(table) + ";\n";
    CopyLines lines(db, table, target, options);
    for (bool more = true; more;) {
      auto next = lines.next(buffer, kFlushBytes);
      // Set before the failure check, so the count is current even when the piece failed.
      rows = lines.rows();
      if (!next) return next.status();
      more = *next;
      if (Status st = flush(false); !st) return st;
    }
    // This line tells psql that the inline data is over and statements follow.
    buffer += "\\.\n";
    return Status::Ok();
  };
  StatementInfo::Kind last = StatementInfo::Kind::Session;
  const Status written = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        // A blank line before each table and before the keys.
        if ((info.kind == StatementInfo::Kind::CreateTable && statement.starts_with("CREATE TABLE")) ||
            (info.kind == StatementInfo::Kind::ForeignKey && last != info.kind))
          buffer += '\n';
        last = info.kind;
        buffer += statement;
        return flush(false);
      },
      withCopy, rowsWritten);
  if (!written) return written;
  return flush(true);
}

}  // namespace tezgah::migrate
