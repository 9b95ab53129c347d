/*
 * Moves the planned tables from the Access database into SQLite, either directly into a file or as
 * script text. For a file, WriteMigrationStatements drives the work: its statements run through
 * SqliteFile::Execute, while a table's rows go through the bulkRows hook to InsertRows, which
 * binds them to one prepared INSERT. Foreign keys are checked once the statements are through, and
 * the result of closing the file is the result of the whole write.
 */
#include "migrate/sqlite_writer.h"

#include <future>

#include "migrate/sqlite_client.h"
#include "migrate/sqlite_file.h"

namespace tezgah::migrate {
namespace {

// The size of a batch and so the step of progress: 5000 rows are reported at 4096 and again at
// 5000.
constexpr std::uint64_t kProgressRows = 4096;

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the bytes behind `v` must stay
// unchanged until the row is stepped. `at` counts from 1.
Status Bind(const SqliteClient& lib, sqlite3_stmt* statement, int at, const SqliteValue& v) {
  int rc = SQLITE_OK;
  switch (v.kind) {
    case SqliteValue::Class::Null: rc = lib.sqlite3_bind_null(statement, at); break;
    case SqliteValue::Class::Integer: rc = lib.sqlite3_bind_int64(statement, at, v.integer); break;
    case SqliteValue::Class::Real: rc = lib.sqlite3_bind_double(statement, at, v.real); break;
    case SqliteValue::Class::Text:
      // A null pointer would bind Null: an empty text points somewhere.
      rc = lib.sqlite3_bind_text64(statement, at, v.bytes.data() ? v.bytes.data() : "", v.bytes.size(),
                                   SQLITE_STATIC, SQLITE_UTF8);
      break;
    case SqliteValue::Class::Blob:
      // A null pointer would bind Null here too, so an empty blob is bound as a blob of zero
      // length.
      rc = v.bytes.empty() ? lib.sqlite3_bind_zeroblob(statement, at, 0)
                           : lib.sqlite3_bind_blob64(statement, at, v.bytes.data(), v.bytes.size(), SQLITE_STATIC);
      break;
  }
  return rc == SQLITE_OK ? Status::Ok() : Status::Refused(lib.sqlite3_errstr(rc));
}

// The table must exist by now, or the INSERT cannot be prepared. `rows` counts the rows SQLite has
// taken, so messages name the row in hand as rows + 1.
Status InsertRows(Database& db, const TablePlan& table, const SqliteTarget& target, SqliteFile& file,
                  const ScriptOptions& options, std::uint64_t& rows) {
  const SqliteClient& lib = file.lib();
  auto insert = file.Prepare(target.InsertStatement(table));
  if (!insert) return insert.status().Within("'" + table.name + "' tablosuna yazılamıyor");
  sqlite3_stmt* statement = insert->get();
  const auto columns = SqliteTarget::StoredColumns(table);
  // One buffer a column: the bytes bound for one column must outlive the conversion of the columns
  // after it.
  std::vector<std::string> scratch(columns.size());
  SqliteValue stored;
  {
    // The Access file is read a batch ahead, in a thread of its own, while SQLite writes.
    auto opened = OpenRows(db, table);
    if (!opened) return opened.status().Within("'" + table.name + "' tablosu okunamadı");
    RowSource* cursor = opened->get();
    using Batch = std::vector<std::vector<jet::Value>>;
    // A batch comes out short, or empty, both at the end of the table and on a failed read; only
    // the cursor's status, asked after the loop, tells the two apart.
    auto read = [&](Batch& batch) {
      batch.resize(kProgressRows);
      std::size_t n = 0;
      while (n < batch.size() && cursor->next(batch[n])) ++n;
      batch.resize(n);
    };
    // Declared before the future below: on an early return the future is destroyed first and waits
    // for its thread, which writes into `ahead` and uses the cursor.
    Batch current, ahead;
    read(current);
    while (!current.empty()) {
      // Until get() returns, the cursor and `ahead` belong to that thread; the loop works on
      // `current` alone.
      auto next = std::async(std::launch::async, [&] { read(ahead); });
      for (const auto& values : current) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
          // A row holds its values by position, the INSERT only the stored columns: with columns
          // at positions 0 and 2, value 2 goes to parameter 2.
          const ColumnPlan& c = *columns[i];
          Status st = SqliteTarget::Stored(values[c.position], c, scratch[i], stored);
          if (st) st = Bind(lib, statement, static_cast<int>(i + 1), stored);
          if (!st)
            return st.Within("'" + table.name + "' tablosunun " + std::to_string(rows + 1) + ". kaydının '" + c.name +
                             "' sütunu SQLite'a yazılamıyor");
        }
        if (lib.sqlite3_step(statement) != SQLITE_DONE)
          return Status::Refused("'" + table.name + "' tablosunun " + std::to_string(rows + 1) +
                                 ". kaydını SQLite kabul etmedi: " + file.LastError());
        // A reset keeps the old bindings, which does no harm as each parameter is bound anew for
        // the next row.
        lib.sqlite3_reset(statement);
        ++rows;
      }
      if (options.progress && !options.progress(table.name, rows)) return Status::Refused("Taşıma iptal edildi");
      // Must come before the swap; it also rethrows an exception of the reading thread.
      next.get();
      std::swap(current, ahead);
    }
    if (Status read = cursor->status(); !read) return read.Within("'" + table.name + "' tablosu okunamadı");
  }
  return Status::Ok();
}

// Every row's foreign keys find their rows (and every key its unique parent columns).
Status CheckForeignKeys(SqliteFile& file) {
  const SqliteClient& lib = file.lib();
  auto check = file.Prepare("PRAGMA foreign_key_check");
  if (!check) return check.status().Within("İlişkiler denetlenemedi");
  // One step is enough: a row is a violation, and the first one is reported. Its columns are the
  // table, the rowid, the parent table and the key's number.
  const int rc = lib.sqlite3_step(check->get());
  if (rc == SQLITE_DONE) return Status::Ok();
  if (rc != SQLITE_ROW) return Status::Refused("İlişkiler denetlenemedi: " + file.LastError());
  // The rowid is Null for a table WITHOUT ROWID, hence the check of the pointer.
  auto text = [&](int column) {
    const auto* t = reinterpret_cast<const char*>(lib.sqlite3_column_text(check->get(), column));
    return std::string(t ? t : "");
  };
  return Status::Refused("'" + text(0) + "' tablosunda '" + text(2) + "' tablosunda karşılığı olmayan kayıtlar var (" +
                         text(1) + ". satır)");
}

}  // namespace

Status WriteSqliteFile(Database& db, const MigrationPlan& plan, const SqliteTarget& target,
                       const std::filesystem::path& path, const ScriptOptions& options,
                       std::vector<std::uint64_t>* rowsWritten) {
  auto opened = SqliteFile::Open(path, true);
  if (!opened) return opened.status();
  SqliteFile& file = **opened;
  // No journal and no waiting for the disk: a file that fails is thrown away whole.
  if (Status st = file.Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -16384"); !st)
    return st.Within("SQLite dosyası hazırlanamadı");
  // A copy, so that the caller's options keep their own bulkRows; the hook still reports progress
  // through the caller's.
  ScriptOptions withInserts = options;
  withInserts.bulkRows = [&](const TablePlan& table, std::uint64_t& rows) {
    return InsertRows(db, table, target, file, options, rows);
  };
  const Status written = WriteMigrationStatements(
      db, plan, target,
      [&](std::string_view statement, const StatementInfo& info) {
        if (statement.empty()) return Status::Ok();
        if (Status st = file.Execute(statement); !st) return Status::Refused(RefusalText(info, st.message));
        return Status::Ok();
      },
      withInserts, rowsWritten);
  if (!written) return written;
  if (Status st = CheckForeignKeys(file); !st) return st;
  return file.Close();
}

Status WriteSqliteScript(Database& db, const MigrationPlan& plan, const SqliteTarget& target,
                         const ScriptSink& sink, const ScriptOptions& options,
                         std::vector<std::uint64_t>* rowsWritten) {
  // Sent first, because it affects only what the shell reads after it.
  if (Status st = sink(".bail on\n"); !st) return st;
  return WriteMigrationScript(db, plan, target, sink, options, rowsWritten);
}

}  // namespace tezgah::migrate
