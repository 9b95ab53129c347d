#pragma once
// One table row in its stored form: column count, fixed columns at their
// offsets, variable columns, the reversed offset table (Jet 3: one byte an
// offset, extended by a jump table) and the null mask (which also carries
// the Yes/No values).
#include <functional>
#include <vector>

#include "engine/jet/data_page.h"
#include "engine/jet/table_def.h"

namespace tezgah::jet {

// Values of def.columns, in that order. Long values are followed to their
// LVAL pages. Throws JetError on a damaged row.
void DecodeRow(FileStore& store, const TableDefinition& def, const std::uint8_t* row, std::size_t length,
               std::vector<Value>& out);

// Stores a memo/OLE value for column `index` and gives its row field.
using LongValueSink = std::function<std::vector<std::uint8_t>(std::size_t index, const std::vector<std::uint8_t>& data)>;

// The stored row for values of def.columns (already of the column's kind;
// Null allowed). Throws JetError when a value does not fit its column.
// Jet 3 text goes in `codePage`, the file's.
std::vector<std::uint8_t> EncodeRow(const TableDefinition& def, const std::vector<Value>& values, std::uint16_t codePage,
                                    const LongValueSink& longValues);

// The fixed byte size of a fixed column type (0 for variable ones).
std::uint16_t FixedSize(ColumnType type);

}  // namespace tezgah::jet
