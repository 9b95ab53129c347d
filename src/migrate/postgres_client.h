#pragma once
// The functions of PostgreSQL's client library the connection calls, looked
// up in libpq at the first connection (base/shared_library.h). Each is named and
// typed as the library's own header declares it.
#include <libpq-fe.h>

#include "base/status.h"

namespace tezgah::migrate {

inline constexpr const char* kPostgresClientFile = "libpq.so.5";

struct PostgresClient {
  decltype(&::PQconnectdbParams) PQconnectdbParams;
  decltype(&::PQstatus) PQstatus;
  decltype(&::PQerrorMessage) PQerrorMessage;
  decltype(&::PQfinish) PQfinish;
  decltype(&::PQtransactionStatus) PQtransactionStatus;
  decltype(&::PQsendQuery) PQsendQuery;
  decltype(&::PQexec) PQexec;
  decltype(&::PQgetResult) PQgetResult;
  decltype(&::PQresultStatus) PQresultStatus;
  decltype(&::PQresultErrorField) PQresultErrorField;
  decltype(&::PQresultErrorMessage) PQresultErrorMessage;
  decltype(&::PQclear) PQclear;
  decltype(&::PQntuples) PQntuples;
  decltype(&::PQnfields) PQnfields;
  decltype(&::PQgetisnull) PQgetisnull;
  decltype(&::PQgetvalue) PQgetvalue;
  decltype(&::PQgetlength) PQgetlength;
  decltype(&::PQputCopyData) PQputCopyData;
  decltype(&::PQputCopyEnd) PQputCopyEnd;
  decltype(&::PQgetCopyData) PQgetCopyData;
  decltype(&::PQfreemem) PQfreemem;
};

// The functions of the library in `file`, looked up anew.
Result<PostgresClient> LoadPostgresClient(const char* file);
// The program's: libpq, loaded at the first call and kept.
Result<const PostgresClient*> ThePostgresClient();

}  // namespace tezgah::migrate
