/*
 * Turns the bytes of one index page into sorted entries or children and back, with every offset
 * taken from the format that the page size selects. Decoding restores the shared prefix to each
 * key, so callers work with whole keys; encoding takes it off again. Sizing, encoding and patching
 * rely on the same helpers for the stored count and shared prefix, so their byte counts agree.
 * Encoding checks no bounds: the caller first compares the data size with the capacity, as the
 * tree's flush does. A single leaf insertion can instead be patched into the old bytes, with a
 * full encode as the fallback.
 */
#include "engine/jet/index_page.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/jet/bytes.h"
#include "engine/jet/format.h"

namespace tezgah::jet {
namespace {


// The top byte is widened before its shift: as a promoted int, a value of 0x80 or more would shift
// into the sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t o) {
  return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (static_cast<std::uint32_t>(b[o + 3]) << 24);
}
void PutLe16(std::vector<std::uint8_t>& b, std::size_t o, std::uint32_t v) {
  b[o] = static_cast<std::uint8_t>(v);
  b[o + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutLe32(std::vector<std::uint8_t>& b, std::size_t o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Be(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

JetError Damaged(const std::string& what) { return JetError(ErrorKind::Damaged, "Dizin sayfası bozuk: " + what + "."); }

// On a node page this dereferences the child's max, so an index must stay below StoredCount, which
// leaves out a tail whose max may be unset.
const Bytes& KeyAt(const IndexPage& page, std::size_t i) {
  return page.leaf ? page.entries[i].key : page.children[i].max->key;
}

// Length of the prefix shared by every stored entry: that of the first and
// last keys, as the entries are sorted.
std::size_t SharedPrefix(const IndexPage& page, std::size_t count) {
  // A lone entry is stored whole and has nothing to share with, so its prefix counts as 0.
  if (count < 2) return 0;
  const Bytes& a = KeyAt(page, 0);
  const Bytes& b = KeyAt(page, count - 1);
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

// The last of several children goes into the header's tail field, not among the entries: three
// children give two entries and a tail. A lone child is stored as an entry, so it needs a max.
std::size_t StoredCount(const IndexPage& page) {
  if (page.leaf) return page.entries.size();
  return page.children.size() > 1 ? page.children.size() - 1 : page.children.size();
}

}  // namespace

int CompareEntries(const IndexEntry& a, const IndexEntry& b) {
  std::size_t n = std::min(a.key.size(), b.key.size());
  if (n) {
    int c = std::memcmp(a.key.data(), b.key.data(), n);
    if (c) return c < 0 ? -1 : 1;
  }
  // With equal leading bytes the shorter key sorts first, as in plain byte comparison.
  if (a.key.size() != b.key.size()) return a.key.size() < b.key.size() ? -1 : 1;
  if (a.row == b.row) return 0;
  return a.row < b.row ? -1 : 1;
}

std::size_t IndexPageMaxPrefix(std::uint32_t pageSize) {
  return FormatOfPageSize(pageSize).indexPage.prefixSize == 1 ? 0xFF : 0xFFFF;
}

std::size_t IndexPageCapacity(std::uint32_t pageSize) {
  const auto& x = FormatOfPageSize(pageSize).indexPage;
  std::size_t area = pageSize > x.entriesOffset ? pageSize - x.entriesOffset : 0;
  // Bit n marks an entry ending at byte n, so the last usable end is one less than the number of
  // bits. For Jet 4 that is (0x1E0 - 0x1B) * 8 - 1 = 3623, above the 3616 bytes of a 4096-byte
  // page's entry area, so the area is the limit.
  std::size_t maskBits = (x.entriesOffset - x.maskOffset) * 8 - 1;
  return std::min(area, maskBits);
}

std::size_t IndexPageDataSize(const IndexPage& page, std::size_t maxPrefix) {
  std::size_t count = StoredCount(page);
  std::size_t prefix = std::min(SharedPrefix(page, count), maxPrefix);
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i) total += KeyAt(page, i).size() + (page.leaf ? 4 : 8);
  // The first entry keeps the prefix and each later one drops it: three leaf keys of 10 bytes
  // sharing 6 need 3 * 14 - 6 * 2 = 30 bytes. The test for zero keeps count - 1 from wrapping.
  return count ? total - prefix * (count - 1) : 0;
}

void DecodeIndexPage(const std::vector<std::uint8_t>& b, IndexPage& page) {
  page = IndexPage{};
  const auto& x = FormatOfPageSize(b.size()).indexPage;
  const std::size_t kIndexEntriesOffset = x.entriesOffset, kIndexMaskOffset = x.maskOffset;
  if (b.size() < kIndexEntriesOffset + 16) throw Damaged("sayfa çok kısa");
  if (b[0] != kIndexLeafPage && b[0] != kIndexNodePage) throw Damaged("sayfa türü dizin değil");
  page.leaf = b[0] == kIndexLeafPage;
  page.level = b[x.levelOffset];
  page.prev = Le32(b, x.prevOffset);
  page.next = Le32(b, x.nextOffset);
  PageNumber tail = Le32(b, x.tailOffset);
  std::size_t prefixLen = x.prefixSize == 1 ? b[x.prefixOffset] : b[x.prefixOffset] | (b[x.prefixOffset + 1] << 8);
  const std::size_t trailer = page.leaf ? 4 : 8;
  const std::size_t area = b.size() - kIndexEntriesOffset;

  Bytes prefix;
  std::size_t start = 0;
  bool first = true;
  const IndexEntry* previous = nullptr;
  // Each set bit ends one entry and starts the next; the first entry starts at 0 without a mark.
  for (std::size_t bit = 0; bit < (kIndexEntriesOffset - kIndexMaskOffset) * 8; ++bit) {
    if (!(b[kIndexMaskOffset + bit / 8] & (1u << (bit % 8)))) continue;
    // Rejects a mark at 0, which would make an empty entry, and one past the area, which would
    // read beyond the page. An end equal to the area is valid: the page is full.
    if (bit <= start || bit > area) throw Damaged("giriş sınırları geçersiz");
    const std::uint8_t* raw = b.data() + kIndexEntriesOffset + start;
    std::size_t rawLen = bit - start;
    Bytes full;
    if (first) {
      if (prefixLen > rawLen) throw Damaged("ortak önek ilk girişten uzun");
      prefix.assign(raw, raw + prefixLen);
      full.assign(raw, raw + rawLen);
      first = false;
    } else {
      full = prefix;
      full.insert(full.end(), raw, raw + rawLen);
    }
    // The trailer has a fixed length and the key is whatever precedes it, at least one byte.
    // Twelve bytes on a leaf are 8 of key and 4 of row pointer.
    if (full.size() < trailer + 1) throw Damaged("giriş çok kısa");
    std::size_t keyLen = full.size() - trailer;
    IndexEntry e;
    e.key.assign(full.begin(), full.begin() + keyLen);
    e.row.page = Be(full.data() + keyLen, 3);
    e.row.row = full[keyLen + 3];
    // Order must be strict, so a repeated key and row pointer is refused too; the tree's binary
    // searches depend on it.
    if (previous && CompareEntries(*previous, e) >= 0) throw Damaged("girişler sırasız");
    if (page.leaf) {
      page.entries.push_back(std::move(e));
      // Pointed anew after every push_back, since the vector may have moved its elements.
      previous = &page.entries.back();
    } else {
      PageNumber child = Be(full.data() + keyLen + 4, 4);
      if (child == 0) throw Damaged("alt sayfa numarası sıfır");
      page.children.push_back({child, std::move(e)});
      previous = &*page.children.back().max;
    }
    start = bit;
  }
  // A leaf's tail field means nothing to the tree (readers ignore it).
  if (!page.leaf) {
    // The tail has no max on the page; the tree looks it up in the subtree when it needs one.
    if (tail) page.children.push_back({tail, std::nullopt});
    if (page.children.empty()) throw Damaged("ara sayfa boş");
    if (page.level == 0) throw Damaged("ara sayfanın düzeyi sıfır");
  }
}

std::vector<std::uint8_t> EncodeIndexPage(const IndexPage& page, PageNumber owner,
                                          std::uint32_t pageSize) {
  const auto& x = FormatOfPageSize(pageSize).indexPage;
  const std::size_t kIndexEntriesOffset = x.entriesOffset, kIndexMaskOffset = x.maskOffset;
  std::vector<std::uint8_t> b(pageSize, 0);
  b[0] = page.leaf ? kIndexLeafPage : kIndexNodePage;
  b[1] = 0x01;
  PutLe32(b, x.ownerOffset, owner);
  PutLe32(b, x.prevOffset, page.prev);
  PutLe32(b, x.nextOffset, page.next);
  // A lone child is written as an entry with its max, and the tail field stays 0, so decoding does
  // not see it twice.
  if (!page.leaf && page.children.size() > 1) PutLe32(b, x.tailOffset, page.children.back().page);
  b[x.levelOffset] = page.leaf ? 0 : page.level;

  std::size_t count = StoredCount(page);
  std::size_t prefix = SharedPrefix(page, count);
  if (x.prefixSize == 1) {
    // The length cut from the entries must be the one recorded, so a longer prefix is capped
    // before either use.
    prefix = std::min<std::size_t>(prefix, 0xFF);
    b[x.prefixOffset] = static_cast<std::uint8_t>(prefix);
  } else {
    PutLe16(b, x.prefixOffset, static_cast<std::uint32_t>(prefix));
  }
  std::size_t pos = 0;
  std::uint8_t* data = b.data() + kIndexEntriesOffset;
  auto put = [&](std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) data[pos++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  for (std::size_t i = 0; i < count; ++i) {
    const IndexEntry& e = page.leaf ? page.entries[i] : *page.children[i].max;
    std::size_t skip = i == 0 ? 0 : prefix;
    // Keys are short: a plain loop beats a call to memcpy per entry.
    for (std::size_t k = skip; k < e.key.size(); ++k) data[pos++] = e.key[k];
    put(e.row.page, 3);
    put(e.row.row, 1);
    if (!page.leaf) put(page.children[i].page, 4);
    // Marked after the entry is written, so the bit is its end: a first leaf entry with a 5-byte
    // key ends at 9, which is bit 1 of mask byte 1.
    b[kIndexMaskOffset + pos / 8] |= static_cast<std::uint8_t>(1u << (pos % 8));
  }
  PutLe16(b, x.freeSpaceOffset, static_cast<std::uint32_t>(pageSize - kIndexEntriesOffset - pos));
  return b;
}

// All checks come before the first write, so on false the bytes are untouched and can be encoded
// anew. The page links in the header are not rewritten, so the insertion must be the only change.
bool PatchLeafInsert(std::vector<std::uint8_t>& b, const IndexPage& page, std::size_t pos) {
  // `page` already holds the new entry at `pos`; `b` is the page before it.
  const auto& x = FormatOfPageSize(b.size()).indexPage;
  const std::size_t kIndexEntriesOffset = x.entriesOffset, kIndexMaskOffset = x.maskOffset;
  // A new first entry would have to be stored whole and the old first one shortened, which moving
  // bytes cannot do.
  if (!page.leaf || pos == 0 || pos >= page.entries.size() || b.size() < kIndexEntriesOffset) return false;
  std::size_t prefix = x.prefixSize == 1 ? b[x.prefixOffset] : b[x.prefixOffset] | (b[x.prefixOffset + 1] << 8);
  // The stored entries are already cut by the old prefix, so a different one would change them
  // all. A Jet 3 prefix above 255 also fails here, as the page records at most 255.
  if (SharedPrefix(page, page.entries.size()) != prefix) return false;
  const IndexEntry& e = page.entries[pos];
  if (e.key.size() < prefix) return false;
  std::size_t len = e.key.size() - prefix + 4;

  // Entry ends before the insertion point stay; later ones move by len.
  std::vector<std::uint16_t> ends;
  ends.reserve(page.entries.size());
  const std::size_t maskBytes = kIndexEntriesOffset - kIndexMaskOffset;
  for (std::size_t i = 0; i < maskBytes; ++i)
    for (std::uint8_t m = b[kIndexMaskOffset + i]; m; m &= static_cast<std::uint8_t>(m - 1))
      ends.push_back(static_cast<std::uint16_t>(i * 8 + std::countr_zero(m)));
  if (ends.size() + 1 != page.entries.size()) return false;
  std::size_t used = ends.empty() ? 0 : ends.back();
  // The new entry starts where its predecessor ends. With ends 12, 20, 28, position 2 and length
  // 8, bytes 20 to 28 move up by 8 and the ends become 12, 20, 28, 36.
  std::size_t at = ends[pos - 1];
  if (used + len > IndexPageCapacity(static_cast<std::uint32_t>(b.size()))) return false;

  std::uint8_t* data = b.data() + kIndexEntriesOffset;
  // The ranges may overlap, hence memmove, and it must run before the new entry overwrites the
  // gap.
  std::memmove(data + at + len, data + at, used - at);
  std::size_t w = at;
  for (std::size_t k = prefix; k < e.key.size(); ++k) data[w++] = e.key[k];
  data[w++] = static_cast<std::uint8_t>(e.row.page >> 16);
  data[w++] = static_cast<std::uint8_t>(e.row.page >> 8);
  data[w++] = static_cast<std::uint8_t>(e.row.page);
  data[w++] = e.row.row;

  // Cleared first, or the old marks of the moved entries would remain and split them wrongly.
  std::memset(b.data() + kIndexMaskOffset, 0, maskBytes);
  auto mark = [&](std::size_t end) { b[kIndexMaskOffset + end / 8] |= static_cast<std::uint8_t>(1u << (end % 8)); };
  for (std::size_t i = 0; i < ends.size(); ++i) mark(i < pos ? ends[i] : ends[i] + len);
  mark(at + len);
  PutLe16(b, x.freeSpaceOffset, static_cast<std::uint32_t>(b.size() - kIndexEntriesOffset - used - len));
  return true;
}

}  // namespace tezgah::jet
