#pragma once
// Data pages and the rows on them: the row offset table, deleted and
// overflow rows, usage maps (inline and reference) and long values. A page
// buffer's size tells its format (2 KiB Jet 3, 4 KiB Jet 4).
#include <cstdint>
#include <vector>

#include "engine/jet/file_store.h"
#include "engine/jet/table_def.h"

namespace tezgah::jet {

// Access marks a deleted row with both flags; 0x4000 alone is a pointer to
// the row moved to another page.
inline constexpr std::size_t kDataHeader = kJet4.data.rowTableOffset;  // of Jet 4 pages, which tests patch by hand
inline constexpr std::uint16_t kRowDeleted = 0x8000, kRowOverflow = 0x4000, kRowFlagsMask = 0xE000;

struct RowSpan {
  std::size_t start = 0, end = 0;  // bytes [start, end) of the page
  std::uint16_t flags = 0;
};

std::uint16_t RowCount(const PageBuffer& page);
// The table definition page that owns a data page (or kLvalOwner, or 0 for
// the pages of usage-map rows). Index pages keep their owner at the same place.
std::uint32_t DataPageOwner(const PageBuffer& page);
inline constexpr std::uint8_t kReferenceMapType = 0x01;  // first byte of a usage-map row that lists map pages
// Table types of a definition's header.
inline constexpr std::uint8_t kUserTable = 0x4E, kSystemTable = 0x53;
// Row `row` of a data page; throws JetError when the offsets are damaged.
RowSpan FindRow(const PageBuffer& page, std::size_t row);
// Free bytes of a data page as its header records them.
std::size_t FreeSpace(const PageBuffer& page);

// A fresh empty data page owned by `owner` (a TDEF page; 0x4C415656 'LVAL').
void InitDataPage(PageBuffer& page, std::uint32_t owner);
inline constexpr std::uint32_t kLvalOwner = 0x4C41564C;  // "LVAL" as stored
// Appends a row; false when the page has no room (or 255 rows).
bool AddRow(PageBuffer& page, const std::uint8_t* row, std::size_t length, std::uint8_t* rowNumber);

// Pages listed by the usage map at the row pointer `map` (sorted).
std::vector<PageNumber> ReadUsageMap(FileStore& store, std::uint32_t map);
// Adds or removes one page; an inline map that cannot cover the page
// becomes a reference map in place.
void UsageMapSet(FileStore& store, std::uint32_t map, PageNumber page, bool present);
// 69-byte map rows as new tables carry them.
std::vector<std::uint8_t> InlineMapRow(const JetFormat& format, PageNumber start);
std::vector<std::uint8_t> ReferenceMapRow(const JetFormat& format);

// Long values (memo, OLE): decode the 12-byte field plus what follows it.
std::vector<std::uint8_t> ReadLongValue(FileStore& store, const std::uint8_t* field, std::size_t length);
// Writes `data` as a long-value field, storing it inline when small,
// otherwise on LVAL pages recorded in the column's owned map.
std::vector<std::uint8_t> WriteLongValue(FileStore& store, const std::vector<std::uint8_t>& data,
                                         std::uint32_t ownedMap, PageNumber* lastLvalPage);

}  // namespace tezgah::jet
