#pragma once
// One SQLite database file opened through libsqlite3 (loaded when the first
// file is opened), with its failures as
// Status values that carry SQLite's own words.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tezgah::migrate {

struct SqliteClient;

class SqliteFile {
 public:
  // `create`: a new file, read and written; otherwise an existing one, read only.
  static Result<std::unique_ptr<SqliteFile>> Open(const std::filesystem::path& file, bool create);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  // One or more statements without results.
  Status Execute(std::string_view sql);
  // A prepared statement, finalized when it goes.
  using Statement = std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)>;
  Result<Statement> Prepare(std::string_view sql);
  std::string LastError() const;
  // Closes the file, reporting what SQLite could not finish.
  Status Close();

  sqlite3* handle() { return db_; }
  // libsqlite3's functions, for the statements of this file.
  const SqliteClient& lib() const { return lib_; }

 private:
  SqliteFile(const SqliteClient& lib, sqlite3* db) : lib_(lib), db_(db) {}
  const SqliteClient& lib_;
  sqlite3* db_;
};

}  // namespace tezgah::migrate
