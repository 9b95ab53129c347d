#pragma once
// A table's rows as the lines of PostgreSQL's COPY ... FROM STDIN, made a
// piece at a time, for the script (psql reads them from the file) and for
// the direct load (libpq sends them) alike.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "migrate/postgres_target.h"
#include "migrate/script_writer.h"
#include "migrate/tabbed_lines.h"

namespace tezgah::migrate {

// A table's rows as the lines of COPY ... FROM STDIN.
using CopyLines = TabbedLines<PostgresTarget, &PostgresTarget::AppendCopyValue>;

// The whole migration as a psql script: it stops at the first error,
// creates each table, fills it by COPY from the script itself and adds its
// keys in one transaction per table, then the foreign keys. Handed on in
// pieces of about a megabyte.
Status WritePostgresScript(Database& db, const MigrationPlan& plan, const PostgresTarget& target,
                           const ScriptSink& sink, const ScriptOptions& options = {},
                           std::vector<std::uint64_t>* rowsWritten = nullptr);

}  // namespace tezgah::migrate
