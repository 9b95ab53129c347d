#pragma once
// After a load, every table read back from the server and held against the
// Access file: the row count, and per column the count of values that are
// not Null and the sum of the CRC-32 of each value's text (the server
// computes it over what it stores; we compute it over what the file holds,
// in the same text). Floating-point columns come back value by value, as
// the server's shortest texts of them, and are compared bit for bit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/jet/value.h"

#include "migrate/mysql_connection.h"
#include "migrate/mysql_target.h"

namespace tezgah::migrate {

struct TableCheck {
  std::string table;
  std::uint64_t sourceRows = 0, targetRows = 0;
  std::vector<std::string> differingColumns;
  bool matches() const { return sourceRows == targetRows && differingColumns.empty(); }
};

// The file's side of one table's check, fed row by row: by the load as it
// reads the rows (so the file is read once), or by a read of its own.
class SourceSums {
 public:
  SourceSums(const TablePlan& table, const MysqlTarget& target);
  void add(const std::vector<jet::Value>& values);

  struct Column {
    const ColumnPlan* plan = nullptr;
    int scale = 0;  // a DECIMAL's, as the server writes it
    std::uint64_t count = 0, crcSum = 0;
  };
  std::uint64_t rows = 0;
  std::vector<Column> columns;  // those the server has a type for

 private:
  std::string text_;
};

// `progress` hears of each table (its index in the plan) before it is read;
// false stops the verification, which then fails. `sums`, when given, hold
// the file's side of every table of the plan (in its order), made while
// the rows were loaded; else the file is read again.
Result<std::vector<TableCheck>> VerifyMigration(Database& db, const MigrationPlan& plan,
                                                const MysqlTarget& target, MysqlConnection& server,
                                                const std::function<bool(std::size_t table)>& progress = {},
                                                const std::vector<SourceSums>* sums = nullptr);

// The table the command prints: table, source rows, target rows, result.
std::string CheckTableText(const std::vector<TableCheck>& checks);

}  // namespace tezgah::migrate
