#pragma once
// After a load onto PostgreSQL, every table read back from the server (by
// COPY ... TO STDOUT) and held against the Access file: the row count, and
// per column the count of values that are not Null and the sum of the
// CRC-32 of each value's text as the server writes it. Floating-point
// values are compared by their bits.
#include <vector>

#include "migrate/postgres_connection.h"
#include "migrate/postgres_target.h"
#include "migrate/verification.h"

namespace tezgah::migrate {

Result<std::vector<TableCheck>> VerifyPostgres(Database& db, const MigrationPlan& plan,
                                               const PostgresTarget& target, PostgresConnection& server);

}  // namespace tezgah::migrate
