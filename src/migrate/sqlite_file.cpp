#include "migrate/sqlite_file.h"

#include <sqlite3.h>

namespace tezgah::migrate {
namespace {

void Finalize(sqlite3_stmt* statement) { sqlite3_finalize(statement); }

}  // namespace

Result<std::unique_ptr<SqliteFile>> SqliteFile::Open(const std::filesystem::path& file, bool create) {
  sqlite3* db = nullptr;
  const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  // One thread uses a connection: no locking inside SQLite for it.
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return Status::IoFailure(file.string() + " SQLite dosyası açılamadı: " + why);
  }
  sqlite3_extended_result_codes(db, 1);
  return std::unique_ptr<SqliteFile>(new SqliteFile(db));
}

SqliteFile::~SqliteFile() { sqlite3_close_v2(db_); }

std::string SqliteFile::LastError() const { return sqlite3_errmsg(db_); }

Status SqliteFile::Execute(std::string_view sql) {
  const std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return Status::Ok();
  const std::string why = message ? message : LastError();
  sqlite3_free(message);
  return Status::Refused(why);
}

Result<SqliteFile::Statement> SqliteFile::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
    return Status::Refused(LastError());
  return Statement(statement, Finalize);
}

Status SqliteFile::Close() {
  if (!db_) return Status::Ok();
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) return Status::IoFailure(std::string("SQLite dosyası kapatılamadı: ") + sqlite3_errstr(rc));
  db_ = nullptr;
  return Status::Ok();
}

}  // namespace tezgah::migrate
