#pragma once
// After a load, every table read back from the server and held against the
// Access file: the row count, and per column the count of values that are
// not Null and the sum of the CRC-32 of each value's text (the server
// computes it over what it stores; we compute it over what the file holds,
// in the same text). Floating-point columns come back value by value, as
// the server's shortest texts of them, and are compared bit for bit.
#include <cstdint>
#include <string>
#include <vector>

#include "migrate/mysql_connection.h"
#include "migrate/mysql_target.h"
#include "migrate/verification.h"

namespace tezgah::migrate {

Result<std::vector<TableCheck>> VerifyMigration(Database& db, const MigrationPlan& plan,
                                                const MysqlTarget& target, MysqlConnection& server);

}  // namespace tezgah::migrate
