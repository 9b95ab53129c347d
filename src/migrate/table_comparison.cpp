/*
 * Sums both sides of one table at the same time, the Access rows in a second thread and the
 * target's in the calling one, then lists the columns whose sums differ. Row counts are handed
 * back without being compared.
 */
#include "migrate/table_comparison.h"

#include <thread>

namespace tezgah::migrate {

Result<TableCheck> CompareTable(Database& db, const TablePlan& t, const std::vector<const ColumnPlan*>& columns,
                                const TableSides& sides) {
  TableCheck check;
  check.table = t.name;
  std::vector<ColumnSum> source(columns.size()), got(columns.size());
  Status sourceRead;
  // The thread writes only `source`, `sourceRead` and the source row count, so no lock is needed.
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
        sides.addSourceRow(values, source);
      }
      sourceRead = cursor.status().Within("'" + t.name + "' tablosu okunamadı");
    } catch (const std::exception& e) {
      // An exception leaving a thread's function would end the program.
      sourceRead = Status::IoFailure("'" + t.name + "' tablosu okunamadı: " + e.what());
    }
  });
  struct Join {  // every way out waits for the reader
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } join{reader};
  const Status read = sides.readTarget(got, check.targetRows);
  // Nothing the thread writes may be read before this.
  reader.join();
  if (!read) return read;
  if (!sourceRead) return sourceRead;
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (!(got[i] == source[i])) check.differingColumns.push_back(columns[i]->name);
  return check;
}

}  // namespace tezgah::migrate
