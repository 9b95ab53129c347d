#pragma once
// The functions of SQLite's library the migration into a file calls, looked
// up in libsqlite3 when the first file is opened (base/shared_library.h).
// Each is named and typed as the library's own header declares it.
#include <sqlite3.h>

#include "base/status.h"

namespace tezgah::migrate {

inline constexpr const char* kSqliteLibraryFile = "libsqlite3.so.0";

struct SqliteClient {
  decltype(&::sqlite3_open_v2) sqlite3_open_v2;
  decltype(&::sqlite3_extended_result_codes) sqlite3_extended_result_codes;
  decltype(&::sqlite3_errmsg) sqlite3_errmsg;
  decltype(&::sqlite3_errstr) sqlite3_errstr;
  decltype(&::sqlite3_close) sqlite3_close;
  decltype(&::sqlite3_close_v2) sqlite3_close_v2;
  decltype(&::sqlite3_exec) sqlite3_exec;
  decltype(&::sqlite3_free) sqlite3_free;
  decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2;
  decltype(&::sqlite3_finalize) sqlite3_finalize;
  decltype(&::sqlite3_step) sqlite3_step;
  decltype(&::sqlite3_reset) sqlite3_reset;
  decltype(&::sqlite3_bind_null) sqlite3_bind_null;
  decltype(&::sqlite3_bind_int64) sqlite3_bind_int64;
  decltype(&::sqlite3_bind_double) sqlite3_bind_double;
  decltype(&::sqlite3_bind_text64) sqlite3_bind_text64;
  decltype(&::sqlite3_bind_blob64) sqlite3_bind_blob64;
  decltype(&::sqlite3_bind_zeroblob) sqlite3_bind_zeroblob;
  decltype(&::sqlite3_column_type) sqlite3_column_type;
  decltype(&::sqlite3_column_int64) sqlite3_column_int64;
  decltype(&::sqlite3_column_double) sqlite3_column_double;
  decltype(&::sqlite3_column_text) sqlite3_column_text;
  decltype(&::sqlite3_column_blob) sqlite3_column_blob;
  decltype(&::sqlite3_column_bytes) sqlite3_column_bytes;
};

// The functions of the library in `file`, looked up anew.
Result<SqliteClient> LoadSqliteClient(const char* file);
// The program's: libsqlite3, loaded at the first call and kept.
Result<const SqliteClient*> TheSqliteClient();

}  // namespace tezgah::migrate
