#pragma once
// The complex columns of Access 2007 and later (attachments, multi-valued
// fields, the version history of an append-only memo): a row holds only a
// key; the values live in a hidden "flat" table that MSysComplexColumns
// names, one row per value, each carrying the row's key. The flat table
// has the columns of its kind's template table (MSysComplexType_Text,
// MSysComplexType_Attachment, ...) and two more: the value's own counter
// and the key. The key column is named "_<column name>" when the column is
// made, and keeps that name when the column is renamed later.
#include <cstdint>
#include <string>
#include <string_view>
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
  // Everything a value is, for a copy that loses nothing: an attachment's
  // FileName, FileType and FileData (the file's own bytes, as OLE), a
  // multi-valued field's Value, a memo's earlier text and its Modified_
  // date. Always named; the values only when read with ComplexRead::Whole,
  // in the order of `columns`, per key in stored order.
  std::vector<ColumnDef> columns;
  std::unordered_map<std::int64_t, std::vector<std::vector<Value>>> wholeByKey;
};

enum class ComplexRead { Shown, Whole };

// The flat table's key column: of the columns the template does not have,
// the one that is no counter; without the template's columns, the column
// "_<column name>", else the only non-counter Long whose name begins with
// "_". flat.columns.size() when there is none.
std::size_t FlatKeyColumn(const TableDefinition& flat, const std::vector<std::string>& templateColumns,
                          std::string_view columnName);

// An attachment's bytes as Access keeps them in FileData: a flag (0 as
// they are, 1 deflated in a zlib stream), the length of what follows once
// inflated, and then a header (its own length first, then the file's
// extension) before the file's bytes. Throws JetError when they do not
// hold together.
Bytes UnwrapAttachment(const Bytes& stored);

// Reads the flat table of `column` of `table` whole. Throws JetError when
// the catalogue does not lead to it, or a value is damaged.
ComplexColumnValues ReadComplexColumn(JetDatabase& db, const TableDefinition& table, const ColumnDef& column,
                                      ComplexRead read = ComplexRead::Shown);

}  // namespace tezgah::jet
