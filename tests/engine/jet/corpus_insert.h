#pragma once
// A row of made-up values for any table of the corpus, as an INSERT.
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/jet/jet_database.h"

namespace tezgah::test {

// An INSERT of one row of made-up values into `table` (Null where the
// type takes no literal), or nothing for a table with no such column.
inline std::string InsertFor(const std::filesystem::path& file, const std::string& table) {
  auto db = jet::JetDatabase::Open(file, false);
  std::string columns, values;
  for (const auto& c : db->definition(table).columns) {
    if (c.autoNumber() || c.calculated()) continue;
    std::string value;
    switch (c.type) {
      case jet::ColumnType::Boolean: value = "TRUE"; break;
      case jet::ColumnType::Byte: value = "251"; break;
      case jet::ColumnType::Integer: value = "31991"; break;
      case jet::ColumnType::Long: value = "2000000007"; break;
      case jet::ColumnType::Currency:
      case jet::ColumnType::Single:
      case jet::ColumnType::Double: value = "12345.5"; break;
      case jet::ColumnType::DateTime: value = "40000.25"; break;
      case jet::ColumnType::Text: value = "'" + std::string("zq9").substr(0, std::min(3, c.length / 2)) + "'"; break;
      case jet::ColumnType::Memo: value = "'yazılmış not'"; break;
      default: continue;
    }
    columns += (columns.empty() ? "[" : ", [") + c.name + "]";
    values += (values.empty() ? "" : ", ") + value;
  }
  if (columns.empty()) return {};
  return "INSERT INTO [" + table + "] (" + columns + ") VALUES (" + values + ")";
}

}  // namespace tezgah::test
