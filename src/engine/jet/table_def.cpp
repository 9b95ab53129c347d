/*
 * Converts a table's definition between its bytes on disk and a TableDefinition in memory. Reading
 * joins the linked pages into one buffer, then walks it front to back: header, index statistics,
 * column blocks, column names, real index blocks, logical index blocks, index names, long-value
 * maps. Encoding emits the same sections in the same order, so a change to one side needs its
 * match on the other. Writing encodes first, then splits the bytes over pages and grows or shrinks
 * the chain to fit. The format's offset tables decide where each field lies, and an offset may be
 * absent in some formats.
 */
#include "engine/jet/table_def.h"

#include <algorithm>
#include <set>

#include "engine/jet/bytes.h"
#include "engine/jet/text_codec.h"

namespace tezgah::jet {

namespace {

constexpr std::size_t kMaxChainPages = 256;
constexpr std::size_t kIndexColumnSlots = 10;
constexpr std::uint16_t kNoColumn = 0xFFFF;  // an unused index column slot; the end of the long-value maps

bool Textual(ColumnType t) { return t == ColumnType::Text || t == ColumnType::Memo; }

// A size other than 1 is read as a 16-bit length.
std::uint32_t ReadLength(const std::vector<std::uint8_t>& b, std::size_t pos, std::size_t size) {
  return size == 1 ? U8(b, pos) : U16(b, pos);
}

// Leaves pos on the byte after the name. Names are stored back to back with no offsets, so the
// next one can only be found by reading those before it in order.
std::string ReadName(const JetFormat& f, std::uint16_t codePage, const std::vector<std::uint8_t>& b, std::size_t& pos) {
  std::uint32_t len = ReadLength(b, pos, f.nameLengthSize);
  pos += f.nameLengthSize;
  Need(b.size(), pos, len, "ad");
  std::string name = f.unicode ? DecodeUtf16(b.data() + pos, len) : DecodeCodePage(b.data() + pos, len, codePage);
  pos += len;
  return name;
}

// The stored length counts encoded bytes, not characters: "Id" takes 4 in UTF-16. A name the code
// page cannot express is refused rather than altered.
void WriteName(const JetFormat& f, std::uint16_t codePage, ByteWriter& w, const std::string& name) {
  std::vector<std::uint8_t> enc;
  if (f.unicode)
    enc = EncodeUtf16(name);
  else if (!EncodeCodePage(name, codePage, enc))
    throw JetError(ErrorKind::InvalidArgument, "'" + name + "' adı veritabanının kod sayfasında yazılamıyor");
  if (f.nameLengthSize == 1) {
    // A one-byte length field can hold at most 255, so a longer name would be cut to a wrong
    // length and every later section would be read from the wrong place.
    if (enc.size() > 0xFF) throw JetError(ErrorKind::InvalidArgument, "Ad çok uzun: " + name);
    w.u8(static_cast<std::uint8_t>(enc.size()));
  } else {
    w.u16(static_cast<std::uint16_t>(enc.size()));
  }
  w.raw(enc);
}

// Writes `v` as `size` bytes at `offset` of a block being built; kAbsent
// fields are not in this version's layout.
void PutAt(std::vector<std::uint8_t>& block, std::size_t offset, std::uint32_t v, std::size_t size) {
  if (offset == kAbsent) return;
  // Low byte first: 0x1234 with size 2 is stored as 34 12.
  for (std::size_t i = 0; i < size; ++i) block[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Returns the first match, or null when no column has the name. The pointer goes into the columns
// vector, so adding, removing or sorting columns invalidates it.
const ColumnDef* TableDefinition::column(std::string_view name) const {
  for (const auto& c : columns)
    if (SameName(c.name, name)) return &c;
  return nullptr;
}

std::size_t TableDefinition::fixedColumnCount() const {
  std::size_t n = 0;
  for (const auto& c : columns) n += c.fixed() ? 1 : 0;
  return n;
}

// Throws Damage when the chain or the counts make no sense. The returned definition keeps the page
// chain, which WriteTableDefinition later reuses, and points to the store's format.
TableDefinition ReadTableDefinition(FileStore& store, PageNumber page) {
  const JetFormat& f = store.format();
  const std::uint16_t codePage = store.header().codePage;
  TableDefinition def;
  def.format = &f;
  def.page = page;
  std::vector<std::uint8_t> b;
  std::set<PageNumber> seen;
  PageNumber next = page;
  while (next != 0) {
    // A page met twice means the links form a loop. The size limit also stops a long chain without
    // one: 256 pages pass, the 257th throws.
    if (!seen.insert(next).second || seen.size() > kMaxChainPages)
      throw Damage("tablo tanımı sayfaları döngü oluşturuyor");
    PageRef p = store.get(next);
    if ((*p)[0] != pagetype::TableDefinition)
      throw Damage(std::to_string(next) + ". sayfa bir tablo tanımı değil");
    def.chain.push_back(next);
    // The first page is kept whole, so header offsets within the page are also offsets in b. Later
    // pages lose their own header, which makes a field that straddles two pages contiguous.
    if (b.empty())
      b.assign(p->begin(), p->end());
    else
      b.insert(b.end(), p->begin() + static_cast<long>(f.tdef.continuationHeader), p->end());
    next = U32(*p, f.tdef.nextPageOffset);
  }
  // Some writers leave Jet 4's tag out; only the layout matters.
  const auto& t = f.tdef;
  def.rowCount = U32(b, t.rowCountOffset);
  def.nextAutoNumber = U32(b, t.autoNumberOffset);
  def.autoNumberFlag = t.autoNumberFlagOffset == kAbsent ? 1 : U8(b, t.autoNumberFlagOffset);
  def.tableType = U8(b, t.tableTypeOffset);
  def.maxColumns = U16(b, t.maxColumnsOffset);
  def.variableColumns = U16(b, t.variableColumnsOffset);
  std::uint16_t numCols = U16(b, t.columnCountOffset);
  std::uint32_t numIdx = U32(b, t.indexCountOffset);
  std::uint32_t numReal = U32(b, t.realIndexCountOffset);
  def.ownedMap = U32(b, t.ownedMapOffset);
  def.freeMap = U32(b, t.freeMapOffset);
  // Checked before the vectors are resized, so a damaged count cannot ask for a huge allocation.
  if (numIdx > 1000 || numReal > 1000) throw Damage("dizin sayısı geçersiz");

  std::size_t pos = t.headerSize;
  def.realIndexes.resize(numReal);
  for (auto& ri : def.realIndexes) {
    ri.rowCount = U32(b, pos + t.realIndexRowCountOffset);
    pos += t.realIndexStatsSize;
  }
  const auto& cb = f.column;
  // The names come after the last column block, so pos jumps over the blocks to read them and
  // colStart is kept for going back. The i-th name belongs to the i-th block.
  std::size_t colStart = pos;
  Need(b.size(), colStart, static_cast<std::size_t>(numCols) * cb.size, "sütun tanımları");
  pos = colStart + static_cast<std::size_t>(numCols) * cb.size;
  def.columns.resize(numCols);
  for (auto& c : def.columns) c.name = ReadName(f, codePage, b, pos);
  for (std::size_t i = 0; i < numCols; ++i) {
    std::size_t o = colStart + i * cb.size;
    ColumnDef& c = def.columns[i];
    c.type = c.resultType = static_cast<ColumnType>(b[o]);
    c.number = U16(b, o + cb.numberOffset);
    c.varIndex = U16(b, o + cb.varIndexOffset);
    c.id = U16(b, o + cb.idOffset);
    // Jet 4 keeps precision and scale where other columns keep the sort order.
    c.sortOrder = U16(b, o + cb.sortOrderOffset);
    if (Textual(c.type) && cb.sortVersionOffset != kAbsent) c.sortVersion = U8(b, o + cb.sortVersionOffset);
    if (c.type == ColumnType::Numeric) {
      c.precision = U8(b, o + cb.precisionOffset);
      c.scale = U8(b, o + cb.scaleOffset);
    }
    c.flags = U8(b, o + cb.flagsOffset);
    if (cb.extFlagsOffset != kAbsent) c.extFlags = U8(b, o + cb.extFlagsOffset);
    if (c.type == ColumnType::Complex && cb.complexIdOffset != kAbsent) c.complexId = U32(b, o + cb.complexIdOffset);
    c.fixedOffset = U16(b, o + cb.fixedOffsetOffset);
    c.length = U16(b, o + cb.lengthOffset);
    // Text lengths are kept as Jet 4 counts them, two bytes a character.
    if (!f.unicode && c.type == ColumnType::Text) c.length = static_cast<std::uint16_t>(std::min(2u * c.length, 0xFFFFu));
  }
  // Sorting must wait until names and blocks are paired, since both are matched by position on
  // disk. Index slots and long-value maps refer to the column number, so the new order does not
  // affect them.
  std::stable_sort(def.columns.begin(), def.columns.end(),
                   [](const ColumnDef& a, const ColumnDef& c) { return a.number < c.number; });

  const auto& rb = f.realIndex;
  for (auto& ri : def.realIndexes) {
    Need(b.size(), pos, rb.size, "dizin tanımı");
    std::size_t o = pos + rb.columnsOffset;
    // Each slot is three bytes: a 16-bit column number and an ascending flag. An unused slot is
    // skipped, not taken as the end, so slots holding 3, unused, 5 give an index on columns 3 and
    // 5.
    for (std::size_t k = 0; k < kIndexColumnSlots; ++k, o += 3) {
      std::uint16_t col = U16(b, o);
      if (col == kNoColumn) continue;
      ri.columns.push_back({col, b[o + 2] != 0});
    }
    ri.usageMap = U32(b, pos + rb.usageMapOffset);
    ri.rootPage = U32(b, pos + rb.rootPageOffset);
    ri.flags = U8(b, pos + rb.flagsOffset);
    pos += rb.size;
  }
  const auto& lb = f.logicalIndex;
  def.indexes.resize(numIdx);
  for (auto& li : def.indexes) {
    Need(b.size(), pos, lb.size, "dizin tanımı");
    li.number = U32(b, pos + lb.numberOffset);
    li.realIndex = U32(b, pos + lb.realIndexOffset);
    li.relTableType = U8(b, pos + lb.relTableTypeOffset);
    li.relIndexNumber = U32(b, pos + lb.relIndexNumberOffset);
    li.relTablePage = U32(b, pos + lb.relTablePageOffset);
    li.cascadeUpdates = U8(b, pos + lb.cascadeUpdatesOffset);
    li.cascadeDeletes = U8(b, pos + lb.cascadeDeletesOffset);
    li.indexType = U8(b, pos + lb.indexTypeOffset);
    // realIndex is a position in realIndexes: with two real indexes only 0 and 1 are valid.
    if (li.realIndex >= numReal) throw Damage("dizin tanımı geçersiz");
    pos += lb.size;
  }
  // Only logical indexes have names, and these follow all the logical blocks.
  for (auto& li : def.indexes) li.name = ReadName(f, codePage, b, pos);
  // Entries are 10 bytes: a column number and two 32-bit map references. The list has no count; it
  // ends at the 0xFFFF marker, at the end of the buffer, or after 512 entries.
  for (int guard = 0; guard < 512; ++guard) {
    if (pos + 2 > b.size()) break;
    std::uint16_t col = U16(b, pos);
    if (col == kNoColumn) break;
    LongValueMaps m;
    m.columnNumber = col;
    m.ownedMap = U32(b, pos + 2);
    m.freeMap = U32(b, pos + 6);
    def.longValueMaps.push_back(m);
    pos += 10;
  }
  return def;
}

// Builds one unbroken run of bytes that ignores page limits. def.format must be set. The link to
// the next page stays zero here, because WriteTableDefinition fills it in once the pages are
// known.
std::vector<std::uint8_t> EncodeTableDefinition(const TableDefinition& def, std::uint16_t codePage) {
  const JetFormat& f = *def.format;
  const auto& t = f.tdef;
  ByteWriter w;
  std::vector<std::uint8_t> head(t.headerSize, 0);
  head[0] = pagetype::TableDefinition;
  head[1] = 0x01;
  PutAt(head, t.tagOffset, f.tdefTag, 4);
  PutAt(head, t.rowCountOffset, def.rowCount, 4);
  PutAt(head, t.autoNumberOffset, def.nextAutoNumber, 4);
  PutAt(head, t.autoNumberFlagOffset, def.autoNumberFlag, 1);
  PutAt(head, t.tableTypeOffset, def.tableType, 1);
  PutAt(head, t.maxColumnsOffset, def.maxColumns, 2);
  PutAt(head, t.variableColumnsOffset, def.variableColumns, 2);
  // These three counts come from the vectors themselves, whereas maxColumns and variableColumns
  // are written as def holds them, so whoever changes the columns must update those two.
  PutAt(head, t.columnCountOffset, static_cast<std::uint32_t>(def.columns.size()), 2);
  PutAt(head, t.indexCountOffset, static_cast<std::uint32_t>(def.indexes.size()), 4);
  PutAt(head, t.realIndexCountOffset, static_cast<std::uint32_t>(def.realIndexes.size()), 4);
  PutAt(head, t.ownedMapOffset, def.ownedMap, 4);
  PutAt(head, t.freeMapOffset, def.freeMap, 4);
  w.raw(head);
  for (const auto& ri : def.realIndexes) {
    std::vector<std::uint8_t> stats(t.realIndexStatsSize, 0);
    PutAt(stats, t.realIndexRowCountOffset, ri.rowCount, 4);
    w.raw(stats);
  }
  const auto& cb = f.column;
  for (const auto& c : def.columns) {
    std::vector<std::uint8_t> block(cb.size, 0);
    block[0] = static_cast<std::uint8_t>(c.type);
    PutAt(block, cb.tagOffset, f.tdefTag, 4);
    PutAt(block, cb.numberOffset, c.number, 2);
    PutAt(block, cb.varIndexOffset, c.varIndex, 2);
    PutAt(block, cb.idOffset, c.id, 2);
    // The two cases may share the same bytes, so only one may be written; storing the sort order
    // of a Numeric column as well could overwrite its precision and scale.
    if (c.type == ColumnType::Numeric) {
      PutAt(block, cb.precisionOffset, c.precision, 1);
      PutAt(block, cb.scaleOffset, c.scale, 1);
    } else {
      PutAt(block, cb.sortOrderOffset, c.sortOrder, 2);
    }
    if (Textual(c.type)) {
      PutAt(block, cb.sortVersionOffset, c.sortVersion, 1);
      PutAt(block, cb.codePageOffset, codePage, 2);
    }
    PutAt(block, cb.flagsOffset, c.flags, 1);
    PutAt(block, cb.extFlagsOffset, c.extFlags, 1);
    PutAt(block, cb.fixedOffsetOffset, c.fixed() ? c.fixedOffset : 0, 2);
    std::uint32_t length = c.longValue() ? 0 : c.length;
    // Undoes the doubling done on reading: a 50-character column is held as 100 in memory and
    // stored as 50.
    if (!f.unicode && c.type == ColumnType::Text) length /= 2;
    PutAt(block, cb.lengthOffset, length, 2);
    w.raw(block);
  }
  for (const auto& c : def.columns) WriteName(f, codePage, w, c.name);
  const auto& rb = f.realIndex;
  for (const auto& ri : def.realIndexes) {
    std::vector<std::uint8_t> block(rb.size, 0);
    PutAt(block, rb.tagOffset, f.indexColumnTag, 4);
    // All ten slots are written. An index on two columns fills the first two and marks the other
    // eight with 0xFFFF, since zero could be taken for a real column number.
    for (std::size_t k = 0; k < kIndexColumnSlots; ++k) {
      std::size_t o = rb.columnsOffset + 3 * k;
      bool used = k < ri.columns.size();
      PutAt(block, o, used ? ri.columns[k].columnNumber : kNoColumn, 2);
      PutAt(block, o + 2, used && ri.columns[k].ascending ? 1 : 0, 1);
    }
    PutAt(block, rb.usageMapOffset, ri.usageMap, 4);
    PutAt(block, rb.rootPageOffset, ri.rootPage, 4);
    PutAt(block, rb.flagsOffset, ri.flags, 1);
    w.raw(block);
  }
  const auto& lb = f.logicalIndex;
  for (const auto& li : def.indexes) {
    std::vector<std::uint8_t> block(lb.size, 0);
    PutAt(block, lb.tagOffset, f.tdefTag, 4);
    PutAt(block, lb.numberOffset, li.number, 4);
    PutAt(block, lb.realIndexOffset, li.realIndex, 4);
    PutAt(block, lb.relTableTypeOffset, li.relTableType, 1);
    PutAt(block, lb.relIndexNumberOffset, li.relIndexNumber, 4);
    PutAt(block, lb.relTablePageOffset, li.relTablePage, 4);
    PutAt(block, lb.cascadeUpdatesOffset, li.cascadeUpdates, 1);
    PutAt(block, lb.cascadeDeletesOffset, li.cascadeDeletes, 1);
    PutAt(block, lb.indexTypeOffset, li.indexType, 1);
    w.raw(block);
  }
  for (const auto& li : def.indexes) WriteName(f, codePage, w, li.name);
  for (const auto& m : def.longValueMaps) {
    w.u16(m.columnNumber);
    w.u32(m.ownedMap);
    w.u32(m.freeMap);
  }
  // The marker is written even when there are no maps, because the reader relies on it to find the
  // end of the list.
  w.u16(kNoColumn);
  // Patched in last, as the total is known only now. It covers the whole definition, without the
  // headers that continuation pages add.
  Put32(w.bytes.data() + t.lengthOffset, static_cast<std::uint32_t>(w.size()));
  return w.bytes;
}

// Updates def as well as the store: its format is set and its chain changes to the pages now in
// use. The chain should begin with def.page, the page WriteTableCounters writes to.
void WriteTableDefinition(FileStore& store, TableDefinition& def) {
  const JetFormat& f = store.format();
  const std::size_t pageSize = f.pageSize, cont = f.tdef.continuationHeader;
  def.format = &f;
  std::vector<std::uint8_t> all = EncodeTableDefinition(def, store.header().codePage);
  // Split: the first page carries the header, continuation pages carry a
  // page header and then the following bytes.
  std::vector<std::vector<std::uint8_t>> parts;
  std::size_t pos = 0;
  parts.emplace_back(all.begin(), all.begin() + static_cast<long>(std::min<std::size_t>(all.size(), pageSize)));
  pos = parts.back().size();
  // With 4096-byte pages and an 8-byte continuation header, for example, 10000 bytes split into
  // 4096, 4088 and 1816.
  while (pos < all.size()) {
    std::size_t n = std::min<std::size_t>(all.size() - pos, pageSize - cont);
    std::vector<std::uint8_t> part(cont, 0);
    part[0] = pagetype::TableDefinition;
    part[1] = 0x01;
    part.insert(part.end(), all.begin() + static_cast<long>(pos), all.begin() + static_cast<long>(pos + n));
    parts.push_back(std::move(part));
    pos += n;
  }
  while (def.chain.size() < parts.size()) def.chain.push_back(store.allocate(def.page));
  // Pages are given up from the tail, so the first page keeps its number and references to the
  // table stay valid.
  while (def.chain.size() > parts.size()) {
    store.release(def.chain.back());
    def.chain.pop_back();
  }
  // Starts only once the chain has its final length, because each page stores the number of the
  // one after it.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    PageBuffer& p = store.modify(def.chain[i]);
    std::fill(p.begin(), p.end(), 0);
    std::copy(parts[i].begin(), parts[i].end(), p.begin());
    // Must follow the copy, which would put zeros over the link. The last page gets 0, the value
    // that ends the loop in ReadTableDefinition.
    Put32(p.data() + f.tdef.nextPageOffset, i + 1 < parts.size() ? def.chain[i + 1] : 0);
    if (f.tdef.pageMarker != 0)
      Put16(p.data() + 2, f.tdef.pageMarker);
    else
      Put16(p.data() + 2, static_cast<std::uint16_t>(pageSize - parts[i].size() - cont));
  }
}

// Updates the two counters in place on the first page, without encoding the definition again.
// Other changes in def, including the row counts of its indexes, are not saved by this call.
void WriteTableCounters(FileStore& store, const TableDefinition& def) {
  const auto& t = store.format().tdef;
  PageBuffer& p = store.modify(def.page);
  Put32(p.data() + t.rowCountOffset, def.rowCount);
  Put32(p.data() + t.autoNumberOffset, def.nextAutoNumber);
}

}  // namespace tezgah::jet
