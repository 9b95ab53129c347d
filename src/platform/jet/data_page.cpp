#include "platform/jet/data_page.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/jet/bytes.h"

namespace tezgah::jet {

namespace {

constexpr std::size_t kMapRowLength = 69;             // type + 64 bytes, as Access sizes them
constexpr std::uint32_t kPagesPerMapPage = (kPageSize - 4) * 8;
constexpr std::size_t kInlineLongValueMax = 64;
constexpr std::size_t kLvalSegment = kPageSize - kDataHeader - 2 - 4;  // one row filling a page
constexpr std::size_t kMaxLongValue = 256u << 20;

struct MapRow {
  PageNumber page;
  std::size_t start, end;
};

MapRow LocateMap(FileStore& store, std::uint32_t map) {
  RowPointer rp = RowPointerFrom(map);
  PageRef p = store.get(rp.page);
  if ((*p)[0] != 0x01) throw Damage("sayfa kullanım haritası bulunamadı");
  RowSpan s = FindRow(*p, rp.row);
  if (s.end - s.start < 1) throw Damage("sayfa kullanım haritası boş");
  return {rp.page, s.start, s.end};
}

}  // namespace

std::uint16_t RowCount(const PageBuffer& page) { return U16(page, 12); }

RowSpan FindRow(const PageBuffer& page, std::size_t row) {
  std::uint16_t rows = RowCount(page);
  if (row >= rows || kDataHeader + 2 * rows > kPageSize) throw Damage("satır bulunamadı");
  std::uint16_t raw = U16(page, kDataHeader + 2 * row);
  RowSpan s;
  s.flags = raw & 0xE000;
  s.start = raw & kRowOffsetMask;
  s.end = row == 0 ? kPageSize : (U16(page, kDataHeader + 2 * (row - 1)) & kRowOffsetMask);
  if (s.start < kDataHeader + 2 * rows || s.start > s.end || s.end > kPageSize)
    throw Damage("satır konumları geçersiz");
  return s;
}

std::size_t FreeSpace(const PageBuffer& page) { return U16(page, 2); }

void InitDataPage(PageBuffer& page, std::uint32_t owner) {
  std::fill(page.begin(), page.end(), 0);
  page[0] = 0x01;
  page[1] = 0x01;
  Put16(page.data() + 2, static_cast<std::uint16_t>(kPageSize - kDataHeader));
  Put32(page.data() + 4, owner);
}

bool AddRow(PageBuffer& page, const std::uint8_t* row, std::size_t length, std::uint8_t* rowNumber) {
  std::uint16_t rows = RowCount(page);
  std::size_t free = FreeSpace(page);
  if (rows >= 255 || length + 2 > free) return false;
  std::size_t top = rows == 0 ? kPageSize : (U16(page, kDataHeader + 2 * (rows - 1)) & kRowOffsetMask);
  std::size_t start = top - length;
  if (start < kDataHeader + 2 * (rows + 1)) return false;
  std::memcpy(page.data() + start, row, length);
  Put16(page.data() + kDataHeader + 2 * rows, static_cast<std::uint16_t>(start));
  Put16(page.data() + 12, static_cast<std::uint16_t>(rows + 1));
  Put16(page.data() + 2, static_cast<std::uint16_t>(free - length - 2));
  if (rowNumber) *rowNumber = static_cast<std::uint8_t>(rows);
  return true;
}

std::vector<PageNumber> ReadUsageMap(FileStore& store, std::uint32_t map) {
  MapRow m = LocateMap(store, map);
  PageRef p = store.get(m.page);
  const PageBuffer& b = *p;
  std::vector<PageNumber> pages;
  std::uint8_t type = b[m.start];
  if (type == 0x00) {
    if (m.end - m.start < 5) throw Damage("sayfa kullanım haritası kısa");
    PageNumber first = U32(b, m.start + 1);
    for (std::size_t i = m.start + 5; i < m.end; ++i) {
      if (!b[i]) continue;
      for (int bit = 0; bit < 8; ++bit)
        if (b[i] & (1u << bit)) pages.push_back(first + static_cast<PageNumber>((i - m.start - 5) * 8 + bit));
    }
  } else if (type == 0x01) {
    std::set<PageNumber> seen;
    std::size_t slots = (m.end - m.start - 1) / 4;
    for (std::size_t k = 0; k < slots; ++k) {
      PageNumber mp = U32(b, m.start + 1 + 4 * k);
      if (mp == 0) continue;
      if (!seen.insert(mp).second) throw Damage("sayfa kullanım haritası tekrarlanıyor");
      PageRef q = store.get(mp);
      if ((*q)[0] != 0x05) throw Damage("kullanım haritası sayfası geçersiz");
      for (std::size_t i = 4; i < kPageSize; ++i) {
        std::uint8_t v = (*q)[i];
        if (!v) continue;
        for (int bit = 0; bit < 8; ++bit)
          if (v & (1u << bit))
            pages.push_back(static_cast<PageNumber>(k * kPagesPerMapPage + (i - 4) * 8 + bit));
      }
    }
  } else {
    throw Damage("bilinmeyen sayfa kullanım haritası türü");
  }
  return pages;
}

std::vector<std::uint8_t> InlineMapRow(PageNumber start) {
  std::vector<std::uint8_t> r(kMapRowLength, 0);
  Put32(r.data() + 1, start);
  return r;
}

std::vector<std::uint8_t> ReferenceMapRow() {
  std::vector<std::uint8_t> r(kMapRowLength, 0);
  r[0] = 0x01;
  return r;
}

void UsageMapSet(FileStore& store, std::uint32_t map, PageNumber page, bool present) {
  MapRow m = LocateMap(store, map);
  PageRef ref = store.get(m.page);
  std::uint8_t type = (*ref)[m.start];
  if (type == 0x00) {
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
    b[m.start] = 0x01;
    pages.push_back(page);
    for (PageNumber p : pages) UsageMapSet(store, map, p, true);
    return;
  }
  if (type != 0x01) throw Damage("bilinmeyen sayfa kullanım haritası türü");
  std::size_t slot = page / kPagesPerMapPage;
  if (1 + 4 * (slot + 1) > m.end - m.start) throw JetError(ErrorKind::Refused, "Veritabanı en büyük boyutuna ulaştı");
  PageNumber mp = U32(*ref, m.start + 1 + 4 * slot);
  if (mp == 0) {
    if (!present) return;
    mp = store.allocate(0);
    PageBuffer& np = store.modify(mp);
    np[0] = 0x05;
    np[1] = 0x01;
    Put32(store.modify(m.page).data() + m.start + 1 + 4 * slot, mp);
  }
  PageBuffer& q = store.modify(mp);
  std::size_t bit = page % kPagesPerMapPage;
  std::uint8_t& v = q[4 + bit / 8];
  v = present ? static_cast<std::uint8_t>(v | (1u << (bit % 8))) : static_cast<std::uint8_t>(v & ~(1u << (bit % 8)));
}

std::vector<std::uint8_t> ReadLongValue(FileStore& store, const std::uint8_t* field, std::size_t length) {
  if (length < 12) throw Damage("uzun değer alanı kısa");
  std::uint32_t head = U32(field, length, 0);
  std::size_t total = head & 0x3FFFFFFF;
  std::uint32_t kind = head & 0xC0000000;
  if (total > kMaxLongValue) throw Damage("uzun değer çok büyük");
  if (kind == 0x80000000) {
    if (12 + total > length) throw Damage("uzun değer alanın dışına taşıyor");
    return std::vector<std::uint8_t>(field + 12, field + 12 + total);
  }
  RowPointer at = RowPointerFrom(U32(field, length, 4));
  std::vector<std::uint8_t> out;
  // A long value's pages are LVAL data pages; a value whose parts hold less
  // than its length says is cut short.
  auto lvalPage = [&](PageNumber page) {
    PageRef p = store.get(page);
    if ((*p)[0] != 0x01 || U32(*p, 4) != kLvalOwner) throw Damage("uzun değer sayfası geçersiz");
    return p;
  };
  if (kind == 0x40000000) {
    PageRef p = lvalPage(at.page);
    RowSpan s = FindRow(*p, at.row);
    if (s.end - s.start < total) throw Damage("uzun değer eksik");
    out.assign(p->begin() + static_cast<long>(s.start), p->begin() + static_cast<long>(s.start + total));
    return out;
  }
  if (kind != 0) throw Damage("uzun değer türü geçersiz");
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
  if (data.size() > kMaxLongValue) throw JetError(ErrorKind::InvalidArgument, "Uzun değer çok büyük");
  std::vector<std::uint8_t> field(12, 0);
  std::uint32_t len = static_cast<std::uint32_t>(data.size());
  if (data.size() <= kInlineLongValueMax) {
    Put32(field.data(), len | 0x80000000u);
    field.insert(field.end(), data.begin(), data.end());
    return field;
  }
  if (data.size() <= kLvalSegment + 4) {
    RowPointer at = PlaceLvalRow(store, data.data(), data.size(), ownedMap, lastLvalPage);
    Put32(field.data(), len | 0x40000000u);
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
  Put32(field.data(), len);
  Put32(field.data() + 4, next);
  return field;
}

}  // namespace tezgah::jet
