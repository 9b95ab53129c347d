/*
 * Looks up by name, in the libpq shared library, the functions the connection calls and gathers
 * their addresses in one table that the program loads once; a library that cannot be opened or
 * fails the closing check yields its status instead of a table.
 */
#include "migrate/postgres_client.h"

#include "base/shared_library.h"

namespace tezgah::migrate {

Result<PostgresClient> LoadPostgresClient(const char* file) {
  auto library = SharedLibrary::Open("PostgreSQL istemci kitaplığı", file);
  if (!library) return library.status();
  PostgresClient c;
  library->Find("PQconnectdbParams", c.PQconnectdbParams);
  library->Find("PQstatus", c.PQstatus);
  library->Find("PQerrorMessage", c.PQerrorMessage);
  library->Find("PQfinish", c.PQfinish);
  library->Find("PQtransactionStatus", c.PQtransactionStatus);
  library->Find("PQsendQuery", c.PQsendQuery);
  library->Find("PQexec", c.PQexec);
  library->Find("PQgetResult", c.PQgetResult);
  library->Find("PQresultStatus", c.PQresultStatus);
  library->Find("PQresultErrorField", c.PQresultErrorField);
  library->Find("PQresultErrorMessage", c.PQresultErrorMessage);
  library->Find("PQclear", c.PQclear);
  library->Find("PQntuples", c.PQntuples);
  library->Find("PQnfields", c.PQnfields);
  library->Find("PQgetisnull", c.PQgetisnull);
  library->Find("PQgetvalue", c.PQgetvalue);
  library->Find("PQgetlength", c.PQgetlength);
  library->Find("PQputCopyData", c.PQputCopyData);
  library->Find("PQputCopyEnd", c.PQputCopyEnd);
  library->Find("PQgetCopyData", c.PQgetCopyData);
  library->Find("PQfreemem", c.PQfreemem);
  // No lookup is examined on its own: the pointers start out uninitialized, and the table is
  // returned only when this one check after the last lookup succeeds.
  if (Status st = library->Checked(); !st) return st;
  return c;
}

Result<const PostgresClient*> ThePostgresClient() { return LoadedOnce(LoadPostgresClient, kPostgresClientFile); }

}  // namespace tezgah::migrate
