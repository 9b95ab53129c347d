#include "platform/jet/table_def.h"

#include <algorithm>
#include <set>

#include "platform/jet/bytes.h"
#include "platform/jet/text_codec.h"

namespace tezgah::jet {

namespace {

constexpr std::size_t kHeaderSize = 63;
constexpr std::size_t kColumnBlock = 25;
constexpr std::size_t kRealIndexStats = 12;
constexpr std::size_t kRealIndexBlock = 52;
constexpr std::size_t kLogicalIndexBlock = 28;
constexpr std::size_t kMaxChainPages = 256;

bool Textual(ColumnType t) { return t == ColumnType::Text || t == ColumnType::Memo; }

std::string ReadName(const std::vector<std::uint8_t>& b, std::size_t& pos) {
  std::uint16_t len = U16(b, pos);
  pos += 2;
  Need(b.size(), pos, len, "ad");
  std::string name = DecodeUtf16(b.data() + pos, len);
  pos += len;
  return name;
}

void WriteName(ByteWriter& w, const std::string& name) {
  std::vector<std::uint8_t> enc = EncodeUtf16(name);
  w.u16(static_cast<std::uint16_t>(enc.size()));
  w.raw(enc);
}

}  // namespace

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

TableDefinition ReadTableDefinition(FileStore& store, PageNumber page) {
  TableDefinition def;
  def.page = page;
  std::vector<std::uint8_t> b;
  std::set<PageNumber> seen;
  PageNumber next = page;
  while (next != 0) {
    if (!seen.insert(next).second || seen.size() > kMaxChainPages)
      throw Damage("tablo tanımı sayfaları döngü oluşturuyor");
    PageRef p = store.get(next);
    if ((*p)[0] != 0x02) throw Damage("" + std::to_string(next) + ". sayfa bir tablo tanımı değil");
    def.chain.push_back(next);
    if (b.empty())
      b.assign(p->begin(), p->end());
    else
      b.insert(b.end(), p->begin() + 8, p->end());
    next = U32(*p, 4);
  }
  if (U32(b, 12) != kTdefTag && U32(b, 12) != 0) {
    // Some writers leave the tag out; only the layout matters.
  }
  def.rowCount = U32(b, 16);
  def.nextAutoNumber = U32(b, 20);
  def.autoNumberFlag = U8(b, 24);
  def.tableType = U8(b, 40);
  def.maxColumns = U16(b, 41);
  def.variableColumns = U16(b, 43);
  std::uint16_t numCols = U16(b, 45);
  std::uint32_t numIdx = U32(b, 47);
  std::uint32_t numReal = U32(b, 51);
  def.ownedMap = U32(b, 55);
  def.freeMap = U32(b, 59);
  if (numIdx > 1000 || numReal > 1000) throw Damage("dizin sayısı geçersiz");

  std::size_t pos = kHeaderSize;
  def.realIndexes.resize(numReal);
  for (auto& ri : def.realIndexes) {
    ri.rowCount = U32(b, pos + 4);
    pos += kRealIndexStats;
  }
  std::size_t colStart = pos;
  Need(b.size(), colStart, static_cast<std::size_t>(numCols) * kColumnBlock, "sütun tanımları");
  pos = colStart + static_cast<std::size_t>(numCols) * kColumnBlock;
  def.columns.resize(numCols);
  for (auto& c : def.columns) c.name = ReadName(b, pos);
  for (std::size_t i = 0; i < numCols; ++i) {
    std::size_t o = colStart + i * kColumnBlock;
    ColumnDef& c = def.columns[i];
    c.type = static_cast<ColumnType>(b[o]);
    c.number = U16(b, o + 5);
    c.varIndex = U16(b, o + 7);
    c.id = U16(b, o + 9);
    if (Textual(c.type)) {
      c.sortOrder = U16(b, o + 11);
      c.sortVersion = U8(b, o + 14);
    } else {
      c.precision = U8(b, o + 11);
      c.scale = U8(b, o + 12);
    }
    c.flags = U8(b, o + 15);
    c.extFlags = U8(b, o + 16);
    c.fixedOffset = U16(b, o + 21);
    c.length = U16(b, o + 23);
  }
  std::stable_sort(def.columns.begin(), def.columns.end(),
                   [](const ColumnDef& a, const ColumnDef& c) { return a.number < c.number; });

  for (auto& ri : def.realIndexes) {
    Need(b.size(), pos, kRealIndexBlock, "dizin tanımı");
    std::size_t o = pos + 4;
    for (int k = 0; k < 10; ++k, o += 3) {
      std::uint16_t col = U16(b, o);
      if (col == 0xFFFF) continue;
      ri.columns.push_back({col, b[o + 2] != 0});
    }
    ri.usageMap = U32(b, pos + 34);
    ri.rootPage = U32(b, pos + 38);
    ri.flags = U8(b, pos + 46);
    pos += kRealIndexBlock;
  }
  def.indexes.resize(numIdx);
  for (auto& li : def.indexes) {
    Need(b.size(), pos, kLogicalIndexBlock, "dizin tanımı");
    li.number = U32(b, pos + 4);
    li.realIndex = U32(b, pos + 8);
    li.relTableType = U8(b, pos + 12);
    li.relIndexNumber = U32(b, pos + 13);
    li.relTablePage = U32(b, pos + 17);
    li.cascadeUpdates = U8(b, pos + 21);
    li.cascadeDeletes = U8(b, pos + 22);
    li.indexType = U8(b, pos + 23);
    if (li.realIndex >= numReal) throw Damage("dizin tanımı geçersiz");
    pos += kLogicalIndexBlock;
  }
  for (auto& li : def.indexes) li.name = ReadName(b, pos);
  for (int guard = 0; guard < 512; ++guard) {
    if (pos + 2 > b.size()) break;
    std::uint16_t col = U16(b, pos);
    if (col == 0xFFFF) break;
    LongValueMaps m;
    m.columnNumber = col;
    m.ownedMap = U32(b, pos + 2);
    m.freeMap = U32(b, pos + 6);
    def.longValueMaps.push_back(m);
    pos += 10;
  }
  return def;
}

std::vector<std::uint8_t> EncodeTableDefinition(const TableDefinition& def) {
  ByteWriter w;
  w.u8(0x02);
  w.u8(0x01);
  w.u16(0);  // free space, set when written to pages
  w.u32(0);  // next page
  w.u32(0);  // total length, patched below
  w.u32(kTdefTag);
  w.u32(def.rowCount);
  w.u32(def.nextAutoNumber);
  w.u8(def.autoNumberFlag);
  w.zeros(15);
  w.u8(def.tableType);
  w.u16(def.maxColumns);
  w.u16(def.variableColumns);
  w.u16(static_cast<std::uint16_t>(def.columns.size()));
  w.u32(static_cast<std::uint32_t>(def.indexes.size()));
  w.u32(static_cast<std::uint32_t>(def.realIndexes.size()));
  w.u32(def.ownedMap);
  w.u32(def.freeMap);
  for (const auto& ri : def.realIndexes) {
    w.u32(0);
    w.u32(ri.rowCount);
    w.u32(0);
  }
  for (const auto& c : def.columns) {
    w.u8(static_cast<std::uint8_t>(c.type));
    w.u32(kTdefTag);
    w.u16(c.number);
    w.u16(c.fixed() ? 0 : c.varIndex);
    w.u16(c.id);
    if (Textual(c.type)) {
      w.u16(c.sortOrder);
      w.u8(0);
      w.u8(c.sortVersion);
    } else {
      w.u8(c.type == ColumnType::Numeric ? c.precision : 0);
      w.u8(c.type == ColumnType::Numeric ? c.scale : 0);
      w.u16(0);
    }
    w.u8(c.flags);
    w.u8(c.extFlags);
    w.u32(0);
    w.u16(c.fixed() ? c.fixedOffset : 0);
    w.u16(c.longValue() ? 0 : c.length);
  }
  for (const auto& c : def.columns) WriteName(w, c.name);
  for (const auto& ri : def.realIndexes) {
    w.u32(kIndexColumnTag);
    for (std::size_t k = 0; k < 10; ++k) {
      if (k < ri.columns.size()) {
        w.u16(ri.columns[k].columnNumber);
        w.u8(ri.columns[k].ascending ? 1 : 0);
      } else {
        w.u16(0xFFFF);
        w.u8(0);
      }
    }
    w.u32(ri.usageMap);
    w.u32(ri.rootPage);
    w.u32(0);
    w.u8(ri.flags);
    w.zeros(5);
  }
  for (const auto& li : def.indexes) {
    w.u32(kTdefTag);
    w.u32(li.number);
    w.u32(li.realIndex);
    w.u8(li.relTableType);
    w.u32(li.relIndexNumber);
    w.u32(li.relTablePage);
    w.u8(li.cascadeUpdates);
    w.u8(li.cascadeDeletes);
    w.u8(li.indexType);
    w.u32(0);
  }
  for (const auto& li : def.indexes) WriteName(w, li.name);
  for (const auto& m : def.longValueMaps) {
    w.u16(m.columnNumber);
    w.u32(m.ownedMap);
    w.u32(m.freeMap);
  }
  w.u16(0xFFFF);
  Put32(w.bytes.data() + 8, static_cast<std::uint32_t>(w.size()));
  return w.bytes;
}

void WriteTableDefinition(FileStore& store, TableDefinition& def) {
  std::vector<std::uint8_t> all = EncodeTableDefinition(def);
  // Split: the first page carries the header, continuation pages carry an
  // 8-byte page header and then the following bytes.
  std::vector<std::vector<std::uint8_t>> parts;
  std::size_t pos = 0;
  parts.emplace_back(all.begin(), all.begin() + static_cast<long>(std::min<std::size_t>(all.size(), kPageSize)));
  pos = parts.back().size();
  while (pos < all.size()) {
    std::size_t n = std::min<std::size_t>(all.size() - pos, kPageSize - 8);
    std::vector<std::uint8_t> part(8, 0);
    part[0] = 0x02;
    part[1] = 0x01;
    part.insert(part.end(), all.begin() + static_cast<long>(pos), all.begin() + static_cast<long>(pos + n));
    parts.push_back(std::move(part));
    pos += n;
  }
  while (def.chain.size() < parts.size()) def.chain.push_back(store.allocate(def.page));
  while (def.chain.size() > parts.size()) {
    store.release(def.chain.back());
    def.chain.pop_back();
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    PageBuffer& p = store.modify(def.chain[i]);
    std::fill(p.begin(), p.end(), 0);
    std::copy(parts[i].begin(), parts[i].end(), p.begin());
    Put32(p.data() + 4, i + 1 < parts.size() ? def.chain[i + 1] : 0);
    Put16(p.data() + 2, static_cast<std::uint16_t>(kPageSize - parts[i].size() - 8));
  }
}

void WriteTableCounters(FileStore& store, const TableDefinition& def) {
  PageBuffer& p = store.modify(def.page);
  Put32(p.data() + 16, def.rowCount);
  Put32(p.data() + 20, def.nextAutoNumber);
}

}  // namespace tezgah::jet
