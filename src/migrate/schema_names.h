#pragma once
// Index names for servers whose indexes share one namespace with every
// table of the database (PostgreSQL, SQLite), where Access keeps an
// index's name per table ("PrimaryKey", "ID" in many tables).
#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "migrate/migration_plan.h"

namespace tezgah::migrate {

// (table, index) -> the index's name on the server, for every index but
// the primary keys: Access's own name where no table and no other index
// has it, else "<table>_<index>", then with "_2", "_3" until it is free.
// `maxBytes` (0: no limit) cuts a name at a character boundary before its
// number; `ignoreCase` compares names as a server that folds ASCII letters.
// At most `maxBytes` bytes of `name` (all of it when 0), not cutting a
// UTF-8 character.
std::string CutToBytes(const std::string& name, std::size_t maxBytes);

using IndexNames = std::map<std::pair<std::string, std::string>, std::string>;
IndexNames SchemaIndexNames(const MigrationPlan& plan, std::size_t maxBytes, bool ignoreCase);

}  // namespace tezgah::migrate
