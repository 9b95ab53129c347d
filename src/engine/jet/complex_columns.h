#pragma once
// The complex columns of Access 2007 and later (attachments, multi-valued
// fields, the version history of an append-only memo): a row holds only a
// key; the values live in a hidden "flat" table that MSysComplexColumns
// names, one row per value, each carrying the key in the column
// "_<column name>".
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/jet/jet_database.h"

namespace tezgah::jet {

enum class ComplexKind { Attachment, MultiValue, VersionHistory, Other };

struct ComplexColumnValues {
  ComplexKind kind = ComplexKind::Other;
  // What stands for the column in a readable text: the attachments' file
  // names, the multi-valued field's values, the memo's earlier texts.
  ColumnDef shown;
  std::unordered_map<std::int64_t, std::vector<Value>> byKey;  // in stored order
};

// Reads the flat table of `column` of `table` whole. Throws JetError when
// the catalogue does not lead to it.
ComplexColumnValues ReadComplexColumn(JetDatabase& db, const TableDefinition& table, const ColumnDef& column);

}  // namespace tezgah::jet
