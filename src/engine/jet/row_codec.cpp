/*
 * Turns stored rows into column values and back. DecodeRow works from the row's end: it finds the
 * null mask, then the variable offsets in front of it, and only then walks the columns in
 * definition order. EncodeRow works forwards: the column count and fixed area, the variable data
 * in slot order, then the trailer. Both take a column's place (number, fixedOffset, varIndex) from
 * the table definition and the variations in layout from its format, so a change on one side needs
 * its counterpart on the other. Long values come in through ReadLongValue and go out through the
 * LongValueSink callback.
 */
#include "engine/jet/row_codec.h"

#include <cstdio>
#include <cstring>

#include "engine/jet/bytes.h"
#include "engine/jet/extended_date.h"
#include "engine/jet/text_codec.h"

namespace tezgah::jet {

// Boolean gives 0 because its value is a bit of the null mask and takes no room among the fixed
// columns. Unlisted types give 0 too, so callers read 0 as "no size known" and fall back on the
// declared length or on raw bytes.
std::uint16_t FixedSize(ColumnType type) {
  switch (type) {
    case ColumnType::Boolean: return 0;
    case ColumnType::Byte: return 1;
    case ColumnType::Integer: return 2;
    case ColumnType::Long: return 4;
    case ColumnType::Single: return 4;
    case ColumnType::Currency:
    case ColumnType::Double:
    case ColumnType::DateTime: return 8;
    case ColumnType::Guid: return 16;
    case ColumnType::Numeric: return 17;
    case ColumnType::Complex: return 4;
    case ColumnType::BigInt: return 8;
    case ColumnType::DateTimeExtended: return 42;
    default: return 0;
  }
}

namespace {

// Copies the bytes instead of casting the pointer, since a field may start at any offset and a
// direct read could be misaligned. The bytes are taken in the machine's own order.
template <typename T>
T Raw(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Assigns the alternative itself rather than a whole Value: a row's values
// keep their types from row to row, so this is a plain store.
// `type` is the column's, or the result type of a calculated one.
void DecodeFixed(const ColumnDef& c, ColumnType type, const std::uint8_t* p, Value& out) {
  switch (type) {
    case ColumnType::Byte: out = static_cast<std::int64_t>(p[0]); return;
    case ColumnType::Integer: out = static_cast<std::int64_t>(Raw<std::int16_t>(p)); return;
    case ColumnType::Long:
    case ColumnType::Complex: out = static_cast<std::int64_t>(Raw<std::int32_t>(p)); return;
    case ColumnType::BigInt: out = Raw<std::int64_t>(p); return;
    case ColumnType::DateTimeExtended: {
      // The string left in the slot by the previous row is reused, which keeps its buffer.
      std::string* s = std::get_if<std::string>(&out);
      if (!s) s = &out.emplace<std::string>();
      ExtendedDateTime value;
      if (!DecodeExtendedDateTime(p, value)) throw Damage("'" + c.name + "' sütununun genişletilmiş tarih/saat değeri geçersiz");
      *s = FormatExtendedDateTime(value);
      return;
    }
    case ColumnType::Currency: out = Currency{Raw<std::int64_t>(p)}; return;
    case ColumnType::Single: out = Raw<float>(p); return;
    case ColumnType::Double: out = Raw<double>(p); return;
    case ColumnType::DateTime: out = DateTime{Raw<double>(p)}; return;
    case ColumnType::Guid: {
      Guid g;
      std::memcpy(g.bytes.data(), p, 16);
      out = g;
      return;
    }
    case ColumnType::Numeric: {
      // The scale is not stored with the value, so it comes from the column. magnitude[0] is the
      // least significant word and lies last: w = 0 reads at p + 13, w = 2 at p + 5, and the word
      // at p + 1 is skipped.
      Decimal d;
      d.negative = p[0] != 0;
      d.scale = c.scale;
      // Four 32-bit words, most significant first; the top one is beyond 96 bits.
      for (int w = 0; w < 3; ++w) d.magnitude[static_cast<std::size_t>(w)] = Raw<std::uint32_t>(p + 1 + 4 * (3 - w));
      out = d;
      return;
    }
    default: break;
  }
  out = Null{};
}

// Types whose stored form the engine knows; others are read as bytes.
bool KnownType(ColumnType t) {
  return FixedSize(t) > 0 || t == ColumnType::Boolean || t == ColumnType::Text || t == ColumnType::Binary ||
         t == ColumnType::Memo || t == ColumnType::OLE;
}

// A calculated column's value inside its envelope: 16 bytes, the value's
// length (4 bytes), the value, 3 bytes.
void UnwrapCalculated(const ColumnDef& c, const std::uint8_t*& p, std::size_t& n) {
  // Moves p to the value and cuts n down to its length: an 8-byte double in a 31-byte envelope (20
  // + 8 + 3) leaves p 20 bytes on and n at 8. The first check must precede the second, whose
  // subtraction would otherwise wrap.
  constexpr std::size_t kLengthAt = 16, kDataAt = 20;
  if (n < kDataAt) throw Damage("'" + c.name + "' hesaplanan sütununun değeri kısa");
  const std::size_t length = U32(p, n, kLengthAt);
  if (length > n - kDataAt) throw Damage("'" + c.name + "' hesaplanan sütununun değeri taşıyor");
  p += kDataAt;
  n = length;
}

// An expression's decimal result: 2 bytes, the scale, the sign (0x80
// negative), then the 96-bit magnitude as its high 32 bits and low 64 bits.
Decimal CalculatedDecimal(const std::uint8_t* p) {
  // Reads up to p + 15, so the caller checks for 16 bytes first. The low 64 bits have their lower
  // word in front, which is why magnitude[0] comes from p + 8 and magnitude[1] from p + 12. Here
  // the value carries its own scale.
  Decimal d;
  d.scale = p[2];
  d.negative = (p[3] & 0x80) != 0;
  d.magnitude[2] = Raw<std::uint32_t>(p + 4);
  d.magnitude[0] = Raw<std::uint32_t>(p + 8);
  d.magnitude[1] = Raw<std::uint32_t>(p + 12);
  return d;
}

// Takes the value already out of its envelope. An empty value means Null except for the text
// types, where it goes to the text decoder like any other text. A fixed type whose value is
// shorter than it needs, such as a Numeric of 10 bytes, is kept as raw bytes instead of being read
// past its end.
template <typename Text>
void DecodeCalculated(const ColumnDef& c, const std::uint8_t* p, std::size_t n, Value& out, Text&& text) {
  const ColumnType type = c.valueType();
  if (n == 0 && type != ColumnType::Text && type != ColumnType::Memo)
    out = Null{};  // the expression gave Null
  else if (type == ColumnType::Text || type == ColumnType::Memo)
    text(p, n, out);
  else if (type == ColumnType::Boolean)
    out = n > 0 && p[0] != 0;
  else if (type == ColumnType::Numeric && n >= 16)
    out = CalculatedDecimal(p);
  else if (FixedSize(type) > 0 && n >= FixedSize(type)) {
    DecodeFixed(c, type, p, out);
  } else {
    out = Bytes(p, p + n);
  }
}

}  // namespace

namespace {

// Jet 3 keeps one byte per offset: a jump table, just before the variable
// column count, lists (last first) the variable column at which offsets
// pass each further 256 bytes; the end-of-data offset counts as one more
// column. The table's length follows from the row's length, which may leave
// one unused entry.
void Jet3VarOffsets(const std::uint8_t* row, std::size_t length, std::size_t maskSize, std::size_t varCount,
                    std::uint16_t* offsets) {
  // With length 600, a 2-byte mask and 5 variable columns, the count is at 597, two jump entries
  // lie at 596 and 595, column 0's offset is at 594 and the end-of-data offset at 589. The check
  // below keeps first at or above varCount, so row[first - i] cannot fall in front of the row.
  // DecodeRow has already made sure that mask and count fit.
  const std::size_t countAt = length - maskSize - 1;  // the variable column count
  std::size_t jumps = (length - 1) / 256;
  if (countAt < jumps + varCount + 1) throw Damage("satırın değişken alan tablosu taşıyor");
  const std::size_t first = countAt - jumps - 1;  // offset of variable column 0; the others precede it
  // Drops the unused entry after first is fixed, as it still takes up a byte. With length 514, a
  // 1-byte mask and 3 columns, two entries are reserved and first is 509, but (509 - 3) / 256 is
  // 1, so only the entry at 511 is used.
  if ((first - varCount) / 256 < jumps) --jumps;
  std::size_t used = 0;
  // Each jump entry equal to i adds 256 from column i on: a stored byte of 44 after one jump means
  // offset 300. A loop is needed because one long column can pass several 256-byte bounds, and
  // then the same column number is listed repeatedly.
  for (std::size_t i = 0; i <= varCount; ++i) {
    while (used < jumps && row[countAt - 1 - used] == i) ++used;
    offsets[i] = static_cast<std::uint16_t>(row[first - i] + 256 * used);
  }
}

}  // namespace

// The caller can pass the same vector for row after row, so that its strings keep their buffers.
// When this throws, out may already hold some of the damaged row's values.
void DecodeRow(FileStore& store, const TableDefinition& def, const std::uint8_t* row, std::size_t length,
               std::vector<Value>& out) {
  const JetFormat& f = *def.format;
  const std::size_t countSize = f.row.countSize;
  const std::uint16_t codePage = store.header().codePage;
  if (out.size() != def.columns.size()) out.resize(def.columns.size());
  if (length < countSize) throw Damage("satır çok kısa");
  std::size_t rowCols = countSize == 1 ? row[0] : U16(row, length, 0);
  std::size_t maskSize = (rowCols + 7) / 8;
  if (maskSize > length) throw Damage("satırın boş değer haritası taşıyor");
  const std::uint8_t* mask = row + length - maskSize;
  std::size_t varCount = 0;
  bool anyVar = def.variableColumns > 0;
  // Rows of a table without variable columns have no offset table, only the mask; EncodeRow
  // decides by the same condition.
  for (std::size_t i = 0; i < def.columns.size() && !anyVar; ++i) anyVar = !def.columns[i].fixed();
  // Room for 257 variable columns and the end-of-data offset without an allocation. A one-byte
  // count cannot exceed this; a two-byte count can claim more, and bigOffsets then takes over.
  std::uint16_t smallOffsets[258];
  std::vector<std::uint16_t> bigOffsets;
  std::uint16_t* offsets = smallOffsets;
  if (anyVar) {
    if (length < maskSize + countSize + countSize) throw Damage("satır çok kısa");
    std::size_t base = length - maskSize - countSize;
    varCount = countSize == 1 ? row[base] : U16(row, length, base);
    if (f.row.jumpTable) {
      Jet3VarOffsets(row, length, maskSize, varCount, offsets);
    } else {
      std::size_t tableBytes = 2 * (varCount + 1);
      // Keeps the lowest table position, base - 2 * (varCount + 1), from dropping below the start
      // of the row.
      if (length < maskSize + 2 + tableBytes) throw Damage("satırın değişken alan tablosu taşıyor");
      if (varCount + 1 > 258) {
        bigOffsets.resize(varCount + 1);
        offsets = bigOffsets.data();
      }
      // Column 0's offset lies nearest the count. With base 50 and two variable columns, column 0
      // is read at 48, column 1 at 46 and the end of data at 44.
      for (std::size_t i = 0; i <= varCount; ++i) offsets[i] = U16(row, length, base - 2 * (i + 1));
    }
  }
  auto text = [&](const std::uint8_t* p, std::size_t n, Value& into) {
    std::string* s = std::get_if<std::string>(&into);
    if (!s) s = &into.emplace<std::string>();
    if (f.unicode)
      DecodeJetTextInto(p, n, *s);
    else
      DecodeCodePageInto(p, n, codePage, *s);
  };
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    // A set bit means the value is there; column 10 is bit 2 of mask byte 1. A column numbered
    // past the row's own count has no bit in this row and reads as absent, so the row's count is
    // used here and not the table's.
    bool present = c.number < rowCols && (mask[c.number / 8] & (1u << (c.number % 8)));
    // The mask bit is the value itself, so a plain Yes/No column cannot give Null.
    if (c.type == ColumnType::Boolean && !c.calculated()) {
      out[i] = present;
      continue;
    }
    if (!present) {
      out[i] = Null{};
      continue;
    }
    if (c.fixed() && c.calculated()) {
      // Access keeps calculated results in the variable part; an envelope
      // among the fixed columns is read the same way.
      std::size_t at = countSize + static_cast<std::size_t>(c.fixedOffset);
      Need(length, at, c.length, "sabit alan");
      const std::uint8_t* p = row + at;
      std::size_t n = c.length;
      UnwrapCalculated(c, p, n);
      DecodeCalculated(c, p, n, out[i], text);
      continue;
    }
    if (c.fixed()) {
      std::uint16_t size = FixedSize(c.type);
      if (size == 0) size = c.length;
      std::size_t at = countSize + static_cast<std::size_t>(c.fixedOffset);
      // The declared length allows two bytes a character, while code page text is taken at one: a
      // length of 40 means 20 stored bytes.
      if (c.type == ColumnType::Text && !f.unicode) size = static_cast<std::uint16_t>(size / 2);
      Need(length, at, size, "sabit alan");
      if (c.type == ColumnType::Text || c.type == ColumnType::Binary || !KnownType(c.type)) {
        if (c.type == ColumnType::Text)
          text(row + at, size, out[i]);
        else
          out[i] = Bytes(row + at, row + at + size);
        continue;
      }
      DecodeFixed(c, c.type, row + at, out[i]);
      continue;
    }
    // The row was written with fewer variable slots than this column needs. Past this test,
    // offsets[varIndex + 1] is at most the end-of-data entry.
    if (c.varIndex >= varCount) {
      out[i] = Null{};
      continue;
    }
    std::size_t start = offsets[c.varIndex], end = offsets[c.varIndex + 1];
    // The offsets come from the row itself, so both bounds are tested before a byte is read
    // through them.
    if (start > end || end > length) throw Damage("değişken alan konumu geçersiz");
    const std::uint8_t* p = row + start;
    std::size_t n = end - start;
    if (c.calculated()) {
      // A text result without a length is a memo's: its envelope is a long value.
      std::vector<std::uint8_t> data;
      if (c.type == ColumnType::Text && c.length == 0) {
        data = ReadLongValue(store, p, n);
        // p now points into data, which has to stay alive until DecodeCalculated has copied the
        // value out.
        p = data.data();
        n = data.size();
      }
      UnwrapCalculated(c, p, n);
      DecodeCalculated(c, p, n, out[i], text);
      continue;
    }
    if (!KnownType(c.type)) {
      out[i] = Bytes(p, p + n);
      continue;
    }
    switch (c.type) {
      case ColumnType::Text: text(p, n, out[i]); break;
      case ColumnType::Binary: out[i] = Bytes(p, p + n); break;
      case ColumnType::Memo: {
        std::vector<std::uint8_t> data = ReadLongValue(store, p, n);
        text(data.data(), data.size(), out[i]);
        break;
      }
      case ColumnType::OLE: out[i] = ReadLongValue(store, p, n); break;
      default:
        // A fixed type stored as variable (seen in converted files).
        if (n >= FixedSize(c.type) && FixedSize(c.type) > 0)
          DecodeFixed(c, c.type, p, out[i]);
        else
          out[i] = Null{};
        break;
    }
  }
}

namespace {

[[noreturn]] void NotInCodePage(const ColumnDef& c, std::uint16_t codePage) {
  throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütununa yazılan metnin bir karakteri veritabanının kod sayfasında (" +
                                                 std::to_string(codePage) + ") yok");
}

[[noreturn]] void WrongValue(const ColumnDef& c) {
  throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütununa uygun olmayan değer");
}

// A bool counts as a number here, with true as -1, Access's value for Yes. The bounds are
// inclusive and are the caller's, so the later narrowing cast cannot lose bits.
std::int64_t AsInt(const ColumnDef& c, const Value& v, std::int64_t lo, std::int64_t hi) {
  std::int64_t n = 0;
  if (auto* i = std::get_if<std::int64_t>(&v))
    n = *i;
  else if (auto* b = std::get_if<bool>(&v))
    n = *b ? -1 : 0;
  else
    WrongValue(c);
  if (n < lo || n > hi) throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütunu için değer aralık dışında");
  return n;
}

double AsDouble(const ColumnDef& c, const Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* t = std::get_if<DateTime>(&v)) return t->days;
  WrongValue(c);
}

// Writes exactly FixedSize(c.type) bytes at p, where EncodeRow has already made room. Null must be
// handled before the call, since no type here accepts it.
void EncodeFixed(const ColumnDef& c, const Value& v, std::uint8_t* p) {
  switch (c.type) {
    case ColumnType::Byte: p[0] = static_cast<std::uint8_t>(AsInt(c, v, 0, 255)); return;
    case ColumnType::Integer: {
      auto n = static_cast<std::int16_t>(AsInt(c, v, -32768, 32767));
      std::memcpy(p, &n, 2);
      return;
    }
    case ColumnType::Long: {
      auto n = static_cast<std::int32_t>(AsInt(c, v, INT32_MIN, INT32_MAX));
      std::memcpy(p, &n, 4);
      return;
    }
    case ColumnType::BigInt: {
      const std::int64_t n = AsInt(c, v, INT64_MIN, INT64_MAX);
      std::memcpy(p, &n, 8);
      return;
    }
    case ColumnType::DateTimeExtended: {
      auto* text = std::get_if<std::string>(&v);
      ExtendedDateTime value;
      if (!text || !ParseExtendedDateTime(*text, value)) WrongValue(c);
      EncodeExtendedDateTime(value, p);
      return;
    }
    case ColumnType::Currency: {
      std::int64_t n = 0;
      if (auto* cur = std::get_if<Currency>(&v))
        n = cur->tenThousandths;
      else if (auto* i = std::get_if<std::int64_t>(&v))
        n = *i * 10000;
      else
        WrongValue(c);
      std::memcpy(p, &n, 8);
      return;
    }
    case ColumnType::Single: {
      float f = static_cast<float>(AsDouble(c, v));
      std::memcpy(p, &f, 4);
      return;
    }
    case ColumnType::Double:
    case ColumnType::DateTime: {
      double d = AsDouble(c, v);
      std::memcpy(p, &d, 8);
      return;
    }
    case ColumnType::Guid: {
      auto* g = std::get_if<Guid>(&v);
      if (!g) WrongValue(c);
      std::memcpy(p, g->bytes.data(), 16);
      return;
    }
    case ColumnType::Numeric: {
      auto* d = std::get_if<Decimal>(&v);
      if (!d) WrongValue(c);
      // Only sign and magnitude are stored, so the magnitude must already be in the column's
      // scale: 12.5 in a column of scale 2 is 1250. The memset also clears the top word, which the
      // loop does not write.
      p[0] = d->negative ? 0x80 : 0x00;
      std::memset(p + 1, 0, 16);
      for (int w = 0; w < 3; ++w) std::memcpy(p + 1 + 4 * (3 - w), &d->magnitude[static_cast<std::size_t>(w)], 4);
      return;
    }
    default: WrongValue(c);
  }
}

}  // namespace

namespace {

// The end of a Jet 3 row after its data: the variable offsets (end of data
// first, column 0 last), the jump table (its first entry last), the
// variable column count and the null mask.
void AppendJet3Trailer(std::vector<std::uint8_t>& row, const std::uint16_t* offsets, std::size_t varSlots,
                       const std::uint8_t* mask, std::size_t maskSize) {
  const std::size_t dataEnd = row.size();
  const std::size_t base = dataEnd + (varSlots + 1) + 1 + maskSize;
  // The jump entries lengthen the row and so can call for another entry; this repeats until the
  // count agrees with the one Jet3VarOffsets derives from the length. A base of 512 needs one
  // entry by its own length, but 513 bytes call for two, and at 514 the count stays 2.
  std::size_t jumps = 0;
  while ((base + jumps - 1) / 256 != jumps) jumps = (base + jumps - 1) / 256;
  // Only the low byte is kept (300 becomes 44); the jump table carries the rest.
  for (std::size_t slot = varSlots + 1; slot-- > 0;) row.push_back(static_cast<std::uint8_t>(offsets[slot]));
  // For offsets 10, 300 and an end of data at 520, slot 1 is the first past 256 and slot 2 the
  // first past 512, so the bytes written are 2, then 1.
  for (std::size_t j = jumps; j-- > 0;) {
    // The first variable column (the end of data counting as one more)
    // whose offset passes 256 (j + 1); none when the data ends before.
    std::uint8_t first = 0xFF;
    for (std::size_t slot = 0; slot <= varSlots; ++slot)
      if (offsets[slot] >= 256 * (j + 1)) {
        first = static_cast<std::uint8_t>(slot);
        break;
      }
    row.push_back(first);
  }
  row.push_back(static_cast<std::uint8_t>(varSlots));
  row.insert(row.end(), mask, mask + maskSize);
}

}  // namespace

// values must hold an entry for each column, in step with def.columns. The sink is called while
// the variable slots are being filled, so a row refused later for its size has already handed over
// its earlier long values.
std::vector<std::uint8_t> EncodeRow(const TableDefinition& def, const std::vector<Value>& values, std::uint16_t codePage,
                                    const LongValueSink& longValues) {
  const JetFormat& f = *def.format;
  const std::size_t countSize = f.row.countSize;
  std::size_t rowCols = def.maxColumns;
  std::size_t fixedEnd = 0;
  std::size_t varSlots = def.variableColumns;
  for (const auto& c : def.columns) {
    // The definition's counts are only a starting point: a column with a higher number or slot
    // raises them, so that each column has its mask bit and offset.
    rowCols = std::max<std::size_t>(rowCols, c.number + 1u);
    if (c.fixed() && c.type != ColumnType::Boolean)
      fixedEnd = std::max<std::size_t>(fixedEnd, c.fixedOffset + static_cast<std::size_t>(FixedSize(c.type) ? FixedSize(c.type) : c.length));
    if (!c.fixed()) varSlots = std::max<std::size_t>(varSlots, c.varIndex + 1u);
  }
  // These limits guard the fixed arrays below: 2048 mask bits in 256 bytes, and 256 slots with one
  // more offset for the end. A one-byte count cannot express more than 255.
  if (varSlots > 256 || rowCols > 2048 || (countSize == 1 && (varSlots > 255 || rowCols > 255)))
    throw JetError(ErrorKind::NotSupported, "Tablo tanımı satır yazmak için çok büyük");
  std::uint8_t mask[256] = {};
  std::size_t maskSize = (rowCols + 7) / 8;
  int slotColumn[256];
  // -1 marks a slot that no column claims; it still gets an offset, with no data.
  std::fill(std::begin(slotColumn), std::end(slotColumn), -1);
  std::vector<std::uint8_t> row;
  row.reserve(2 + fixedEnd + 16 * varSlots + 2 * varSlots + 4 + maskSize);
  row.resize(countSize + fixedEnd, 0);
  if (countSize == 1)
    row[0] = static_cast<std::uint8_t>(rowCols);
  else
    Put16(row.data(), static_cast<std::uint16_t>(rowCols));
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    const Value& v = values[i];
    if (c.type == ColumnType::Boolean) {
      // Null ends up as No, since a mask bit has no third state.
      bool on = false;
      if (auto* b = std::get_if<bool>(&v))
        on = *b;
      else if (auto* n = std::get_if<std::int64_t>(&v))
        on = *n != 0;
      else if (!IsNull(v))
        WrongValue(c);
      if (on) mask[c.number / 8] |= static_cast<std::uint8_t>(1u << (c.number % 8));
      continue;
    }
    if (!c.fixed()) {
      slotColumn[c.varIndex] = static_cast<int>(i);
      if (IsNull(v)) continue;
    }
    if (IsNull(v)) continue;
    mask[c.number / 8] |= static_cast<std::uint8_t>(1u << (c.number % 8));
    if (c.fixed()) EncodeFixed(c, v, row.data() + countSize + c.fixedOffset);
  }
  std::uint16_t offsets[257];
  for (std::size_t slot = 0; slot < varSlots; ++slot) {
    // The start is noted before anything is appended, so an empty slot shares its offset with the
    // next one. If data begins at 40 and the slots take 5, 0 and 3 bytes, the offsets are 40, 45,
    // 45 and the end 48. The cap keeps an oversized row from wrapping to a small offset before the
    // size check refuses it.
    offsets[slot] = static_cast<std::uint16_t>(std::min<std::size_t>(row.size(), 0xFFFF));
    int ci = slotColumn[slot];
    if (ci < 0) continue;
    const ColumnDef& c = def.columns[static_cast<std::size_t>(ci)];
    const Value& v = values[static_cast<std::size_t>(ci)];
    if (IsNull(v)) continue;
    switch (c.type) {
      case ColumnType::Text: {
        auto* s = std::get_if<std::string>(&v);
        if (!s) WrongValue(c);
        std::size_t at = row.size();
        if (!f.unicode) {
          if (!EncodeCodePage(*s, codePage, row)) NotInCodePage(c, codePage);
          if (row.size() - at > c.length / 2u)
            throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütunu için metin çok uzun (en çok " +
                                                           std::to_string(c.length / 2) + " karakter)");
          break;
        }
        std::size_t n = AppendJetText(*s, c.extFlags & 0x01, row);
        // FF FE in front marks compressed text, with one byte a character after the mark. A column
        // of 50 characters has length 100: compressed text may fill 52 bytes, uncompressed text
        // 100, so the two are measured differently.
        bool compressed = n >= 2 && row[at] == 0xFF && row[at + 1] == 0xFE;
        std::size_t chars = compressed ? n - 2 : n / 2;
        if (compressed ? chars > c.length / 2u : n > c.length)
          throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütunu için metin çok uzun (en çok " + std::to_string(c.length / 2) + " karakter)");
        break;
      }
      case ColumnType::Binary: {
        auto* b = std::get_if<Bytes>(&v);
        if (!b) WrongValue(c);
        if (b->size() > c.length) throw JetError(ErrorKind::InvalidArgument, "'" + c.name + "' sütunu için ikili değer çok uzun");
        row.insert(row.end(), b->begin(), b->end());
        break;
      }
      case ColumnType::Memo: {
        auto* s = std::get_if<std::string>(&v);
        if (!s) WrongValue(c);
        std::vector<std::uint8_t> stored;
        if (!f.unicode) {
          if (!EncodeCodePage(*s, codePage, stored)) NotInCodePage(c, codePage);
        } else {
          // Beyond 1024 UTF-16 units a memo is passed on uncompressed, even when the column's flag
          // asks for compression.
          bool small = ToUtf16(*s).size() <= 1024;
          stored = EncodeJetText(*s, small && (c.extFlags & 0x01));
        }
        std::vector<std::uint8_t> field = longValues(static_cast<std::size_t>(ci), stored);
        row.insert(row.end(), field.begin(), field.end());
        break;
      }
      case ColumnType::OLE: {
        auto* b = std::get_if<Bytes>(&v);
        if (!b) WrongValue(c);
        std::vector<std::uint8_t> field = longValues(static_cast<std::size_t>(ci), *b);
        row.insert(row.end(), field.begin(), field.end());
        break;
      }
      default: WrongValue(c);
    }
    // Tested after each slot so that an oversized row stops early; the trailer is covered by the
    // test at the end.
    if (row.size() > def.format->row.maxSize) throw JetError(ErrorKind::InvalidArgument, "Satır bir sayfaya sığmayacak kadar büyük");
  }
  offsets[varSlots] = static_cast<std::uint16_t>(std::min<std::size_t>(row.size(), 0xFFFF));
  if (f.row.jumpTable && (varSlots > 0 || def.variableColumns > 0)) {
    AppendJet3Trailer(row, offsets, varSlots, mask, maskSize);
  } else if (f.row.jumpTable) {
    row.insert(row.end(), mask, mask + maskSize);
  } else if (varSlots > 0 || def.variableColumns > 0) {
    for (std::size_t slot = varSlots + 1; slot-- > 0;) {
      row.push_back(static_cast<std::uint8_t>(offsets[slot]));
      row.push_back(static_cast<std::uint8_t>(offsets[slot] >> 8));
    }
    row.push_back(static_cast<std::uint8_t>(varSlots));
    row.push_back(static_cast<std::uint8_t>(varSlots >> 8));
    row.insert(row.end(), mask, mask + maskSize);
  } else {
    row.insert(row.end(), mask, mask + maskSize);
  }
  if (row.size() > def.format->row.maxSize) throw JetError(ErrorKind::InvalidArgument, "Satır bir sayfaya sığmayacak kadar büyük");
  return row;
}

}  // namespace tezgah::jet
