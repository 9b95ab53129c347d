#pragma once
// An open Jet 4 database: the catalogue (MSysObjects), reading tables row by
// row, and the writes the engine offers (CREATE TABLE, INSERT, DROP TABLE),
// each of them all-or-nothing. Changes stay in the page store until flush()
// (or close) commits them to the file at once.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/jet/file_store.h"
#include "engine/jet/schema.h"
#include "engine/jet/table_def.h"
#include "engine/jet/table_rows.h"
#include "base/status.h"

namespace tezgah::jet {

struct CatalogEntry {
  std::string name;
  std::int32_t id = 0;
  std::int32_t parentId = 0;
  std::int32_t type = 0;
  std::int32_t flags = 0;
  RowPointer row;
  Bytes properties;  // LvProp: the object's property block, when it has one
};

struct NewDatabaseOptions {
  const JetFormat* format = &kJet4;  // kJet3 for an Access 97 file
  bool encoded = false;
  std::uint16_t sortOrder = 0x0409;  // General
  std::uint16_t codePage = 1252;
};

class JetDatabase;

// Reads a table's rows in storage order, one page in memory at a time.
class TableCursor {
 public:
  TableCursor(JetDatabase& db, TableDefinition def, std::vector<PageNumber> pages);
  // The next row's values (def().columns order); false at the end.
  bool next(std::vector<Value>& values);
  const TableDefinition& def() const { return def_; }
  RowPointer position() const { return current_; }
  // The rows this cursor has not given yet, for a reader that goes on
  // without it; the cursor is at its end afterwards.
  RowsLeft rest();
  // Pages not yet read to their end.
  std::size_t pagesLeft() const { return pages_.size() - pageIndex_; }
  FileStore& store();

 private:
  JetDatabase& db_;
  TableDefinition def_;
  std::vector<PageNumber> pages_;
  void releasePage();

  std::size_t pageIndex_ = 0;
  PageRef page_;
  bool pageLoaded_ = false;  // page_ was not in memory before this cursor read it
  std::size_t row_ = 0;
  RowPointer current_;
};

class JetDatabase {
 public:
  // Throws JetError with a clear message.
  static std::unique_ptr<JetDatabase> Open(const std::filesystem::path& path, bool writable);
  // A new empty database holding what a fresh one holds; fails when the file exists.
  static void Create(const std::filesystem::path& path, const NewDatabaseOptions& options);
  ~JetDatabase();

  FileStore& store() { return *store_; }

  // Tables (local, with a definition) in catalogue order, system ones included.
  std::vector<CatalogEntry> tables();
  // Names of the tables linked from elsewhere (another Access file, or
  // ODBC), which have no rows here.
  std::vector<std::string> linkedTables();
  bool hasTable(std::string_view name);
  TableDefinition table(std::string_view name);
  // The same without a copy; valid until the next write.
  const TableDefinition& definition(std::string_view name);
  // A table's definition as the table list reads it: also its index
  // records must lead to indexes it has. Throws the list's Damage.
  const TableDefinition& listedDefinition(const CatalogEntry& entry);
  std::unique_ptr<TableCursor> scan(std::string_view name);

  // Takes the writer's lock before a change (see FileStore::lockForChange);
  // true when the file had been committed by another writer since it was
  // opened and everything read before was dropped. Every statement below
  // does it first; a caller that looks things up before it changes them
  // does it itself, before the lookup.
  bool beginChange();

  // Each is one statement: on failure nothing changes.
  void createTable(const TableSpec& spec);
  // values follow the table's columns; Null in a counter column takes the next number.
  void insertRow(std::string_view table, const std::vector<Value>& values);
  void dropTable(std::string_view name);

  void flush();
  void close();

  // What a change touches is read first with the readers' own checks, so
  // that a file or table they would call damaged is refused with their
  // message and left as it was. Each is done once a session (again when
  // another writer's commit was read in).
  // The table list: the catalogue and every table's definition.
  void checkTableList();

 private:
  // One table's rows, every one, as a reading of the table goes through them.
  void checkRows(PageNumber tdef, std::string_view name);
  // The system tables a new or dropped table's entries go into or out of.
  void checkSystemRows();
  // A table in a relationship is not dropped.
  void refuseIfRelated(const CatalogEntry& victim, const std::vector<CatalogEntry>& all);
  bool tableListChecked_ = false;
  std::set<PageNumber> rowsChecked_;

  struct TableState {
    TableDefinition def;
    bool pagesKnown = false;
    PageNumber lastPage = 0;
    std::map<std::uint16_t, PageNumber> lastLval;  // per long-value column
    // Row count and autonumber reach the TDEF page at flush, not per row.
    bool countersDirty = false;
    // Columns whose Required property (NOT NULL) is set.
    bool requiredKnown = false;
    std::vector<bool> required;
  };
  struct CounterUndo {
    PageNumber tdef;
    std::uint32_t rowCount, nextAutoNumber;
    bool wasDirty;
  };
  void touchCounters(TableState& t);
  void writeCounters();
  explicit JetDatabase(std::unique_ptr<FileStore> store);
  const std::vector<CatalogEntry>& catalog();
  TableState& state(PageNumber tdef);
  void SetResultTypes(TableDefinition& def);
  TableState& stateByName(std::string_view name);
  // The definition of a listed table, checked to be a user table's where
  // the catalogue says it is one.
  TableState& stateOf(const CatalogEntry& entry);
  // tables() as read with the catalogue, kept until it is read again.
  const std::vector<CatalogEntry>& tableEntries();
  void insertInto(TableState& t, std::vector<Value> values, RowPointer* where);
  void deleteRow(TableState& t, RowPointer where, const std::vector<Value>& values);
  void createTableAt(const TableSpec& spec, PageNumber tdef, bool system);
  template <typename F>
  void statement(F&& body);
  void forget();

  std::unique_ptr<FileStore> store_;
  bool catalogLoaded_ = false;
  PageNumber lastLookup_ = 0;
  std::string lastLookupName_;
  std::vector<CatalogEntry> catalog_;
  bool tablesKnown_ = false;
  std::vector<CatalogEntry> tables_;
  std::map<PageNumber, TableState> states_;
  std::vector<CounterUndo> counterUndo_;  // this statement's counter changes
  Status lostCounters_;                   // why the session's changes can no longer be committed
  friend class TableCursor;
  friend void AddCatalogEntries(JetDatabase& db, const TableSpec& spec, PageNumber tdef);
  friend void RemoveCatalogEntries(JetDatabase& db, const CatalogEntry& entry);
  friend void BuildSystemTables(JetDatabase& db);
  friend void BuildComplexColumnTables(JetDatabase& db, double now);
};

// What a reading of a table's rows that ended on damage says before the
// reason; the check before a change says the same.
std::string RowsUnreadable(std::string_view table);

// The days-since-1899 value of the current local time.
double NowAsJetDate();

}  // namespace tezgah::jet
