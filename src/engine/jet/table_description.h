#pragma once
// The engine's definitions as the front end gives them: a table with its
// fields, their properties and its indexes, the relationships, a complex
// field's values. Each throws JetError as the reading below it does.
#include <vector>

#include "engine/jet/complex_columns.h"
#include "engine/jet/jet_database.h"
#include "engine/table_schema.h"

namespace tezgah::jet {

// The DAO code of a column type, as Field::Type reports it.
int DaoTypeCode(ColumnType type);
// DAO's Size of a column: Text characters, Binary bytes, 0 for long values.
int DaoSize(const ColumnDef& c);
// A column as a statement would create it, for turning values into text and back.
ColumnSpec SpecOf(const ColumnDef& c);

FieldDef DescribeField(const ColumnDef& c, std::size_t position);
// A table of the catalogue, with what its property block says of its fields.
TableDef DescribeTable(JetDatabase& db, const CatalogEntry& entry);
// MSysRelationships, one Relation per name; none when the file has no such table.
std::vector<Relation> ReadRelations(JetDatabase& db);
tezgah::ComplexValues DescribeComplexValues(ComplexColumnValues values);

}  // namespace tezgah::jet
