#pragma once
// The comparison the PostgreSQL and SQLite verifiers share: one table's
// rows read from the Access file in a thread of their own and summed
// column by column, in the form the target's side is summed in, while the
// target's side is read; then the columns whose sums differ.
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "migrate/migration_plan.h"
#include "migrate/verification.h"

namespace tezgah::migrate {

// `columns` are those compared, in the order of the sums.
// `addSourceRow(row, sums)` adds one row of the Access file to the sums;
// `readTarget(sums, rows)` reads the target's side into its own, counting
// its rows, and returns its failure naming the table, which comes before
// the file's. Templates, so that the per-row work is inlined in the loops.
template <typename AddSourceRow, typename ReadTarget>
Result<TableCheck> CompareTable(Database& db, const TablePlan& t, const std::vector<const ColumnPlan*>& columns,
                                AddSourceRow addSourceRow, ReadTarget readTarget) {
  TableCheck check;
  check.table = t.name;
  std::vector<ColumnSum> source(columns.size()), got(columns.size());
  Status sourceRead;
  std::thread reader([&] {
    try {
      auto opened = OpenRows(db, t);
      if (!opened) {
        sourceRead = opened.status().Within("'" + t.name + "' tablosu okunamadı");
        return;
      }
      RowSource& cursor = **opened;
      std::vector<jet::Value> values;
      while (cursor.next(values)) {
        ++check.sourceRows;
        addSourceRow(values, source);
      }
      sourceRead = cursor.status().Within("'" + t.name + "' tablosu okunamadı");
    } catch (const std::exception& e) {
      sourceRead = Status::IoFailure("'" + t.name + "' tablosu okunamadı: " + e.what());
    }
  });
  struct Join {  // every way out waits for the reader
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } join{reader};
  const Status read = readTarget(got, check.targetRows);
  reader.join();
  if (!read) return read;
  if (!sourceRead) return sourceRead;
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (!(got[i] == source[i])) check.differingColumns.push_back(columns[i]->name);
  return check;
}

}  // namespace tezgah::migrate
