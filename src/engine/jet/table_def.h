#pragma once
// A table definition (TDEF) as stored on its page chain: columns, the
// physical ("real") and logical indexes, the usage maps of the table and of
// its long-value columns. Parsed from and written back to pages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/jet/file_store.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/names.h"
#include "engine/jet/value.h"

namespace tezgah::jet {

// Column flags of a TDEF column block.
namespace colflag {
inline constexpr std::uint8_t Fixed = 0x01, Updatable = 0x02, AutoLong = 0x04, Hidden = 0x10,
                              AutoGuid = 0x40, Hyperlink = 0x80;
}
// Index flags of a real index block.
namespace idxflag {
inline constexpr std::uint8_t Unique = 0x01, IgnoreNulls = 0x02, Required = 0x08, Modern = 0x80;
}

// Row pointers in a table definition are 4-byte fields: row number in the
// low byte, page in the upper three.
inline RowPointer RowPointerFrom(std::uint32_t v) { return {v >> 8, static_cast<std::uint8_t>(v & 0xFF)}; }
inline std::uint32_t RawRowPointer(RowPointer p) { return (p.page << 8) | p.row; }

struct ColumnDef {
  std::string name;
  ColumnType type = ColumnType::Text;
  std::uint16_t number = 0;      // position in the row's null mask (deleted columns count)
  std::uint16_t varIndex = 0;    // slot in the variable-offset table
  std::uint16_t id = 0;          // given at creation, never renumbered
  std::uint16_t fixedOffset = 0; // byte offset among the fixed columns
  std::uint16_t length = 0;      // bytes (text: 2 per character, whatever the version stores)
  std::uint8_t flags = 0;
  std::uint8_t extFlags = 0;     // 0x01: compressed Unicode text; ACE: 0xC0 calculated
  std::uint8_t precision = 0, scale = 0;  // Numeric
  std::uint16_t sortOrder = 0;   // LCID of the collation (Access writes it in every column but Numeric)
  std::uint8_t sortVersion = 0;
  std::uint32_t complexId = 0;   // ACE complex columns: ComplexID in MSysComplexColumns
  // A calculated column's values are of the type of its expression (the
  // ResultType property), which may differ from the type it declares.
  ColumnType resultType = ColumnType::Text;
  bool fixed() const { return flags & colflag::Fixed; }
  bool autoNumber() const { return flags & colflag::AutoLong; }
  bool longValue() const { return type == ColumnType::Memo || type == ColumnType::OLE; }
  // ACE: the value Access last computed, kept in a 23-byte envelope.
  bool calculated() const { return (extFlags & 0xC0) != 0; }
  // The type of the values read: the result type of a calculated column.
  ColumnType valueType() const { return calculated() ? resultType : type; }
};

struct IndexColumnRef {
  std::uint16_t columnNumber = 0;
  bool ascending = true;
};

// The physical index: key columns, its usage map and its root page.
struct RealIndexDef {
  std::uint32_t rowCount = 0;  // statistics block before the columns
  std::vector<IndexColumnRef> columns;
  std::uint32_t usageMap = 0;  // row pointer
  PageNumber rootPage = 0;
  std::uint8_t flags = 0;
};

// The named index users see; several may share one real index.
// What Access writes in the two cascade bytes of an index that belongs to
// no relationship.
inline constexpr std::uint8_t kNoRelationshipCascade = 0x04;
// LogicalIndexDef::indexType of an index that stands for one side of a relationship.
inline constexpr std::uint8_t kForeignKeyIndex = 2;

struct LogicalIndexDef {
  std::string name;
  std::uint32_t number = 0;
  std::uint32_t realIndex = 0;
  std::uint8_t relTableType = 0;
  std::uint32_t relIndexNumber = 0xFFFFFFFF;
  std::uint32_t relTablePage = 0;
  std::uint8_t cascadeUpdates = 0, cascadeDeletes = 0;
  std::uint8_t indexType = 0;  // 1 primary key, 2 foreign key
  bool primaryKey() const { return indexType == 1; }
};

struct LongValueMaps {
  std::uint16_t columnNumber = 0;
  std::uint32_t ownedMap = 0, freeMap = 0;  // row pointers
};

struct TableDefinition {
  const JetFormat* format = &kJet4;  // the layout it was read from or is written in
  PageNumber page = 0;  // first TDEF page, the table's id
  std::vector<PageNumber> chain;  // every TDEF page, first included
  std::uint32_t rowCount = 0;
  std::uint32_t nextAutoNumber = 0;  // last number given
  std::uint8_t autoNumberFlag = 1;
  std::uint8_t tableType = 0x4E;  // 0x4E user, 0x53 system
  std::uint16_t maxColumns = 0;
  std::uint16_t variableColumns = 0;  // slots, deleted included
  std::uint32_t ownedMap = 0, freeMap = 0;  // row pointers
  std::vector<ColumnDef> columns;  // ordered by number
  std::vector<RealIndexDef> realIndexes;
  std::vector<LogicalIndexDef> indexes;
  std::vector<LongValueMaps> longValueMaps;

  const ColumnDef* column(std::string_view name) const;  // case-insensitive
  std::size_t fixedColumnCount() const;
};

inline constexpr std::uint32_t kTdefTag = kJet4.tdefTag;
inline constexpr std::uint32_t kIndexColumnTag = kJet4.indexColumnTag;

// Reads the TDEF chain at `page`; throws JetError when it is damaged
// (wrong page type, a cycle in the chain, fields past the end).
TableDefinition ReadTableDefinition(FileStore& store, PageNumber page);

// The definition's bytes in def.format as one stream (header first, no
// page splitting); Jet 3 names and text columns use the file's code page.
std::vector<std::uint8_t> EncodeTableDefinition(const TableDefinition& def, std::uint16_t codePage = 1252);

// Writes the definition over its chain, growing or shrinking the chain
// with pages owned by the table.
void WriteTableDefinition(FileStore& store, TableDefinition& def);

// Only the counters of the first page (row count, autonumber): the cheap
// update an INSERT needs.
void WriteTableCounters(FileStore& store, const TableDefinition& def);

}  // namespace tezgah::jet
