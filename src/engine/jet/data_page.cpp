#include "engine/jet/data_page.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/jet/bytes.h"

namespace tezgah::jet {

namespace {

constexpr std::uint8_t kInlineMap = 0x00, kReferenceMap = kReferenceMapType;
constexpr std::size_t kMaxLongValue = 256u << 20;

struct MapRow {
  PageNumber page;
  std::size_t start, end;
};

MapRow LocateMap(FileStore& store, std::uint32_t map) {
  RowPointer rp = RowPointerFrom(map);
  PageRef p = store.get(rp.page);
  if ((*p)[0] != pagetype::Data) throw Damage("sayfa kullanım haritası bulunamadı");
  RowSpan s = FindRow(*p, rp.row);
  if (s.end - s.start < 1) throw Damage("sayfa kullanım haritası boş");
  return {rp.page, s.start, s.end};
}

}  // namespace

std::uint16_t RowCount(const PageBuffer& page) { return U16(page, FormatOfPageSize(page.size()).data.rowCountOffset); }

RowSpan FindRow(const PageBuffer& page, std::size_t row) {
  const auto& d = FormatOfPageSize(page.size()).data;
  const std::size_t size = page.size();
  std::uint16_t rows = RowCount(page);
  if (row >= rows || d.rowTableOffset + 2 * rows > size) throw Damage("satır bulunamadı");
  std::uint16_t raw = U16(page, d.rowTableOffset + 2 * row);
  RowSpan s;
  s.flags = raw & kRowFlagsMask;
  s.start = raw & kRowOffsetMask;
  s.end = row == 0 ? size : (U16(page, d.rowTableOffset + 2 * (row - 1)) & kRowOffsetMask);
  if (s.start < d.rowTableOffset + 2 * rows || s.start > s.end || s.end > size)
    throw Damage("satır konumları geçersiz");
  return s;
}

std::uint32_t DataPageOwner(const PageBuffer& page) { return U32(page, FormatOfPageSize(page.size()).data.ownerOffset); }

std::size_t FreeSpace(const PageBuffer& page) { return U16(page, FormatOfPageSize(page.size()).data.freeSpaceOffset); }

void InitDataPage(PageBuffer& page, std::uint32_t owner) {
  const auto& d = FormatOfPageSize(page.size()).data;
  std::fill(page.begin(), page.end(), 0);
  page[0] = pagetype::Data;
  page[1] = 0x01;
  Put16(page.data() + d.freeSpaceOffset, static_cast<std::uint16_t>(page.size() - d.rowTableOffset));
  Put32(page.data() + d.ownerOffset, owner);
}

bool AddRow(PageBuffer& page, const std::uint8_t* row, std::size_t length, std::uint8_t* rowNumber) {
  const auto& d = FormatOfPageSize(page.size()).data;
  std::uint16_t rows = RowCount(page);
  std::size_t free = FreeSpace(page);
  if (rows >= 255 || length + 2 > free) return false;
  std::size_t top = rows == 0 ? page.size() : (U16(page, d.rowTableOffset + 2 * (rows - 1)) & kRowOffsetMask);
  if (length > top) return false;
  std::size_t start = top - length;
  if (start < d.rowTableOffset + 2 * (rows + 1)) return false;
  std::memcpy(page.data() + start, row, length);
  Put16(page.data() + d.rowTableOffset + 2 * rows, static_cast<std::uint16_t>(start));
  Put16(page.data() + d.rowCountOffset, static_cast<std::uint16_t>(rows + 1));
  Put16(page.data() + d.freeSpaceOffset, static_cast<std::uint16_t>(free - length - 2));
  if (rowNumber) *rowNumber = static_cast<std::uint8_t>(rows);
  return true;
}

std::vector<PageNumber> ReadUsageMap(FileStore& store, std::uint32_t map) {
  MapRow m = LocateMap(store, map);
  PageRef p = store.get(m.page);
  const PageBuffer& b = *p;
  std::vector<PageNumber> pages;
  const JetFormat& f = store.format();
  std::uint8_t type = b[m.start];
  if (type == kInlineMap) {
    if (m.end - m.start < 5) throw Damage("sayfa kullanım haritası kısa");
    PageNumber first = U32(b, m.start + 1);
    for (std::size_t i = m.start + 5; i < m.end; ++i) {
      if (!b[i]) continue;
      for (int bit = 0; bit < 8; ++bit)
        if (b[i] & (1u << bit)) pages.push_back(first + static_cast<PageNumber>((i - m.start - 5) * 8 + bit));
    }
  } else if (type == kReferenceMap) {
    std::set<PageNumber> seen;
    std::size_t slots = (m.end - m.start - 1) / 4;
    for (std::size_t k = 0; k < slots; ++k) {
      PageNumber mp = U32(b, m.start + 1 + 4 * k);
      if (mp == 0) continue;
      if (!seen.insert(mp).second) throw Damage("sayfa kullanım haritası tekrarlanıyor");
      PageRef q = store.get(mp);
      if ((*q)[0] != pagetype::UsageMap) throw Damage("kullanım haritası sayfası geçersiz");
      const std::size_t bitmap = f.usageMap.mapPageHeader;
      for (std::size_t i = bitmap; i < q->size(); ++i) {
        std::uint8_t v = (*q)[i];
        if (!v) continue;
        for (int bit = 0; bit < 8; ++bit)
          if (v & (1u << bit))
            pages.push_back(static_cast<PageNumber>(k * f.pagesPerMapPage() + (i - bitmap) * 8 + bit));
      }
    }
  } else {
    throw Damage("bilinmeyen sayfa kullanım haritası türü");
  }
  return pages;
}

std::vector<std::uint8_t> InlineMapRow(const JetFormat& format, PageNumber start) {
  std::vector<std::uint8_t> r(format.mapRowLength(), 0);
  r[0] = kInlineMap;
  Put32(r.data() + 1, start);
  return r;
}

std::vector<std::uint8_t> ReferenceMapRow(const JetFormat& format) {
  std::vector<std::uint8_t> r(format.mapRowLength(), 0);
  r[0] = kReferenceMap;
  return r;
}

void UsageMapSet(FileStore& store, std::uint32_t map, PageNumber page, bool present) {
  MapRow m = LocateMap(store, map);
  PageRef ref = store.get(m.page);
  const JetFormat& f = store.format();
  std::uint8_t type = (*ref)[m.start];
  if (type == kInlineMap) {
    PageNumber first = U32(*ref, m.start + 1);
    std::size_t bits = (m.end - m.start - 5) * 8;
    if (page >= first && page - first < bits) {
      PageBuffer& b = store.modify(m.page);
      std::size_t bit = page - first;
      std::uint8_t& v = b[m.start + 5 + bit / 8];
      v = present ? static_cast<std::uint8_t>(v | (1u << (bit % 8))) : static_cast<std::uint8_t>(v & ~(1u << (bit % 8)));
      return;
    }
    if (!present) return;
    // Becomes a reference map: the same row, now listing map pages.
    std::vector<PageNumber> pages = ReadUsageMap(store, map);
    PageBuffer& b = store.modify(m.page);
    std::fill(b.begin() + static_cast<long>(m.start), b.begin() + static_cast<long>(m.end), 0);
    b[m.start] = kReferenceMap;
    pages.push_back(page);
    for (PageNumber p : pages) UsageMapSet(store, map, p, true);
    return;
  }
  if (type != kReferenceMap) throw Damage("bilinmeyen sayfa kullanım haritası türü");
  std::size_t slot = page / f.pagesPerMapPage();
  if (1 + 4 * (slot + 1) > m.end - m.start) throw JetError(ErrorKind::Refused, "Veritabanı en büyük boyutuna ulaştı");
  PageNumber mp = U32(*ref, m.start + 1 + 4 * slot);
  if (mp == 0) {
    if (!present) return;
    mp = store.allocate(0);
    PageBuffer& np = store.modify(mp);
    np[0] = pagetype::UsageMap;
    np[1] = 0x01;
    Put32(store.modify(m.page).data() + m.start + 1 + 4 * slot, mp);
  }
  PageBuffer& q = store.modify(mp);
  std::size_t bit = page % f.pagesPerMapPage();
  std::uint8_t& v = q[f.usageMap.mapPageHeader + bit / 8];
  v = present ? static_cast<std::uint8_t>(v | (1u << (bit % 8))) : static_cast<std::uint8_t>(v & ~(1u << (bit % 8)));
}

std::vector<std::uint8_t> ReadLongValue(FileStore& store, const std::uint8_t* field, std::size_t length) {
  using namespace longvalue;
  if (length < FieldSize) throw Damage("uzun değer alanı kısa");
  std::uint32_t head = U32(field, length, 0);
  std::size_t total = head & LengthMask;
  std::uint32_t kind = head & KindMask;
  if (total > kMaxLongValue) throw Damage("uzun değer çok büyük");
  if (kind == Inline) {
    if (FieldSize + total > length) throw Damage("uzun değer alanın dışına taşıyor");
    return std::vector<std::uint8_t>(field + FieldSize, field + FieldSize + total);
  }
  RowPointer at = RowPointerFrom(U32(field, length, 4));
  std::vector<std::uint8_t> out;
  // A long value's pages are LVAL data pages; a value whose parts hold less
  // than its length says is cut short.
  auto lvalPage = [&](PageNumber page) {
    PageRef p = store.get(page);
    if ((*p)[0] != pagetype::Data || DataPageOwner(*p) != kLvalOwner) throw Damage("uzun değer sayfası geçersiz");
    return p;
  };
  if (kind == SingleRow) {
    PageRef p = lvalPage(at.page);
    RowSpan s = FindRow(*p, at.row);
    if (s.end - s.start < total) throw Damage("uzun değer eksik");
    out.assign(p->begin() + static_cast<long>(s.start), p->begin() + static_cast<long>(s.start + total));
    return out;
  }
  if (kind != Chained) throw Damage("uzun değer türü geçersiz");
  std::set<std::uint32_t> seen;
  while (out.size() < total) {
    if (at.page == 0 || !seen.insert(RawRowPointer(at)).second)
      throw Damage("uzun değer zinciri kopuk ya da döngülü");
    PageRef p = lvalPage(at.page);
    RowSpan s = FindRow(*p, at.row);
    if (s.end - s.start < 4) throw Damage("uzun değer parçası kısa");
    std::uint32_t next = U32(*p, s.start);
    std::size_t n = std::min(total - out.size(), s.end - s.start - 4);
    out.insert(out.end(), p->begin() + static_cast<long>(s.start + 4), p->begin() + static_cast<long>(s.start + 4 + n));
    at = RowPointerFrom(next);
    if (next == 0) break;
  }
  if (out.size() < total) throw Damage("uzun değer eksik");
  return out;
}

namespace {

// A row on an LVAL page with room for `length` bytes, allocating a page
// when the column's last one is full.
RowPointer PlaceLvalRow(FileStore& store, const std::uint8_t* data, std::size_t length, std::uint32_t ownedMap,
                        PageNumber* last) {
  std::uint8_t row = 0;
  if (*last != 0) {
    PageBuffer& p = store.modify(*last);
    if (AddRow(p, data, length, &row)) return {*last, row};
  }
  PageNumber np = store.allocate(0);
  PageBuffer& p = store.modify(np);
  InitDataPage(p, kLvalOwner);
  if (!AddRow(p, data, length, &row)) throw JetError(ErrorKind::InvalidArgument, "Uzun değer parçası sayfaya sığmadı");
  UsageMapSet(store, ownedMap, np, true);
  *last = np;
  return {np, row};
}

}  // namespace

std::vector<std::uint8_t> WriteLongValue(FileStore& store, const std::vector<std::uint8_t>& data,
                                         std::uint32_t ownedMap, PageNumber* lastLvalPage) {
  using namespace longvalue;
  if (data.size() > kMaxLongValue) throw JetError(ErrorKind::InvalidArgument, "Uzun değer çok büyük");
  const JetFormat& f = store.format();
  const std::size_t kLvalSegment = f.lvalSegment();
  std::vector<std::uint8_t> field(FieldSize, 0);
  std::uint32_t len = static_cast<std::uint32_t>(data.size());
  if (data.size() <= f.inlineLongValueMax) {
    Put32(field.data(), len | Inline);
    field.insert(field.end(), data.begin(), data.end());
    return field;
  }
  if (data.size() <= kLvalSegment + 4) {
    RowPointer at = PlaceLvalRow(store, data.data(), data.size(), ownedMap, lastLvalPage);
    Put32(field.data(), len | SingleRow);
    Put32(field.data() + 4, RawRowPointer(at));
    return field;
  }
  // A chain: written from the last piece back so each piece knows its successor.
  std::vector<std::size_t> starts;
  for (std::size_t s = 0; s < data.size(); s += kLvalSegment) starts.push_back(s);
  std::uint32_t next = 0;
  std::vector<std::uint8_t> piece;
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    std::size_t n = std::min(kLvalSegment, data.size() - *it);
    piece.assign(4, 0);
    Put32(piece.data(), next);
    piece.insert(piece.end(), data.begin() + static_cast<long>(*it), data.begin() + static_cast<long>(*it + n));
    *lastLvalPage = 0;  // every piece fills a page of its own
    next = RawRowPointer(PlaceLvalRow(store, piece.data(), piece.size(), ownedMap, lastLvalPage));
  }
  Put32(field.data(), len | Chained);
  Put32(field.data() + 4, next);
  return field;
}

}  // namespace tezgah::jet
