#pragma once
// The direct load: the migration's statements sent to the server one by
// one over a connection, each table's rows in one transaction (by LOAD
// DATA LOCAL INFILE where the server allows it, else by the INSERTs). Tables of
// the same name are refused before anything is sent, unless `replace`
// says to drop them; a failure or a cancel drops every table the load had
// created, and the message says so.
#include <cstdint>
#include <vector>

#include "migrate/mysql_connection.h"
#include "migrate/mysql_target.h"
#include "migrate/script_writer.h"
#include "migrate/server_load_options.h"

namespace tezgah::migrate {

struct LoadOptions : ServerLoadOptions {
  // The rows by LOAD DATA LOCAL INFILE, made in memory as the server reads
  // them; false, or a server that refuses local files, sends INSERTs.
  bool bulk = true;
};

Status LoadMigration(Database& db, const MigrationPlan& plan, const MysqlTarget& target,
                     MysqlConnection& server, const LoadOptions& options, std::vector<std::uint64_t>* rowsLoaded);

}  // namespace tezgah::migrate
