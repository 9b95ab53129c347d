/*
 * Loads a whole database file into memory and turns its 4096-byte pages into table definitions,
 * raw rows and typed values that tests can compare. ReadTableDefinition and ReadRows both start
 * from the same definition page number, the first giving the layout and the second the row bytes;
 * ColumnValue needs both to produce one value. All of them work on the bytes held by the page
 * store, so it must outlive the page pointers taken from it. Input that doesn't fit the expected
 * layout mostly ends in nullopt or a skipped row, not an exception.
 */
#pragma once
// Just enough of an Access (Jet 4) file reader to compare the index
// entries Access wrote with the keys our encoder makes: table definitions
// (columns and physical indexes) found by page type, the rows of a table,
// and the values of the columns an index covers. Tests only; unencrypted
// files only.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/page_store.h"
#include "base/utf8.h"

namespace tezgah::test {

// Serves pages for reading: writes are dropped and allocate hands out page 0, so nothing done
// through the interface changes the loaded bytes.
class FilePageStore : public jet::PageStore {
 public:
  // A path that can't be opened leaves the data empty, so pageCount() is 0 and every read returns
  // false.
  explicit FilePageStore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::uint32_t pageSize() const override { return 4096; }
  // Integer division leaves out a partial last page: 10000 bytes count as 2 pages.
  std::size_t pageCount() const { return data_.size() / 4096; }
  bool read(jet::PageNumber page, std::vector<std::uint8_t>& bytes) override {
    if (page >= pageCount()) return false;
    bytes.assign(data_.begin() + page * 4096, data_.begin() + (page + 1) * 4096);
    return true;
  }
  void write(jet::PageNumber, const std::vector<std::uint8_t>&) override {}
  jet::PageNumber allocate(jet::PageNumber) override { return 0; }
  void release(jet::PageNumber) override {}
  // Makes no range check, so callers compare n with pageCount() first. The pointer aims into data_
  // and is good only while the store lives.
  const std::uint8_t* page(jet::PageNumber n) const { return data_.data() + n * 4096; }

 private:
  std::vector<std::uint8_t> data_;
};

struct AccessColumn {
  std::string name;
  std::uint8_t type = 0;
  std::uint16_t number = 0, varIndex = 0, fixedOffset = 0, length = 0;
  std::uint16_t sortOrder = 0;   // text: 1033 for General
  std::uint8_t sortVersion = 0;  // text: 0 for General as Jet 4 writes it
  std::uint8_t precision = 0, scale = 0;
  bool fixed = false;
};

struct AccessIndex {
  std::vector<std::pair<std::uint16_t, bool>> columns;  // column number, ascending
  jet::PageNumber root = 0;
  std::uint8_t flags = 0;
};

struct AccessTable {
  jet::PageNumber tdef = 0;
  std::vector<AccessColumn> columns;
  std::vector<AccessIndex> indexes;
};

inline std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is widened to unsigned before the shift, as 0x80 or more shifted by 24 would not
// fit a signed int.
inline std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::string Ucs2ToUtf8(const std::uint8_t* p, std::size_t bytes) {
  std::string out;
  // An odd byte at the end is left out, since a character needs two.
  for (std::size_t i = 0; i + 1 < bytes; i += 2) utf8::Append(out, static_cast<char32_t>(p[i] | (p[i + 1] << 8)));
  return out;
}

// Jet 4 text: UCS-2, or (after FF FE) runs of one-byte characters and of
// UCS-2 characters, each 00 byte switching between the two.
inline std::string DecodeText(const std::uint8_t* p, std::size_t n) {
  if (n < 2 || p[0] != 0xFF || p[1] != 0xFE) return Ucs2ToUtf8(p, n);
  std::string out;
  bool compressed = true;
  for (std::size_t i = 2; i < n;) {
    // Only the first byte of each unit is tested, so the zero high byte of a two-byte character
    // does not switch. FF FE 41 00 31 04 gives A, then a switch, then U+0431.
    if (p[i] == 0) {
      compressed = !compressed;
      ++i;
    } else if (compressed) {
      utf8::Append(out, p[i++]);
    } else if (i + 1 < n) {
      utf8::Append(out, static_cast<char32_t>(p[i] | (p[i + 1] << 8)));
      i += 2;
    } else {
      break;
    }
  }
  return out;
}

// A table definition, its continuation pages joined.
inline std::optional<AccessTable> ReadTableDefinition(FilePageStore& file, jet::PageNumber tdef) {
  std::vector<std::uint8_t> b;
  // The size cap ends the walk when continuation pages link back in a circle.
  for (jet::PageNumber p = tdef; p && p < file.pageCount() && b.size() < 64 * 4096;) {
    const std::uint8_t* pg = file.page(p);
    if (pg[0] != 0x02) return std::nullopt;
    // The first page keeps its header so that the offsets below count from the page start; later
    // pages drop their 8 header bytes so that records run on across the join.
    b.insert(b.end(), pg + (b.empty() ? 0 : 8), pg + 4096);
    p = U32(pg + 4);
  }
  if (b.size() < 63) return std::nullopt;
  AccessTable t;
  t.tdef = tdef;
  std::size_t ncols = U16(&b[45]);
  std::size_t nidx = U32(&b[47]), nreal = U32(&b[51]);
  // Rejects counts too large to be plausible before they drive the loops. nidx is read only for
  // this check.
  if (ncols > 255 || nidx > 64 || nreal > 64) return std::nullopt;
  // Column records begin after 12 bytes for each real index: with 2 of them, at 63 + 24 = 87.
  std::size_t o = 63 + 12 * nreal;
  // Captures o by reference, so each call checks against the current position.
  auto need = [&](std::size_t n) { return o + n <= b.size(); };
  for (std::size_t i = 0; i < ncols; ++i) {
    if (!need(25)) return std::nullopt;
    AccessColumn c;
    c.type = b[o];
    c.number = U16(&b[o + 5]);
    c.varIndex = U16(&b[o + 7]);
    // Bytes 11 and 12 are read both as precision and scale and as the sort order, and the column
    // type decides which reading counts. A text column with order 1033 (0x0409) therefore also
    // shows precision 9 and scale 4.
    c.precision = b[o + 11];
    c.scale = b[o + 12];
    c.sortOrder = U16(&b[o + 11]);
    c.sortVersion = b[o + 14];
    c.fixed = b[o + 15] & 0x01;
    c.fixedOffset = U16(&b[o + 21]);
    c.length = U16(&b[o + 23]);
    t.columns.push_back(c);
    o += 25;
  }
  // The names come after all the column records, in the same order, hence a second pass.
  for (AccessColumn& c : t.columns) {
    if (!need(2)) return std::nullopt;
    std::size_t len = U16(&b[o]);
    if (!need(2 + len)) return std::nullopt;
    c.name = Ucs2ToUtf8(&b[o + 2], len);
    o += 2 + len;
  }
  for (std::size_t i = 0; i < nreal; ++i) {
    if (!need(52)) return std::nullopt;
    AccessIndex ix;
    for (int k = 0; k < 10; ++k) {
      // Ten slots of three bytes, a column number and a direction byte; 0xFFFF marks an unused
      // slot.
      std::uint16_t col = U16(&b[o + 4 + 3 * k]);
      if (col != 0xFFFF) ix.columns.push_back({col, b[o + 6 + 3 * k] != 0});
    }
    ix.root = U32(&b[o + 38]);
    ix.flags = b[o + 46];
    t.indexes.push_back(ix);
    o += 52;
  }
  return t;
}

// Every live row of the table, by (page, row number); rows moved to an
// overflow page are read where they went.
inline std::map<jet::RowPointer, std::vector<std::uint8_t>> ReadRows(FilePageStore& file, jet::PageNumber tdef) {
  std::map<jet::RowPointer, std::vector<std::uint8_t>> rows;
  auto rowAt = [&](jet::PageNumber p, std::size_t r) -> std::optional<std::vector<std::uint8_t>> {
    const std::uint8_t* pg = file.page(p);
    std::size_t count = U16(pg + 12);
    if (r >= count) return std::nullopt;
    std::uint16_t off = U16(pg + 14 + 2 * r);
    std::size_t start = off & 0x1FFF;
    // Rows are packed from the page end downwards, so a row ends where the one before it starts.
    // With starts 4000 and 3900, row 0 is bytes 4000 to 4095 and row 1 is 3900 to 3999.
    std::size_t end = r == 0 ? 4096 : (U16(pg + 14 + 2 * (r - 1)) & 0x1FFF);
    // The low 13 bits are the offset and the top bits are flags; 0x8000 marks a row that is not
    // live.
    if (off & 0x8000 || start >= end) return std::nullopt;
    std::vector<std::uint8_t> bytes(pg + start, pg + end);
    if (off & 0x4000) {
      if (bytes.size() < 4) return std::nullopt;
      // The pointer holds the row in its low byte and the page in the three above: 05 12 00 00 is
      // row 5 of page 0x12.
      jet::PageNumber to = U32(bytes.data()) >> 8;
      std::size_t toRow = bytes[0];
      if (to >= file.pageCount() || file.page(to)[0] != 0x01) return std::nullopt;
      const std::uint8_t* tp = file.page(to);
      std::size_t tcount = U16(tp + 12);
      if (toRow >= tcount) return std::nullopt;
      // The target's flag bits are masked off, not tested, so the row is returned under the key of
      // the slot that points to it.
      std::size_t s = U16(tp + 14 + 2 * toRow) & 0x1FFF;
      std::size_t e = toRow == 0 ? 4096 : (U16(tp + 14 + 2 * (toRow - 1)) & 0x1FFF);
      if (s >= e) return std::nullopt;
      bytes.assign(tp + s, tp + e);
    }
    return bytes;
  };
  for (jet::PageNumber p = 0; p < file.pageCount(); ++p) {
    const std::uint8_t* pg = file.page(p);
    if (pg[0] != 0x01 || U32(pg + 4) != tdef) continue;
    std::size_t count = U16(pg + 12);
    // Row numbers are keyed as one byte; going past 255 would wrap onto earlier rows.
    for (std::size_t r = 0; r < count && r < 256; ++r)
      if (auto row = rowAt(p, r)) rows[{p, static_cast<std::uint8_t>(r)}] = std::move(*row);
  }
  return rows;
}

// The value of one column in a row, as the engine's Value. Memo, OLE and
// binary columns are not decoded (nullopt).
inline std::optional<jet::Value> ColumnValue(const AccessTable& t, const AccessColumn& c,
                                             const std::vector<std::uint8_t>& row) {
  using jet::Value;
  if (row.size() < 2) return std::nullopt;
  std::size_t ncols = U16(row.data());
  std::size_t maskLen = (ncols + 7) / 8;
  if (row.size() < 2 + maskLen) return std::nullopt;
  const std::uint8_t* mask = row.data() + row.size() - maskLen;
  // A set bit means the column has a value. A column numbered beyond the row's own count reads as
  // absent.
  bool present = c.number < ncols && (mask[c.number / 8] >> (c.number % 8)) & 1;
  // A boolean is stored in the mask bit itself, so this must come before the null test.
  if (c.type == 0x01) return Value{present};
  if (!present) return Value{jet::Null{}};
  const std::uint8_t* p = nullptr;
  std::size_t n = 0;
  if (c.fixed) {
    if (2u + c.fixedOffset + c.length > row.size()) return std::nullopt;
    p = row.data() + 2 + c.fixedOffset;
    n = c.length;
  } else {
    bool anyVar = false;
    for (const AccessColumn& x : t.columns) anyVar = anyVar || !x.fixed;
    if (!anyVar || row.size() < maskLen + 4) return std::nullopt;
    std::size_t end = row.size() - maskLen;
    std::size_t nvar = U16(row.data() + end - 2);
    // The offsets lie backwards before the count, one more than there are columns so that the last
    // value has an end. With nvar 2, offsets 0, 1 and 2 sit at end-4, end-6 and end-8.
    if (c.varIndex >= nvar || end < 4 + 2 * (nvar + 1)) return Value{jet::Null{}};
    auto offset = [&](std::size_t i) { return U16(row.data() + end - 4 - 2 * i); };
    std::size_t s = offset(c.varIndex), e = offset(c.varIndex + 1);
    if (s > e || e > row.size()) return std::nullopt;
    p = row.data() + s;
    n = e - s;
  }
  auto le = [&](int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  };
  switch (c.type) {
    case 0x02: return Value{static_cast<std::int64_t>(p[0])};
    // The step through int16_t carries the sign: FF FF becomes -1, not 65535.
    case 0x03: return Value{static_cast<std::int64_t>(static_cast<std::int16_t>(le(2)))};
    case 0x04: return Value{static_cast<std::int64_t>(static_cast<std::int32_t>(le(4)))};
    case 0x05: return Value{jet::Currency{static_cast<std::int64_t>(le(8))}};
    case 0x06: {
      std::uint32_t bits = static_cast<std::uint32_t>(le(4));
      float f;
      std::memcpy(&f, &bits, 4);
      return Value{f};
    }
    case 0x07:
    case 0x08: {
      std::uint64_t bits = le(8);
      double d;
      std::memcpy(&d, &bits, 8);
      return c.type == 0x07 ? Value{d} : Value{jet::DateTime{d}};
    }
    case 0x09: return Value{jet::Bytes(p, p + n)};
    case 0x0A: return Value{DecodeText(p, n)};
    case 0x0F: {
      if (n != 16) return std::nullopt;
      jet::Guid g;
      std::memcpy(g.bytes.data(), p, 16);
      return Value{g};
    }
    case 0x10: {
      if (n != 17) return std::nullopt;
      // Sign byte, then four 32-bit little-endian words, least significant first.
      jet::Decimal d;
      d.negative = p[0] & 0x80;
      // The scale comes from the column definition; the row holds only sign and magnitude.
      d.scale = c.scale;
      std::uint32_t w[4];
      for (int i = 0; i < 4; ++i) w[i] = U32(p + 1 + 4 * i);
      // The magnitude keeps three words, so a number needing the fourth is given up instead of cut
      // short.
      if (w[3]) return std::nullopt;
      d.magnitude = {w[0], w[1], w[2]};
      return Value{d};
    }
    default: return std::nullopt;
  }
}

}  // namespace tezgah::test
