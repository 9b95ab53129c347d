#pragma once
// Where things are in a database file, per version of the format. Jet 3
// (Access 97) and Jet 4 (Access 2000-2003) share their structures and
// differ in page size, in the width of counts and offsets and in a few
// fields Jet 4 added; the engine reads every offset and code from here.
// The ACE versions (Access 2007 and later, .accdb) keep Jet 4's layout and
// add the complex column id of a column block, a signature of their own
// and the newer order of Decimal index keys; their page encoding, where a
// file has one, is Office encryption rather than Jet's RC4.
#include <cstddef>
#include <cstdint>

namespace tezgah::jet {

// An offset the version does not have.
inline constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

struct JetFormat {
  std::uint8_t version;  // byte 0x14 of page 0: 0 Jet 3, 1 Jet 4, 2.. the ACE versions
  std::uint32_t pageSize;
  bool unicode;  // text and names in UTF-16 (Jet 4); single bytes in the file's code page (Jet 3)

  // Page 0, the database definition page. Its block from maskOffset is
  // masked with a fixed RC4 key.
  struct {
    std::size_t versionOffset, maskOffset, maskLength, sortOrderOffset, sortVersionOffset, codePageOffset,
        databaseKeyOffset, passwordOffset, passwordLength, creationDateOffset;
  } header;

  // Data pages (also LVAL and usage-map row pages): type, 1, free space,
  // owner, [write stamp,] row count, then the row offset table.
  struct {
    std::size_t freeSpaceOffset, ownerOffset, rowCountOffset, rowTableOffset;
  } data;

  // Rows: column count, fixed part, variable part, offset table, null mask.
  struct {
    std::size_t countSize;        // column count and variable count: 1 or 2 bytes
    bool jumpTable;               // 1-byte offsets extended by a jump table (Jet 3)
    std::size_t maxSize;          // largest row one page takes
  } row;

  // Table definition: page header, then the header block at fixed offsets.
  struct {
    std::size_t nextPageOffset, lengthOffset, tagOffset, rowCountOffset, autoNumberOffset, autoNumberFlagOffset,
        tableTypeOffset, maxColumnsOffset, variableColumnsOffset, columnCountOffset, indexCountOffset,
        realIndexCountOffset, ownedMapOffset, freeMapOffset, headerSize, realIndexStatsSize, realIndexRowCountOffset,
        continuationHeader;
    std::uint16_t pageMarker;  // bytes 2-3 of every definition page ("VC"); 0: the page's free space instead
  } tdef;

  // One column block of a table definition.
  struct {
    std::size_t size, tagOffset, numberOffset, varIndexOffset, idOffset, sortOrderOffset, sortVersionOffset,
        codePageOffset, precisionOffset, scaleOffset, flagsOffset, extFlagsOffset, fixedOffsetOffset, lengthOffset,
        complexIdOffset;  // ACE: 4 bytes naming the complex column's entry in MSysComplexColumns
  } column;

  std::size_t nameLengthSize;  // column and index names: 1 or 2 bytes of length

  // The physical index block: ten (column number, order) pairs, usage map,
  // first page, flags.
  struct {
    std::size_t size, tagOffset, columnsOffset, usageMapOffset, rootPageOffset, flagsOffset;
  } realIndex;

  // The logical index block.
  struct {
    std::size_t size, tagOffset, numberOffset, realIndexOffset, relTableTypeOffset, relIndexNumberOffset,
        relTablePageOffset, cascadeUpdatesOffset, cascadeDeletesOffset, indexTypeOffset;
  } logicalIndex;

  // Usage maps: an inline map row is type, first page, then this many
  // bitmap bytes; a reference map's pages (type 0x05) start their bitmap
  // after a 4-byte header.
  struct {
    std::size_t inlineBitmapBytes, mapPageHeader;
  } usageMap;

  // Index pages (0x03 node, 0x04 leaf).
  struct {
    std::size_t freeSpaceOffset, ownerOffset, prevOffset, nextOffset, tailOffset, prefixOffset, prefixSize,
        levelOffset, maskOffset, entriesOffset;
  } indexPage;

  // Long values (memo, OLE): the 12-byte field of the row, values short
  // enough kept in the row.
  std::size_t inlineLongValueMax;

  std::uint32_t tdefTag, indexColumnTag;  // Jet 4's structure tags (0 where absent)

  // Decimal index keys of descending indexes: Jet's sets the sign byte
  // after inverting the key, ACE's before.
  bool legacyNumericIndexKeys = true;

  // Bytes a text column of `chars` characters declares.
  std::uint16_t textBytes(std::uint32_t chars) const { return static_cast<std::uint16_t>(unicode ? 2 * chars : chars); }
  // Pages one reference-map page covers.
  std::uint32_t pagesPerMapPage() const { return static_cast<std::uint32_t>((pageSize - usageMap.mapPageHeader) * 8); }
  // The payload of one long-value piece that fills an LVAL page by itself.
  std::size_t lvalSegment() const { return pageSize - data.rowTableOffset - 2 - 4; }
  std::size_t mapRowLength() const { return 5 + usageMap.inlineBitmapBytes; }
  // Access 2007 and later (.accdb).
  bool ace() const { return version >= 2; }
  // Bytes 4-18 of page 0.
  const char* signature() const { return ace() ? "Standard ACE DB" : "Standard Jet DB"; }
};

inline constexpr JetFormat kJet3{
    .version = 0,
    .pageSize = 2048,
    .unicode = false,
    .header = {.versionOffset = 0x14, .maskOffset = 0x18, .maskLength = 126, .sortOrderOffset = 0x3A,
               .sortVersionOffset = kAbsent, .codePageOffset = 0x3C, .databaseKeyOffset = 0x3E,
               .passwordOffset = 0x42, .passwordLength = 20, .creationDateOffset = kAbsent},
    .data = {.freeSpaceOffset = 2, .ownerOffset = 4, .rowCountOffset = 8, .rowTableOffset = 10},
    .row = {.countSize = 1, .jumpTable = true, .maxSize = 2012},
    .tdef = {.nextPageOffset = 4, .lengthOffset = 8, .tagOffset = kAbsent, .rowCountOffset = 12,
             .autoNumberOffset = 16, .autoNumberFlagOffset = kAbsent, .tableTypeOffset = 20, .maxColumnsOffset = 21,
             .variableColumnsOffset = 23, .columnCountOffset = 25, .indexCountOffset = 27,
             .realIndexCountOffset = 31, .ownedMapOffset = 35, .freeMapOffset = 39, .headerSize = 43,
             .realIndexStatsSize = 8, .realIndexRowCountOffset = 4, .continuationHeader = 8,
             .pageMarker = 0x4356},
    .column = {.size = 18, .tagOffset = kAbsent, .numberOffset = 1, .varIndexOffset = 3, .idOffset = 5,
               .sortOrderOffset = 9, .sortVersionOffset = kAbsent, .codePageOffset = 11, .precisionOffset = 11,
               .scaleOffset = 12, .flagsOffset = 13, .extFlagsOffset = kAbsent, .fixedOffsetOffset = 14,
               .lengthOffset = 16, .complexIdOffset = kAbsent},
    .nameLengthSize = 1,
    .realIndex = {.size = 39, .tagOffset = kAbsent, .columnsOffset = 0, .usageMapOffset = 30, .rootPageOffset = 34,
                  .flagsOffset = 38},
    .logicalIndex = {.size = 20, .tagOffset = kAbsent, .numberOffset = 0, .realIndexOffset = 4,
                     .relTableTypeOffset = 8, .relIndexNumberOffset = 9, .relTablePageOffset = 13,
                     .cascadeUpdatesOffset = 17, .cascadeDeletesOffset = 18, .indexTypeOffset = 19},
    .usageMap = {.inlineBitmapBytes = 128, .mapPageHeader = 4},
    .indexPage = {.freeSpaceOffset = 2, .ownerOffset = 4, .prevOffset = 8, .nextOffset = 12, .tailOffset = 16,
                  .prefixOffset = 20, .prefixSize = 1, .levelOffset = 21, .maskOffset = 0x16, .entriesOffset = 0xF8},
    .inlineLongValueMax = 64,
    .tdefTag = 0,
    .indexColumnTag = 0,
};

inline constexpr JetFormat kJet4{
    .version = 1,
    .pageSize = 4096,
    .unicode = true,
    .header = {.versionOffset = 0x14, .maskOffset = 0x18, .maskLength = 128, .sortOrderOffset = 0x6E,
               .sortVersionOffset = 0x71, .codePageOffset = 0x3C, .databaseKeyOffset = 0x3E,
               .passwordOffset = 0x42, .passwordLength = 40, .creationDateOffset = 0x72},
    .data = {.freeSpaceOffset = 2, .ownerOffset = 4, .rowCountOffset = 12, .rowTableOffset = 14},
    .row = {.countSize = 2, .jumpTable = false, .maxSize = 4060},
    .tdef = {.nextPageOffset = 4, .lengthOffset = 8, .tagOffset = 12, .rowCountOffset = 16,
             .autoNumberOffset = 20, .autoNumberFlagOffset = 24, .tableTypeOffset = 40, .maxColumnsOffset = 41,
             .variableColumnsOffset = 43, .columnCountOffset = 45, .indexCountOffset = 47,
             .realIndexCountOffset = 51, .ownedMapOffset = 55, .freeMapOffset = 59, .headerSize = 63,
             .realIndexStatsSize = 12, .realIndexRowCountOffset = 4, .continuationHeader = 8,
             .pageMarker = 0},
    .column = {.size = 25, .tagOffset = 1, .numberOffset = 5, .varIndexOffset = 7, .idOffset = 9,
               .sortOrderOffset = 11, .sortVersionOffset = 14, .codePageOffset = kAbsent, .precisionOffset = 11,
               .scaleOffset = 12, .flagsOffset = 15, .extFlagsOffset = 16, .fixedOffsetOffset = 21,
               .lengthOffset = 23, .complexIdOffset = kAbsent},
    .nameLengthSize = 2,
    .realIndex = {.size = 52, .tagOffset = 0, .columnsOffset = 4, .usageMapOffset = 34, .rootPageOffset = 38,
                  .flagsOffset = 46},
    .logicalIndex = {.size = 28, .tagOffset = 0, .numberOffset = 4, .realIndexOffset = 8, .relTableTypeOffset = 12,
                     .relIndexNumberOffset = 13, .relTablePageOffset = 17, .cascadeUpdatesOffset = 21,
                     .cascadeDeletesOffset = 22, .indexTypeOffset = 23},
    .usageMap = {.inlineBitmapBytes = 64, .mapPageHeader = 4},
    .indexPage = {.freeSpaceOffset = 2, .ownerOffset = 4, .prevOffset = 12, .nextOffset = 16, .tailOffset = 20,
                  .prefixOffset = 24, .prefixSize = 2, .levelOffset = 26, .maskOffset = 0x1B, .entriesOffset = 0x1E0},
    .inlineLongValueMax = 64,
    .tdefTag = 1625,
    .indexColumnTag = 1923,
};

// ACE 12 (Access 2007), 14 (2010), 15 (2013), 16 (2016) and 17 (2019).
// What differs from Jet 4 beyond the column block and the Decimal keys is
// outside the layout: the catalogue's complex-column tables, the General
// sort order of 2010 and later (sort version 1; a file may keep "General -
// Legacy", Jet 4's, which is what the engine creates) and Office encryption.
constexpr JetFormat AceFormat(std::uint8_t version) {
  JetFormat f = kJet4;
  f.version = version;
  f.column.complexIdOffset = 11;
  f.legacyNumericIndexKeys = false;
  return f;
}
inline constexpr JetFormat kAce12 = AceFormat(2), kAce14 = AceFormat(3), kAce15 = AceFormat(4), kAce16 = AceFormat(5),
                           kAce17 = AceFormat(6);

// The format of a version byte; nullptr for versions the engine does not read.
inline const JetFormat* FormatOfVersion(std::uint8_t version) {
  switch (version) {
    case 0: return &kJet3;
    case 1: return &kJet4;
    case 2: return &kAce12;
    case 3: return &kAce14;
    case 4: return &kAce15;
    case 5: return &kAce16;
    case 6: return &kAce17;
    default: return nullptr;
  }
}
// The format of a page buffer: every page of a file has the file's page
// size, and the two versions have different ones.
inline const JetFormat& FormatOfPageSize(std::size_t size) { return size == kJet3.pageSize ? kJet3 : kJet4; }

// Page types (byte 0 of every page).
namespace pagetype {
inline constexpr std::uint8_t Header = 0x00, Data = 0x01, TableDefinition = 0x02, IndexNode = 0x03,
                              IndexLeaf = 0x04, UsageMap = 0x05;
}

// Flags of a catalogue entry (MSysObjects.Flags) marking a system object.
inline constexpr std::uint32_t kSystemObjectFlags = 0x80000002u;
inline constexpr std::uint32_t kSystemObjectFlag = 0x80000000u;  // what the engine writes on its own tables

// The long-value field: the top two bits of its first 32-bit word.
namespace longvalue {
inline constexpr std::uint32_t Inline = 0x80000000u, SingleRow = 0x40000000u, Chained = 0x00000000u,
                               KindMask = 0xC0000000u, LengthMask = 0x3FFFFFFFu;
inline constexpr std::size_t FieldSize = 12;
}  // namespace longvalue

}  // namespace tezgah::jet
