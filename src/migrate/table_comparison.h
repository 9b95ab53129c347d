#pragma once
// The comparison the PostgreSQL and SQLite verifiers share: one table's
// rows read from the Access file in a thread of their own and summed
// column by column, in the form the target's side is summed in, while the
// target's side is read; then the columns whose sums differ.
#include <cstdint>
#include <functional>
#include <vector>

#include "migrate/migration_plan.h"
#include "migrate/verification.h"

namespace tezgah::migrate {

struct TableSides {
  // Adds one row of the Access file to the sums (one per compared column).
  std::function<void(const std::vector<jet::Value>& row, std::vector<ColumnSum>& sums)> addSourceRow;
  // Reads the target's side into its sums, counting its rows; its failure
  // names the table.
  std::function<Status(std::vector<ColumnSum>& sums, std::uint64_t& rows)> readTarget;
};

// `columns` are those compared, in the order of the sums; the target's
// failure comes before the file's.
Result<TableCheck> CompareTable(Database& db, const TablePlan& table, const std::vector<const ColumnPlan*>& columns,
                                const TableSides& sides);

}  // namespace tezgah::migrate
