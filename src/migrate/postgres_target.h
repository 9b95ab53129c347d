#pragma once
// PostgreSQL as a migration's target: names in double quotes exactly as
// Access spells them, the server's own types for each Access type
// (numeric(19,4) for Currency, timestamp, boolean, bytea, uuid), the rows
// by COPY ... FROM STDIN, and the keys and indexes built once the rows are
// in. Indexes share one namespace with the tables there, so an index whose
// Access name another table's index has too is named after its table.
#include "migrate/migration_target.h"
#include "migrate/schema_names.h"

namespace tezgah::migrate {

class PostgresTarget : public MigrationTarget {
 public:
  explicit PostgresTarget(const MigrationPlan& plan);
  // The server keeps the first 63 bytes of a name (FitNames cuts the plan's).
  static constexpr std::size_t kNameBytes = 63;

  std::string ServerName() const override { return "PostgreSQL"; }
  std::string QuoteName(std::string_view name) const override;
  // Indexes of their own, made by CREATE INDEX.
  std::string IndexWords(const IndexPlan& index) const override { return index.unique ? "UNIQUE INDEX " : "INDEX "; }
  std::optional<std::string> ColumnDefinition(const TablePlan& table, const ColumnPlan& column) const override;
  std::string ScriptHead() const override;
  std::string ScriptTail() const override { return ""; }
  // With the foreign keys of other tables that refer to it.
  std::string DropTable(const TablePlan& table) const override {
    return "DROP TABLE IF EXISTS " + QuoteName(table.name) + " CASCADE;\n";
  }
  // The columns alone: the keys come in AfterRows.
  std::string CreateTable(const TablePlan& table) const override;
  std::string InsertHead(const TablePlan& table) const override;
  Status AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const override;
  std::string BeginRows() const override { return "BEGIN;\n"; }
  std::string EndRows() const override { return "COMMIT;\n"; }
  // The primary key, the indexes, and the counter past the highest value.
  std::string AfterRows(const TablePlan& table) const override;
  std::string AddForeignKey(const RelationshipPlan& relationship, const TablePlan& referenced) const override;

  // "COPY t (a, b) FROM STDIN" (no ";"): the rows follow as lines of
  // tab-separated fields, \N for Null, a backslash before a backslash, a
  // tab and the line breaks.
  std::string CopyStatement(const TablePlan& table) const;
  Status AppendCopyValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const;

  std::string IndexName(const TablePlan& table, const IndexPlan& index) const override;

 private:
  IndexNames indexNames_;
};

}  // namespace tezgah::migrate
