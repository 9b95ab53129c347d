#include "migrate/postgres_copy.h"


namespace tezgah::migrate {
namespace {

constexpr std::size_t kFlushBytes = 1 << 20;
constexpr std::uint64_t kProgressRows = 4096;

}  // namespace

CopyLines::CopyLines(Database& db, const TablePlan& table, const PostgresTarget& target,
                     const ScriptOptions& options)
    : db_(db), table_(table), target_(target), options_(options) {
  for (const auto& c : table.columns)
    if (target.ColumnDefinition(table, c)) columns_.push_back(&c);
}

CopyLines::~CopyLines() = default;

Result<bool> CopyLines::next(std::string& out, std::size_t bytes) {
  auto fail = [&](Status st) -> Result<bool> {
    failed_ = true;
    return st;
  };
  if (!cursor_) {
    auto opened = OpenRows(db_, table_);
    if (!opened) return fail(opened.status().Within("'" + table_.name + "' tablosu okunamadı"));
    cursor_ = std::move(*opened);
  }
  while (out.size() < bytes) {
    if (!cursor_->next(values_)) {
      if (Status read = cursor_->status(); !read) return fail(read.Within("'" + table_.name + "' tablosu okunamadı"));
      return false;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i) out += '\t';
      const ColumnPlan& c = *columns_[i];
      if (Status st = target_.AppendCopyValue(out, values_[c.position], c); !st)
        return fail(st.Within("'" + table_.name + "' tablosunun " + std::to_string(rows_ + 1) + ". kaydının '" +
                              c.name + "' sütunu " + target_.ServerName() + "'e yazılamıyor"));
    }
    out += '\n';
    ++rows_;
    if (rows_ % kProgressRows == 0 && options_.progress && !options_.progress(table_.name, rows_))
      return fail(Status::Refused("Taşıma iptal edildi"));
  }
  return true;
}

Status WritePostgresScript(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                           const ScriptSink& sink, const ScriptOptions& options,
                           std::vector<std::uint64_t>* rowsWritten) {
  std::string buffer;
  buffer.reserve(2 * kFlushBytes);
  auto flush = [&](bool always) {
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
      rows = lines.rows();
      if (!next) return next.status();
      more = *next;
      if (Status st = flush(false); !st) return st;
    }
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
