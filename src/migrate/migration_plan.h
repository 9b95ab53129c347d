#pragma once
// What moving a whole Access database onto another server means, read from
// the file once: its user tables (never the MSys ones) in an order that
// puts every referenced table before the tables that refer to it, each
// with its columns in the order Access shows them, its keys and indexes,
// and the relationships Access enforces. The target server's own words
// (types, quoting) are not here: see migration_target.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/access_engine.h"

namespace tezgah::migrate {

struct ColumnPlan {
  std::string name;  // on the target (the Access name unless normalised)
  jet::ColumnType type = jet::ColumnType::Text;  // the type of the values (a calculated column's result)
  std::size_t position = 0;  // index into the values a table cursor gives
  int length = 0;            // Text: characters; Binary: bytes
  std::uint8_t precision = 0, scale = 0;  // Decimal
  bool required = false;     // Access's Required property
  bool autoNumber = false;   // a Long counter
  bool calculated = false;   // Access computes it; the last computed value moves
  // Access's DefaultValue when it is a plain literal (see PlainDefault);
  // an expression stays behind, listed in the plan's notMoved.
  std::string defaultValue;
};

struct IndexColumn {
  std::string name;
  bool ascending = true;
};

struct IndexPlan {
  std::string name;
  std::vector<IndexColumn> columns;
  bool primaryKey = false;
  bool unique = false;
};

struct TablePlan {
  std::string name;    // on the target
  std::string source;  // in the Access file, where the rows are read
  std::vector<ColumnPlan> columns;  // display order
  std::vector<IndexPlan> indexes;   // the primary key first, when there is one
  std::uint32_t rowCount = 0;       // as the table definition records it
  std::int64_t nextAutoNumber = 0;  // the number Access would give next (0: no counter)
  // A complex column's values as a table of their own: rows (key, value)
  // from the column `column` of the Access table `table`, whose row holds
  // the key; `whole`: every column of a value (an attachment's file name,
  // type and bytes; a memo's earlier text and its date), else the one
  // value of a multi-valued field.
  struct ComplexValues {
    std::string table, column;
    bool whole = false;
  };
  std::optional<ComplexValues> valuesOf;
};

struct RelationshipPlan {
  std::string name;
  std::string table, referencedTable;             // the many side, the one side
  std::vector<std::string> columns, referencedColumns;  // aligned, in key order
  bool cascadeUpdates = false, cascadeDeletes = false, cascadeNull = false;
};

struct MigrationPlan {
  std::vector<TablePlan> tables;               // referenced tables first
  std::vector<RelationshipPlan> relationships;  // between moved tables, enforced ones
  // What stays behind, one Turkish sentence each (a complex column, a
  // relationship Access does not enforce, one to a table not moved).
  std::vector<std::string> notMoved;
  // Names the target writes otherwise than the file spells them (one cut
  // to the server's length), one Turkish sentence each.
  std::vector<std::string> renamed;
};

// A table's rows in the plan's positions: the Access table's own, or a
// complex column's (key, value...) rows in the order of their keys.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next row; false at the end, or when the rows ended early (status).
  virtual bool next(std::vector<jet::Value>& values) = 0;
  // Why the rows ended early (a damaged page), Ok at the real end.
  virtual Status status() const { return Status::Ok(); }
};
Result<std::unique_ptr<RowSource>> OpenRows(Database& db, const TablePlan& table);

// Reads the plan. `only` names the tables to move (all user tables when
// empty); a name that is no user table of the file is refused (NotFound),
// and a catalogue that cannot be read fails with the engine's reason.
Result<MigrationPlan> ReadMigrationPlan(Database& db, const std::vector<std::string>& only = {});

// The converter's name rule (UCASETABLO: upper case, Turkish letters
// without their marks, "_" for anything but A-Z, 0-9 and "_") for every
// table, column, index and key name of the plan, made unique with "_2",
// "_3" where two names would meet (case folded).
void NormaliseNames(MigrationPlan& plan);

// For a server that keeps only the first `maxBytes` bytes of a name
// (PostgreSQL: 63): every longer table, column and relationship name cut
// there at a character's boundary, made unique with "_2", "_3" where it
// would meet another name of the plan, and said in `renamed`. Index names
// are the target's own (see SchemaIndexNames).
void FitNames(MigrationPlan& plan, std::size_t maxBytes, const std::string& server);

// The plan's tables that the target database already holds, to be dropped
// before the load; refused, naming them, unless the user asked to replace
// them.
Result<std::vector<std::string>> TablesToReplace(const MigrationPlan& plan, const std::set<std::string>& existing,
                                                 bool replace, bool askedInWindow = false);

}  // namespace tezgah::migrate
