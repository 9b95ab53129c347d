#pragma once
// What a caller reads about the tables of an open database: each table's
// fields with the properties Access keeps for them, its indexes, the
// relationships between tables and the values of a complex field. Plain
// data in DAO's names; nothing here says how the file stores it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/jet/value.h"

namespace tezgah {

struct FieldDef {
  std::string Name;
  int Type = 0;                  // DAO type code (a complex field's Recordset tells its kind)
  int Size = 0;                  // as Field::Size: Text characters, Binary bytes, 0 for Memo and OLE
  int Precision = 0, Scale = 0;  // Decimal fields
  // The type of the values a row gives for it (a calculated field's result
  // type); Complex for a field whose row holds only a key (see ComplexValues).
  jet::ColumnType ValueType = jet::ColumnType::Text;
  int Length = 0;             // Text: characters; other types: bytes as the definition records them
  std::size_t Position = 0;   // its place in a row's values (the stored order)
  std::int64_t OrdinalPosition = 0;  // Access's ColumnOrder, its place on screen; 0 when it has none
  bool Required = false;      // Access's Required property
  bool AutoIncrement = false;  // a counter (AutoNumber)
  bool Calculated = false;    // Access computes it; rows hold the value last computed
  // Access's own properties as the user typed them; empty when not set.
  std::string DefaultValue, ValidationRule, InputMask;
};

struct IndexDef {
  std::string Name;
  std::vector<std::string> Fields;  // column names, in key order
  std::vector<bool> Ascending;      // aligned with Fields
  bool Primary = false;
  bool Unique = false;
  // The index Access keeps on the many side of a relationship.
  bool Foreign = false;
};

struct TableDef {
  std::string Name;
  std::vector<FieldDef> Fields;  // the stored order, that of a row's values
  std::vector<IndexDef> Indexes;  // the primary key first, when there is one
  std::uint32_t RecordCount = 0;  // as the definition records it
  std::int64_t NextAutoNumber = 0;  // the number a counter would give next
  // DAO's Attributes: dbSystemObject (0x80000002) marks the tables Access
  // keeps for itself, whatever their name.
  std::uint32_t Attributes = 0;
  bool IsSystemObject() const { return (Attributes & kSystemObject) != 0; }
  static constexpr std::uint32_t kSystemObject = 0x80000002u;
  // The field of that name (case as Jet compares names), or null.
  const FieldDef* Field(std::string_view name) const;
};

struct RelationField {
  std::string Name;         // in the relation's Table (the one side)
  std::string ForeignName;  // in its ForeignTable (the many side)
};

struct Relation {
  std::string Name;
  std::string Table;         // the one side, whose key is referred to
  std::string ForeignTable;  // the many side, whose rows refer to it
  std::vector<RelationField> Fields;  // in key order
  std::int64_t Attributes = 0;
  static constexpr std::int64_t kDontEnforce = 0x2, kUpdateCascade = 0x100, kDeleteCascade = 0x1000,
                                kCascadeNull = 0x2000;
};

// A complex field (Access 2007 and later) keeps its values apart from the
// rows, which hold a key into them.
enum class ComplexKind { Attachment, MultiValue, VersionHistory, Other };

struct ComplexValues {
  ComplexKind Kind = ComplexKind::Other;
  // What stands for a value in a readable text: an attachment's file name,
  // a multi-valued field's value, a memo's earlier text.
  FieldDef Shown;
  std::unordered_map<std::int64_t, std::vector<jet::Value>> ByKey;  // in stored order
  // Everything a value is, for a copy that loses nothing: an attachment's
  // FileName, FileType and FileData (the file's own bytes, as OLE), a
  // multi-valued field's Value, a memo's earlier text and its Modified_
  // date. Always named; the values only when read whole, in the order of
  // `Columns`, per key in stored order.
  std::vector<FieldDef> Columns;
  std::unordered_map<std::int64_t, std::vector<std::vector<jet::Value>>> WholeByKey;
};

}  // namespace tezgah
