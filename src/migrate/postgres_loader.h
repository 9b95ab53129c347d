#pragma once
// The direct load onto PostgreSQL: the migration's statements sent one by
// one, each table's rows by COPY ... FROM STDIN in the transaction that
// then adds its keys. Tables of the same name are refused before anything
// is sent unless `replace` says to drop them; a failure or a cancel drops
// every table the load had created, and the message says so.
#include <cstdint>
#include <vector>

#include "migrate/postgres_connection.h"
#include "migrate/postgres_target.h"
#include "migrate/script_writer.h"
#include "migrate/server_load_options.h"

namespace tezgah::migrate {

Status LoadPostgres(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                    PostgresConnection& server, const ServerLoadOptions& options,
                    std::vector<std::uint64_t>* rowsLoaded);

}  // namespace tezgah::migrate
