#pragma once
// One SQLite database file opened through libsqlite3, with its failures as
// Status values that carry SQLite's own words.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tezgah::migrate {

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

 private:
  explicit SqliteFile(sqlite3* db) : db_(db) {}
  sqlite3* db_;
};

}  // namespace tezgah::migrate
