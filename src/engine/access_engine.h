#pragma once
// The Access (Jet) database engine as the rest of the program sees it: the
// operations of the classic DAO interface, over our own reader and writer
// of .mdb files. Tables are reached by name through one open database.
// Every operation reports failure through Status (or Result) with its kind
// (a damaged file, a refusal, a table that is not there); nothing throws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "engine/jet/value.h"
#include "engine/table_schema.h"

namespace tezgah {

// DAO type codes as Field::Type reports them. Access 2007 and later add
// Large Number (BigInt), the complex types (attachments; multi-valued
// fields by the type of their values) and the extended date and time, for
// which DAO's date/time stamp with a fraction (TimeStamp) stands.
namespace dao {
inline constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6,
                     Double = 7, Date = 8, Text = 10, LongBinary = 11, Memo = 12, Guid = 15,
                     BigInt = 16, VarBinary = 17, Decimal = 20, TimeStamp = 23, Attachment = 101,
                     ComplexByte = 102, ComplexInteger = 103, ComplexLong = 104, ComplexSingle = 105,
                     ComplexDouble = 106, ComplexGuid = 107, ComplexDecimal = 108, ComplexText = 109;
}  // namespace dao

// CreateDatabase options.
namespace dbopt {
inline constexpr int Encrypt = 2;
inline constexpr int Version30 = 32;  // the Jet 3 (Access 97) format, the only one of engine 3.5
inline constexpr int Version40 = 64;  // the Jet 4 (Access 2000-2003) format
// The ACE formats of .accdb files: Access 2007, 2010 and 2016.
inline constexpr int Version120 = 128, Version140 = 256, Version160 = 512;
inline constexpr int AceVersions = Version120 | Version140 | Version160;
}  // namespace dbopt

inline constexpr std::string_view GeneralLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";
inline constexpr std::string_view EngineClass36 = "DAO.DBEngine.36";  // Jet 4
inline constexpr std::string_view EngineClass35 = "DAO.DBEngine.35";  // Jet 3 (Access 97)

struct Field {
  std::string Name;
  int Type = 0;
  int Size = 0;
  int Precision = 0, Scale = 0;  // Decimal fields only
  std::string Value;  // as text in the program's locale; Null gives ""
  bool IsNull = false;
  std::string SourceTable;
};

// Where a recordset writes its rows as lines of text (Recordset::WriteRest).
class RowLines {
 public:
  virtual ~RowLines() = default;
  // One row's line appended to `out`. It may be called on several threads
  // at once, for different rows and with different `out`s: it keeps no
  // state of its own.
  virtual void AppendRow(std::string& out, const std::vector<Field>& row) const = 0;
  // The lines of a run of rows, runs in the table's order, on the thread
  // that called WriteRest; a failure stops the rows there.
  virtual Status Write(std::string_view lines) = 0;
};

class Recordset {
 public:
  virtual ~Recordset() = default;
  virtual bool IsEOF() const = 0;  // DAO EOF (EOF itself is a C macro)
  virtual void MoveNext() = 0;
  // The current row's fields (names, types and sizes also when EOF).
  virtual const std::vector<Field>& Fields() const = 0;
  // A Date/Time field of the current row as the engine holds it (days since
  // 30.12.1899, the fraction the time of day), without going through its
  // text; none for Null, another type, or where the engine cannot say.
  virtual std::optional<double> DateDays(std::size_t /*field*/) const { return std::nullopt; }
  virtual void Close() = 0;
  // Why the rows ended early (a damaged page), or Ok when EOF is the real end.
  virtual Status ReadStatus() const { return Status::Ok(); }
  // The current row and every one after it through `lines`, as MoveNext
  // would give them, in a few large writes; the recordset is at EOF
  // afterwards. A large table is read on several threads. Rows that end
  // early end here as with MoveNext (ReadStatus says why); the result is
  // the failure of a Write, else Ok.
  virtual Status WriteRest(RowLines& lines);
};

// A table's rows as typed values, for callers that need the values
// themselves rather than their text: one vector a row, in the order of the
// table's FieldDef::Position; a complex field gives its key.
class RowCursor {
 public:
  virtual ~RowCursor() = default;
  // The next row; false at the end, or when the rows ended early (ReadStatus).
  virtual bool Next(std::vector<jet::Value>& values) = 0;
  // Why the rows ended early (a damaged page), or Ok at the real end.
  virtual Status ReadStatus() const = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  // One Jet SQL statement: CREATE TABLE, INSERT INTO, DROP TABLE. A statement
  // that fails leaves the file as it was.
  virtual Status Execute(std::string_view sql) = 0;
  // Every table, system tables (MSys...) included, in catalogue order, each
  // as TableDefs(name) gives it; a damaged catalogue or table definition
  // fails the whole list.
  virtual Result<std::vector<TableDef>> TableDefs() = 0;
  // The same list from the catalogue alone, each table's name and
  // attributes and nothing more: no table's definition is read, so a list
  // of names costs one reading of the catalogue however many tables there
  // are.
  virtual Result<std::vector<TableDef>> TableList() = 0;
  // The table of that name (case as Jet compares names) whole: its fields
  // with their properties, its indexes, its counters. NotFound when there
  // is no such table.
  virtual Result<TableDef> TableDefs(std::string_view table) = 0;
  // The relationships between its tables, Access's own included.
  virtual Result<std::vector<Relation>> Relations() = 0;
  // The tables linked from elsewhere (another Access file, ODBC), whose
  // rows are not in this file.
  virtual Result<std::vector<std::string>> LinkedTableNames() = 0;
  // A table's rows, each field as text in the program's locale. As DAO
  // does, the source may also be the statement "select * from T;" (T plain
  // or in brackets); the program itself names the table.
  virtual Result<std::unique_ptr<Recordset>> OpenRecordset(std::string_view table) = 0;
  // A table's rows as typed values.
  virtual Result<std::unique_ptr<RowCursor>> OpenRows(std::string_view table) = 0;
  // The values of a complex field of a table, read whole; `everything`
  // fills ComplexValues::WholeByKey too (an attachment's bytes unwrapped).
  virtual Result<ComplexValues> ReadComplexValues(std::string_view table, std::string_view field,
                                                  bool everything = false) = 0;
  // Commits the rows inserted since the last commit; a failure means they
  // did not reach the file (which is left as it was before them).
  virtual Status Close() = 0;
  // The statements from here on are one change: CREATE and DROP TABLE wait
  // with the rows for CommitTrans (or Close); Rollback drops all of them
  // and closes the database, leaving the file as it was. After a statement
  // that fails inside, Rollback is what is left.
  virtual void BeginTrans() = 0;
  virtual Status CommitTrans() = 0;
  virtual void Rollback() = 0;
};

class AccessEngine {
 public:
  // className "DAO.DBEngine.36" (Jet 4) or "DAO.DBEngine.35" (Jet 3).
  explicit AccessEngine(std::string_view className = EngineClass36);

  // Fails when the file exists. options: dbopt::Version40 (engine 3.6) or
  // dbopt::Version30 (either engine), dbopt::Encrypt; or one of the ACE
  // versions (engine 3.6, not encoded); the locale text picks the sort order
  // and code page. Engine 3.5 makes Access 97 files, and records code page
  // 1254 where 1252 is asked: the system's text is Turkish, and 1252 has no
  // byte for Ş ş Ğ ğ İ ı.
  Status CreateDatabase(const std::filesystem::path& path, std::string_view locale, int options);

  // Relative paths resolve against the current folder of the process. A
  // database opened readOnly refuses every change; one opened for changes
  // falls back to reading when the file cannot be written, and says why
  // with a refused change.
  Result<std::unique_ptr<Database>> OpenDatabase(const std::filesystem::path& path, bool readOnly = false);

  const std::string& ClassName() const { return className_; }

 private:
  std::string className_;
};

// Whether a new file of the format `options` names may bear the name
// `path`: an .accdb name (any case) is an ACE file's, and Access opens an
// ACE file under no other. CreateDatabase refuses a Jet file under an
// .accdb name; a caller that creates under a working name checks the
// final one with this.
Status RefuseNameOfOtherFormat(const std::filesystem::path& path, int options);
// Whether the path ends in .accdb (any case).
bool HasAccdbName(const std::filesystem::path& path);

// Checks one statement without a file: its syntax, and for a CREATE TABLE
// the definition the engine would refuse (a name, type or size it does not
// take), so that a caller can refuse it before creating anything.
Status CheckStatement(std::string_view sql);

// TableList without the system tables: names starting with MSYS (any case)
// and the tables Access flags as system objects under other names. A
// table's own definition is read when the table is opened.
Result<std::vector<std::string>> UserTableNames(Database& db);

}  // namespace tezgah
