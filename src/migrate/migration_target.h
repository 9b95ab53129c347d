#pragma once
// The words of one target server: how it names things, which of its types
// holds each Access type, how a value is written as a literal, and the
// statements that create a table and its foreign keys. The script writer
// and (later) the direct loader speak to a server only through this, so a
// new server is one more implementation (PostgreSQL, SQLite).
#include <optional>
#include <string>
#include <string_view>

#include "migrate/migration_plan.h"
#include "base/status.h"

namespace tezgah::migrate {

class MigrationTarget {
 public:
  virtual ~MigrationTarget() = default;

  // The server's name as the messages say it ("MariaDB/MySQL").
  virtual std::string ServerName() const = 0;
  // A table or column name as the server reads it back exactly.
  virtual std::string QuoteName(std::string_view name) const = 0;
  // The name an index (not the primary key) has on the server: Access's own
  // where indexes are named per table.
  virtual std::string IndexName(const TablePlan&, const IndexPlan& index) const { return index.name; }
  // The words that make an index (not the primary key), as the plan shows
  // them before its name: MariaDB's keys of the table here.
  virtual std::string IndexWords(const IndexPlan& index) const { return index.unique ? "UNIQUE KEY " : "KEY "; }
  // The column's type on the server, with its NOT NULL and counter words;
  // none when the server has no type that keeps its values. The table is
  // there for limits that depend on the other columns (a row's size).
  virtual std::optional<std::string> ColumnDefinition(const TablePlan& table, const ColumnPlan& column) const = 0;

  // The statements that open a script (the session's character set and
  // rules) and the one that ends it; each ends with a line break.
  virtual std::string ScriptHead() const = 0;
  virtual std::string ScriptTail() const = 0;

  // What takes away a table of the same name before it is made again (a
  // script's --replace); the words every server of ours reads alike.
  virtual std::string DropTable(const TablePlan& table) const {
    return "DROP TABLE IF EXISTS " + QuoteName(table.name) + ";\n";
  }
  // CREATE TABLE with the columns, the primary key and the other indexes.
  virtual std::string CreateTable(const TablePlan& table) const = 0;
  // What comes before the rows: "INSERT INTO t (a, b) VALUES".
  virtual std::string InsertHead(const TablePlan& table) const = 0;
  // Appends one value as a literal of the column's type; fails, naming the
  // value, when the server cannot hold it.
  virtual Status AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const = 0;
  // One table's rows are one transaction: these open and close it.
  virtual std::string BeginRows() const = 0;
  virtual std::string EndRows() const = 0;
  // What follows a table's rows inside its transaction: the keys and
  // indexes a server builds faster once the rows are in, the counter set
  // past them. Empty for none.
  virtual std::string AfterRows(const TablePlan&) const { return {}; }
  // The statements that add the relationship after the data (an index on
  // the referenced columns first when the server needs one and `referenced`
  // has none that serves).
  virtual std::string AddForeignKey(const RelationshipPlan& relationship, const TablePlan& referenced) const = 0;
};

}  // namespace tezgah::migrate
