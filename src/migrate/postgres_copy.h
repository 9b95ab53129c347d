#pragma once
// A table's rows as the lines of PostgreSQL's COPY ... FROM STDIN, made a
// piece at a time, for the script (psql reads them from the file) and for
// the direct load (libpq sends them) alike.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "migrate/postgres_target.h"
#include "migrate/script_writer.h"

namespace tezgah::migrate {

class CopyLines {
 public:
  CopyLines(Database& db, const TablePlan& table, const PostgresTarget& target, const ScriptOptions& options);
  ~CopyLines();
  // Appends rows to `out` until it holds about `bytes`; false once every
  // row is there. Fails naming the table, row and column of a value the
  // server cannot hold, or for a cancel (ErrorKind::Refused).
  Result<bool> next(std::string& out, std::size_t bytes);
  std::uint64_t rows() const { return rows_; }
  // Whether the last failure was ours (a value, the file, a cancel).
  bool failed() const { return failed_; }

 private:
  Database& db_;
  const TablePlan& table_;
  const PostgresTarget& target_;
  const ScriptOptions& options_;
  std::vector<const ColumnPlan*> columns_;
  std::unique_ptr<RowSource> cursor_;
  std::vector<jet::Value> values_;
  std::uint64_t rows_ = 0;
  bool failed_ = false;
};

// The whole migration as a psql script: it stops at the first error,
// creates each table, fills it by COPY from the script itself and adds its
// keys in one transaction per table, then the foreign keys. Handed on in
// pieces of about a megabyte.
Status WritePostgresScript(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                           const ScriptSink& sink, const ScriptOptions& options = {},
                           std::vector<std::uint64_t>* rowsWritten = nullptr);

}  // namespace tezgah::migrate
