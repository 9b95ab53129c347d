#pragma once
// After a load, every table read back from the server and held against the
// Access file: the row count, and per column the count of values that are
// not Null and the sum of the CRC-32 of each value's text (the server
// computes it over what it stores; we compute it over what the file holds,
// in the same text). Floating-point columns come back value by value, as
// the server's shortest texts of them, and are compared bit for bit.
#include <cstdint>
#include <string>
#include <vector>

#include "migrate/mysql_connection.h"
#include "migrate/mysql_target.h"

namespace tezgah::migrate {

struct TableCheck {
  std::string table;
  std::uint64_t sourceRows = 0, targetRows = 0;
  std::vector<std::string> differingColumns;
  bool matches() const { return sourceRows == targetRows && differingColumns.empty(); }
};

Result<std::vector<TableCheck>> VerifyMigration(Database& db, const MigrationPlan& plan,
                                                const MysqlTarget& target, MysqlConnection& server);

// The table the command prints: table, source rows, target rows, result.
std::string CheckTableText(const std::vector<TableCheck>& checks);

}  // namespace tezgah::migrate
