/*
 * Fills a table of function pointers from MariaDB's client library at run time, either anew for a
 * given file or once for the whole program.
 */
#include "migrate/mysql_client.h"

#include "base/shared_library.h"

namespace tezgah::migrate {

Result<MysqlClient> LoadMysqlClient(const char* file) {
  auto library = SharedLibrary::Open("MariaDB istemci kitaplığı", file);
  if (!library) return library.status();
  MysqlClient c;
  library->Find("mysql_init", c.mysql_init);
  library->Find("mysql_options", c.mysql_options);
  library->Find("mysql_real_connect", c.mysql_real_connect);
  library->Find("mysql_errno", c.mysql_errno);
  library->Find("mysql_error", c.mysql_error);
  library->Find("mysql_close", c.mysql_close);
  library->Find("mysql_real_query", c.mysql_real_query);
  library->Find("mysql_store_result", c.mysql_store_result);
  library->Find("mysql_use_result", c.mysql_use_result);
  library->Find("mysql_free_result", c.mysql_free_result);
  library->Find("mysql_field_count", c.mysql_field_count);
  library->Find("mysql_fetch_row", c.mysql_fetch_row);
  library->Find("mysql_fetch_lengths", c.mysql_fetch_lengths);
  library->Find("mysql_set_local_infile_handler", c.mysql_set_local_infile_handler);
  library->Find("mysql_set_local_infile_default", c.mysql_set_local_infile_default);
  // The lookups above are not checked one by one; this single check after the last of them decides
  // whether the table may be handed out.
  if (Status st = library->Checked(); !st) return st;
  return c;
}

// Callers share one table through the pointer and do not own it; MysqlConnection::Open keeps using
// it for its connection.
Result<const MysqlClient*> TheMysqlClient() { return LoadedOnce(LoadMysqlClient, kMysqlClientFile); }

}  // namespace tezgah::migrate
