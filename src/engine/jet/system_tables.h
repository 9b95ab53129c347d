#pragma once
// What a new database holds and what the catalogue records for a table:
// the system tables MSysObjects, MSysACEs, MSysQueries and
// MSysRelationships (and in an Access 2007 file the complex-column
// tables), the containers (Tables, Databases, Relationships,
// MSysDb), and the access entries a new table inherits.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/jet/jet_database.h"

namespace tezgah::jet {

// Refuses names, sizes and index lists a Jet 4 table cannot have.
void ValidateTableSpec(const TableSpec& spec);
std::uint8_t SystemIndexFlags(const std::string& table, const IndexSpec& index, std::uint8_t flags);

// Pages 0-5 of a new file: the header, the global page map and the four
// system table definition pages (filled in by BuildSystemTables).
void WriteEmptyFile(const std::filesystem::path& path, const NewDatabaseOptions& options);
void BuildSystemTables(JetDatabase& db);
// Access 2007 and later: MSysComplexColumns and the MSysComplexType tables.
void BuildComplexColumnTables(JetDatabase& db, double now);

void AddCatalogEntries(JetDatabase& db, const TableSpec& spec, PageNumber tdef);
void RemoveCatalogEntries(JetDatabase& db, const CatalogEntry& entry);

// The relationships (MSysRelationships) that name the table on either side.
std::vector<std::string> RelationshipsOf(JetDatabase& db, std::string_view table);

}  // namespace tezgah::jet
