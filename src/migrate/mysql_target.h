#pragma once
// MariaDB 10.x and MySQL 8 as a migration's target: InnoDB tables in
// utf8mb4 (binary collation, so that every value Access holds apart stays
// apart under a unique key), names in back quotes exactly as Access spells
// them, string literals with the server's backslash escapes under a
// session sql_mode the script sets itself.
#include "migrate/migration_target.h"

namespace tezgah::migrate {

class MysqlTarget : public MigrationTarget {
 public:
  std::string ServerName() const override { return "MariaDB/MySQL"; }
  std::string QuoteName(std::string_view name) const override;
  std::optional<std::string> ColumnDefinition(const TablePlan& table, const ColumnPlan& column) const override;
  std::string ScriptHead() const override;
  std::string ScriptTail() const override;
  std::string CreateTable(const TablePlan& table) const override;
  std::string InsertHead(const TablePlan& table) const override;
  Status AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const override;
  std::string BeginRows() const override { return "START TRANSACTION;\n"; }
  std::string EndRows() const override { return "COMMIT;\n"; }
  std::string AddForeignKey(const RelationshipPlan& relationship, const TablePlan& referenced) const override;

  // The direct load's bulk path: LOAD DATA LOCAL INFILE of tab-separated
  // lines in which every byte is the value's own (the file read as binary,
  // so each column takes the bytes as they are), \N for Null, and a
  // backslash before the bytes that would end a field or a line.
  std::string LoadDataStatement(const TablePlan& table) const;
  Status AppendDataFileValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const;
};

}  // namespace tezgah::migrate
