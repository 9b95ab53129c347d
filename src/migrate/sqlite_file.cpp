/*
 * Wraps one SQLite connection: Open makes it, Execute and Prepare work on it, and Close or the
 * destructor ends it. Every call goes through the table of functions from TheSqliteClient, and a
 * failure is turned into a Status with SQLite's message.
 */
#include "migrate/sqlite_file.h"

#include "migrate/sqlite_client.h"

namespace tezgah::migrate {
namespace {

// Statements exist only once a file was opened, and the library with it.
void Finalize(sqlite3_stmt* statement) { (*TheSqliteClient())->sqlite3_finalize(statement); }

}  // namespace

Result<std::unique_ptr<SqliteFile>> SqliteFile::Open(const std::filesystem::path& file, bool create) {
  auto client = TheSqliteClient();
  if (!client) return client.status();
  const SqliteClient& lib = **client;
  sqlite3* db = nullptr;
  const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  // One thread uses a connection: no locking inside SQLite for it.
  const int rc = lib.sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle, which holds the message, so the words are copied
    // before the handle is closed.
    const std::string why = db ? lib.sqlite3_errmsg(db) : lib.sqlite3_errstr(rc);
    lib.sqlite3_close(db);
    return Status::IoFailure(file.string() + " SQLite dosyası açılamadı: " + why);
  }
  lib.sqlite3_extended_result_codes(db, 1);
  return std::unique_ptr<SqliteFile>(new SqliteFile(lib, db));
}

// After a successful Close the handle is null, which SQLite ignores. With statements still alive,
// close_v2 puts the closing off until they are finalized.
SqliteFile::~SqliteFile() { lib_.sqlite3_close_v2(db_); }

std::string SqliteFile::LastError() const { return lib_.sqlite3_errmsg(db_); }

Status SqliteFile::Execute(std::string_view sql) {
  // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
  const std::string text(sql);
  char* message = nullptr;
  if (lib_.sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return Status::Ok();
  const std::string why = message ? message : LastError();
  lib_.sqlite3_free(message);
  return Status::Refused(why);
}

Result<SqliteFile::Statement> SqliteFile::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (lib_.sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
    return Status::Refused(LastError());
  return Statement(statement, Finalize);
}

Status SqliteFile::Close() {
  if (!db_) return Status::Ok();
  // Unlike close_v2, this refuses while a statement is not finalized; db_ then stays set, and the
  // destructor still closes it.
  const int rc = lib_.sqlite3_close(db_);
  if (rc != SQLITE_OK) return Status::IoFailure(std::string("SQLite dosyası kapatılamadı: ") + lib_.sqlite3_errstr(rc));
  db_ = nullptr;
  return Status::Ok();
}

}  // namespace tezgah::migrate
