/*
 * Opens a SQLite library at run time and fills a table with the addresses of its functions,
 * through which the rest of the code calls SQLite. One function does this for a given file; the
 * other hands out the program's one table, made from kSqliteLibraryFile by way of LoadedOnce. A
 * failed opening or a failed check comes back as a Status in place of the table.
 */
#include "migrate/sqlite_client.h"

#include "base/shared_library.h"

namespace tezgah::migrate {

Result<SqliteClient> LoadSqliteClient(const char* file) {
  auto library = SharedLibrary::Open("SQLite kitaplığı", file);
  if (!library) return library.status();
  SqliteClient c;
  // The members have no initial value, so a function added to SqliteClient needs its lookup here
  // as well, before Checked() gives its verdict on the library.
  library->Find("sqlite3_open_v2", c.sqlite3_open_v2);
  library->Find("sqlite3_extended_result_codes", c.sqlite3_extended_result_codes);
  library->Find("sqlite3_errmsg", c.sqlite3_errmsg);
  library->Find("sqlite3_errstr", c.sqlite3_errstr);
  library->Find("sqlite3_close", c.sqlite3_close);
  library->Find("sqlite3_close_v2", c.sqlite3_close_v2);
  library->Find("sqlite3_exec", c.sqlite3_exec);
  library->Find("sqlite3_free", c.sqlite3_free);
  library->Find("sqlite3_prepare_v2", c.sqlite3_prepare_v2);
  library->Find("sqlite3_finalize", c.sqlite3_finalize);
  library->Find("sqlite3_step", c.sqlite3_step);
  library->Find("sqlite3_reset", c.sqlite3_reset);
  library->Find("sqlite3_bind_null", c.sqlite3_bind_null);
  library->Find("sqlite3_bind_int64", c.sqlite3_bind_int64);
  library->Find("sqlite3_bind_double", c.sqlite3_bind_double);
  library->Find("sqlite3_bind_text64", c.sqlite3_bind_text64);
  library->Find("sqlite3_bind_blob64", c.sqlite3_bind_blob64);
  library->Find("sqlite3_bind_zeroblob", c.sqlite3_bind_zeroblob);
  library->Find("sqlite3_column_type", c.sqlite3_column_type);
  library->Find("sqlite3_column_int64", c.sqlite3_column_int64);
  library->Find("sqlite3_column_double", c.sqlite3_column_double);
  library->Find("sqlite3_column_text", c.sqlite3_column_text);
  library->Find("sqlite3_column_blob", c.sqlite3_column_blob);
  library->Find("sqlite3_column_bytes", c.sqlite3_column_bytes);
  if (Status st = library->Checked(); !st) return st;
  return c;
}

Result<const SqliteClient*> TheSqliteClient() { return LoadedOnce(LoadSqliteClient, kSqliteLibraryFile); }

}  // namespace tezgah::migrate
