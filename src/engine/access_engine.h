#pragma once
// The Access (Jet) database engine as the windows see it: the operations of
// the classic DAO interface, over our own reader and writer of .mdb files.
// Every operation reports failure through Status (or Result); nothing throws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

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

struct IndexDef {
  std::string Name;
  std::vector<std::string> Fields;  // column names, in key order
  bool Primary = false;
  bool Unique = false;
};

struct TableDef {
  std::string Name;
  std::vector<IndexDef> Indexes;
  // DAO's Attributes: dbSystemObject (0x80000002) marks the tables Access
  // keeps for itself, whatever their name.
  std::uint32_t Attributes = 0;
  bool IsSystemObject() const { return (Attributes & kSystemObject) != 0; }
  static constexpr std::uint32_t kSystemObject = 0x80000002u;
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
};

class Database {
 public:
  virtual ~Database() = default;
  // One Jet SQL statement: CREATE TABLE, INSERT INTO, DROP TABLE. A statement
  // that fails leaves the file as it was.
  virtual Status Execute(std::string_view sql) = 0;
  // Every table, system tables (MSys...) included, in catalogue order; a
  // damaged catalogue or table definition fails the whole list.
  virtual Result<std::vector<TableDef>> TableDefs() = 0;
  // "select * from T;" (the only form the program uses).
  virtual std::unique_ptr<Recordset> OpenRecordset(std::string_view sql, Status* status) = 0;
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

  // Relative paths resolve against the current folder of the process.
  std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& path, Status* status);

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

// TableDefs without the system tables: names starting with MSYS (any case)
// and the tables Access flags as system objects under other names.
Result<std::vector<std::string>> UserTableNames(Database& db);

}  // namespace tezgah
