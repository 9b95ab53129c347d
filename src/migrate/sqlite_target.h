#pragma once
// SQLite as a migration's target: one database file, written directly
// (sqlite_writer.h) or by a script for the sqlite3 shell. Column types are
// chosen for the affinity SQLite gives them, so that every value is stored
// as it is: whole numbers as INTEGER, Single and Double as REAL, texts
// (VARCHAR, TEXT, CHAR) as TEXT, bytes as BLOB. Currency and Decimal are
// TEXT holding every digit of their scale ("12.3400"): SQLite has no exact
// decimal type, a REAL keeps about 15 digits, and a Decimal's 28 digits do
// not fit its 64-bit integers. Dates are texts SQLite's date functions
// read ("YYYY-MM-DD HH:MM:SS"; an extended one with its seven decimals).
// An AutoNumber primary key is the INTEGER PRIMARY KEY (the rowid) with
// AUTOINCREMENT, its counter set past Access's. Foreign keys are declared
// in the tables (SQLite adds none later) and enforced where a connection
// sets PRAGMA foreign_keys = ON; indexes are built after the rows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "migrate/migration_target.h"
#include "migrate/schema_names.h"

namespace tezgah::migrate {

// A value as SQLite stores it: its storage class and what it holds.
struct SqliteValue {
  enum class Class { Null, Integer, Real, Text, Blob } kind = Class::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string_view bytes;  // Text and Blob: in the Access value or in the caller's scratch text
};

class SqliteTarget : public MigrationTarget {
 public:
  explicit SqliteTarget(const MigrationPlan& plan);

  std::string ServerName() const override { return "SQLite"; }
  std::string QuoteName(std::string_view name) const override;
  // Indexes of their own, made by CREATE INDEX.
  std::string IndexWords(const IndexPlan& index) const override { return index.unique ? "UNIQUE INDEX " : "INDEX "; }
  std::optional<std::string> ColumnDefinition(const TablePlan& table, const ColumnPlan& column) const override;
  std::string ScriptHead() const override;
  std::string ScriptTail() const override { return ""; }
  // The columns, the primary key and the foreign keys of the table.
  std::string CreateTable(const TablePlan& table) const override;
  std::string InsertHead(const TablePlan& table) const override;
  Status AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const override;
  std::string BeginRows() const override { return "BEGIN;\n"; }
  std::string EndRows() const override { return "COMMIT;\n"; }
  // The indexes (and a unique one a foreign key needs), the counter.
  std::string AfterRows(const TablePlan& table) const override;
  // Nothing: the keys are in CREATE TABLE.
  std::string AddForeignKey(const RelationshipPlan&, const TablePlan&) const override { return ""; }
  std::string IndexName(const TablePlan& table, const IndexPlan& index) const override;

  // What the value is stored as; fails, naming the value, when SQLite
  // cannot keep it (a NaN, which it stores as Null). `scratch` holds the
  // texts made here.
  static Status Stored(const jet::Value& value, const ColumnPlan& column, std::string& scratch, SqliteValue& out);
  // The columns that hold values (every column has a type here).
  static std::vector<const ColumnPlan*> StoredColumns(const TablePlan& table);
  // "INSERT INTO t (a, b) VALUES (?, ?)" for the direct write.
  std::string InsertStatement(const TablePlan& table) const;

 private:
  // The primary key is the rowid: one ascending AutoNumber column.
  static const ColumnPlan* RowidColumn(const TablePlan& table);
  std::vector<RelationshipPlan> relationships_;
  std::vector<TablePlan> tables_;
  IndexNames indexNames_;
};

}  // namespace tezgah::migrate
