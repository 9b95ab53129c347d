#include "engine/jet/index_key.h"

#include <bit>
#include <cstring>

#include "engine/jet/bytes.h"
#include "engine/jet/extended_date.h"
#include "engine/jet/index_sort_codes.h"
#include "engine/jet/index_sort_codes_2010.h"
#include "engine/jet/index_sort_codes_97.h"
#include "base/utf8.h"

namespace tezgah::jet {
namespace {

constexpr std::uint8_t kAscStart = 0x7F, kDescStart = 0x80;
constexpr std::uint8_t kAscNull = 0x00, kDescNull = 0xFF;

void Invert(Bytes& b, std::size_t from) {
  for (std::size_t i = from; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(~b[i]);
}

void PutBigEndian(Bytes& out, std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Integers: two's complement big-endian with the sign bit flipped, so that
// plain byte order is numeric order.
void PutSigned(Bytes& out, std::int64_t v, int bytes, bool asc) {
  std::size_t from = out.size();
  PutBigEndian(out, static_cast<std::uint64_t>(v), bytes);
  out[from] ^= 0x80;
  if (!asc) Invert(out, from);
}

// IEEE floats: positive numbers get the sign bit set, negative ones are
// inverted whole; descending inverts once more.
void PutFloat(Bytes& out, std::uint64_t bits, int bytes, bool asc) {
  std::size_t from = out.size();
  PutBigEndian(out, bits, bytes);
  bool negative = (out[from] & 0x80) != 0;
  if (!negative) out[from] ^= 0x80;
  if (negative == asc) Invert(out, from);
}

// Guids (and binary values) go in 8-byte segments, each followed by a byte
// telling how many of its bytes are used (9: more segments follow).
void PutSegmented(Bytes& out, const std::uint8_t* data, std::size_t len, bool asc) {
  std::size_t pos = 0;
  while (len - pos > 8) {
    std::size_t from = out.size();
    out.insert(out.end(), data + pos, data + pos + 8);
    if (!asc) Invert(out, from);
    out.push_back(9);
    pos += 8;
  }
  std::size_t from = out.size();
  std::size_t rest = len - pos;
  out.insert(out.end(), data + pos, data + len);
  out.insert(out.end(), 8 - rest, 0);
  out.push_back(static_cast<std::uint8_t>(rest));
  if (!asc) Invert(out, from);
}

bool AsInteger(const Value& v, std::int64_t& out) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return out = *i, true;
  if (auto* b = std::get_if<bool>(&v)) return out = *b ? -1 : 0, true;
  return false;
}

bool AsDouble(const Value& v, double& out) {
  if (auto* d = std::get_if<double>(&v)) return out = *d, true;
  if (auto* f = std::get_if<float>(&v)) return out = *f, true;
  if (auto* t = std::get_if<DateTime>(&v)) return out = t->days, true;
  if (auto* i = std::get_if<std::int64_t>(&v)) return out = static_cast<double>(*i), true;
  return false;
}

// Text under a General sort order (Jet 4's, or the one of Access 2010 and
// later: the same shape, other weights). Three sections follow the weights
// of the characters: accent bytes (one per weighted character, 0x02 for
// none, trailing 0x02s dropped), then the unprintable characters with their
// positions. Each section ends with 0x01; the whole with 0x00.
class TextKeyWriter {
 public:
  using Lookup = const SortCode* (*)(char32_t);
  using Refusal = std::string (*)(char32_t, const std::string& text);
  TextKeyWriter(Bytes& out, Lookup lookup, Refusal refusal) : out_(out), lookup_(lookup), refusal_(refusal) {}

  void write(const std::string& text, bool asc) {
    std::u32string chars = utf8::ToU32(text);
    while (!chars.empty() && chars.back() == U' ') chars.pop_back();
    if (chars.size() > kMaxIndexedTextChars) chars.resize(kMaxIndexedTextChars);

    std::size_t from = out_.size();
    for (char32_t c : chars) {
      const SortCode* code = lookup_(c);
      if (!code) throw JetError(ErrorKind::NotSupported, refusal_(c, text));
      add(*code);
    }
    out_.push_back(0x01);
    while (!accents_.empty() && accents_.back() <= 0x02) accents_.pop_back();
    bool hasUnprintable = !unprintable_.empty();
    if (!accents_.empty() || hasUnprintable) {
      out_.insert(out_.end(), accents_.begin(), accents_.end());
      if (hasUnprintable) {
        out_.insert(out_.end(), {0x01, 0x01, 0x01});
        out_.insert(out_.end(), unprintable_.begin(), unprintable_.end());
      }
    }
    if (!asc) {
      out_.push_back(0x00);
      Invert(out_, from);
    }
    out_.push_back(0x00);
    return;
  }

 private:
  void add(const SortCode& code) {
    std::size_t position = weighted_;
    for (std::uint8_t b : code.weight) {
      if (!b) break;
      out_.push_back(b);
    }
    if (code.weight[0]) ++weighted_;

    switch (code.kind) {
      case SortKind::kSimple:
      case SortKind::kIgnored:
        return;
      case SortKind::kAccented:
        padAccents(position);
        for (std::uint8_t b : code.accent) {
          if (!b) break;
          accents_.push_back(b);
        }
        ++accentChars_;
        return;
      case SortKind::kModifier:
        padAccents(position);
        if (!accents_.empty()) {
          accents_.back() = static_cast<std::uint8_t>(accents_.back() + code.special);
        } else {
          accents_.push_back(code.special);
          modifierLead_ = 1;
        }
        return;
      case SortKind::kUnprintable: {
        // Positions count the accent section as it will be written.
        std::size_t at = position;
        if (accentsStarted_) at = accents_.size() + (position - accentChars_) - modifierLead_;
        unsigned mark = (7 + 4 * static_cast<unsigned>(at)) | 0x8000;
        unprintable_.push_back(static_cast<std::uint8_t>(mark >> 8));
        unprintable_.push_back(static_cast<std::uint8_t>(mark));
        unprintable_.push_back(0x06);
        unprintable_.push_back(code.special);
        return;
      }
    }
  }

  void padAccents(std::size_t position) {
    accentsStarted_ = true;
    if (accentChars_ < position) {
      accents_.insert(accents_.end(), position - accentChars_, 0x02);
      accentChars_ = position;
    }
  }

  Bytes& out_;
  Lookup lookup_;
  Refusal refusal_;
  std::size_t weighted_ = 0;     // characters that wrote weight bytes
  Bytes accents_;
  std::size_t accentChars_ = 0;  // characters the accent section accounts for
  bool accentsStarted_ = false;
  std::size_t modifierLead_ = 0;
  Bytes unprintable_;
};

std::string Character(char32_t c) {
  std::string ch;
  utf8::Append(ch, c);
  return ch;
}

std::string UnknownInGeneral(char32_t c, const std::string&) {
  return "Dizinli metin alanındaki '" + Character(c) + "' karakteri Access sıralamasında karşılığı "
         "bilinmeyen bir karakter; bu değer dizine yazılamıyor.";
}

// The newer order is known for a small set of characters only; the text is
// named, since it is often a table's name in the catalogue's index.
std::string UnknownInGeneral2010(char32_t c, const std::string& text) {
  return "Access 2010 ve sonrasının \"Genel\" sıralamasında (LCID 1033, sürüm 1) '" + Character(c) +
         "' karakterinin dizin karşılığı bilinmiyor; '" + text + "' bu sıralamadaki bir dizine yazılamıyor";
}

// Decimal magnitude rescaled to the column's scale, as 16 big-endian bytes.
bool NumericMagnitude(const Decimal& d, std::uint8_t scale, std::uint8_t out[16]) {
  unsigned __int128 m = (static_cast<unsigned __int128>(d.magnitude[2]) << 64) |
                        (static_cast<unsigned __int128>(d.magnitude[1]) << 32) | d.magnitude[0];
  const unsigned __int128 limit = static_cast<unsigned __int128>(1) << 96;
  for (int s = d.scale; s < scale; ++s) {
    m *= 10;
    if (m >= limit) return false;
  }
  for (int s = d.scale; s > scale; --s) m /= 10;
  for (int i = 15; i >= 0; --i, m >>= 8) out[i] = static_cast<std::uint8_t>(m);
  return true;
}

std::string WrongValue(const IndexColumn& col) {
  return "Dizin anahtarı için değer, sütunun türüne (" +
         std::to_string(static_cast<int>(col.type)) + ") uymuyor.";
}

void EncodeColumn(const Value& v, const IndexColumn& col, Bytes& out) {
  const bool asc = col.ascending;
  if (col.type == ColumnType::Boolean) {
    // A Boolean is never null in an index: a missing value counts as false.
    bool truth = false;
    if (auto* b = std::get_if<bool>(&v)) truth = *b;
    else if (auto* i = std::get_if<std::int64_t>(&v)) truth = *i != 0;
    else if (!IsNull(v)) throw JetError(ErrorKind::InvalidArgument, WrongValue(col));
    out.push_back(asc ? kAscStart : kDescStart);
    out.push_back((truth == asc) ? 0x00 : 0xFF);
    return;
  }
  if (IsNull(v)) {
    out.push_back(asc ? kAscNull : kDescNull);
    return;
  }
  std::size_t start = out.size();
  out.push_back(asc ? kAscStart : kDescStart);
  switch (col.type) {
    case ColumnType::Byte: {
      std::int64_t i;
      if (!AsInteger(v, i) || i < 0 || i > 255) break;
      out.push_back(static_cast<std::uint8_t>(asc ? i : ~i));
      return;
    }
    case ColumnType::Integer: {
      std::int64_t i;
      if (!AsInteger(v, i) || i < INT16_MIN || i > INT16_MAX) break;
      PutSigned(out, i, 2, asc);
      return;
    }
    case ColumnType::Long: {
      std::int64_t i;
      if (!AsInteger(v, i) || i < INT32_MIN || i > INT32_MAX) break;
      PutSigned(out, i, 4, asc);
      return;
    }
    case ColumnType::Currency: {
      std::int64_t i;
      if (auto* c = std::get_if<Currency>(&v)) i = c->tenThousandths;
      else if (!AsInteger(v, i) || i > INT64_MAX / 10000 || i < INT64_MIN / 10000) break;
      else i *= 10000;
      PutSigned(out, i, 8, asc);
      return;
    }
    case ColumnType::Single: {
      double d;
      if (!AsDouble(v, d)) break;
      PutFloat(out, std::bit_cast<std::uint32_t>(static_cast<float>(d)), 4, asc);
      return;
    }
    case ColumnType::Double:
    case ColumnType::DateTime: {
      double d;
      if (!AsDouble(v, d)) break;
      PutFloat(out, std::bit_cast<std::uint64_t>(d), 8, asc);
      return;
    }
    case ColumnType::Text:
    case ColumnType::Memo: {
      auto* s = std::get_if<std::string>(&v);
      if (!s) break;
      if (col.jet3 && col.sortOrder == kGeneralSortOrder) {
        AppendJet3TextKey(*s, asc, out);
        return;
      }
      if (col.sortOrder == kGeneralSortOrder && col.sortVersion == kGeneral2010SortVersion) {
        // No descending text index of that order has been seen: its keys
        // are not made on a guess.
        if (!asc) {
          out.resize(start);
          throw JetError(ErrorKind::NotSupported, "Access 2010 ve sonrasının \"Genel\" sıralamasındaki azalan (DESC) bir metin dizinine yazılamıyor");
        }
        TextKeyWriter(out, FindGeneral2010SortCode, UnknownInGeneral2010).write(*s, asc);
        return;
      }
      if (col.sortOrder != kGeneralSortOrder || col.sortVersion != 0) {
        out.resize(start);
        throw JetError(ErrorKind::NotSupported, "Bu metin sütununun sıralama düzeni (LCID " + std::to_string(col.sortOrder) + ", sürüm " +
                            std::to_string(col.sortVersion) +
                            ") desteklenmiyor; yalnızca \"Genel\" sıralamalı sütunların dizinine yazılabilir.");
      }
      TextKeyWriter(out, FindGeneralSortCode, UnknownInGeneral).write(*s, asc);
      return;
    }
    case ColumnType::Guid: {
      auto* g = std::get_if<Guid>(&v);
      if (!g) break;
      // Stored with its first three groups little-endian; the key holds the
      // guid in its written order.
      std::uint8_t b[16];
      std::memcpy(b, g->bytes.data(), 16);
      std::swap(b[0], b[3]);
      std::swap(b[1], b[2]);
      std::swap(b[4], b[5]);
      std::swap(b[6], b[7]);
      PutSegmented(out, b, 16, asc);
      return;
    }
    case ColumnType::DateTimeExtended: {
      // Its stored 42 bytes, in segments as a binary value: the digits
      // of days and ticks, zero-padded, sort as the value does.
      auto* text = std::get_if<std::string>(&v);
      ExtendedDateTime value;
      if (!text || !ParseExtendedDateTime(*text, value)) break;
      std::uint8_t stored[kExtendedDateTimeSize];
      EncodeExtendedDateTime(value, stored);
      PutSegmented(out, stored, sizeof stored, asc);
      return;
    }
    case ColumnType::Binary: {
      auto* b = std::get_if<Bytes>(&v);
      if (!b) break;
      PutSegmented(out, b->data(), b->size(), asc);
      return;
    }
    case ColumnType::Numeric: {
      auto* d = std::get_if<Decimal>(&v);
      if (!d) break;
      std::uint8_t mag[16];
      if (!NumericMagnitude(*d, col.scale, mag)) break;
      bool negative = d->negative;
      bool zero = true;
      for (std::uint8_t b : mag) zero = zero && b == 0;
      if (zero) negative = false;
      // A sign byte then the magnitude, inverted for negatives in ascending
      // order (and for positives in descending order). Jet sets the sign
      // byte (0xFF positive, 0x00 negative) after the inversion, ACE sets it
      // to 0xFF before, so that its descending keys invert it too.
      std::size_t from = out.size();
      out.push_back(col.legacyNumeric ? (negative ? 0x80 : 0x00) : 0xFF);
      out.insert(out.end(), mag, mag + 16);
      if (negative == asc) Invert(out, from);
      if (col.legacyNumeric) out[from] = negative ? 0x00 : 0xFF;
      return;
    }
    default:
      out.resize(start);
      throw JetError(ErrorKind::NotSupported, "Bu türdeki bir sütun (" + std::to_string(static_cast<int>(col.type)) +
                          ") dizine alınamaz.");
  }
  out.resize(start);
  throw JetError(ErrorKind::InvalidArgument, WrongValue(col));
}

}  // namespace

Bytes EncodeIndexKey(const std::vector<Value>& values, const std::vector<IndexColumn>& cols) {
  if (values.size() != cols.size() || cols.empty() || cols.size() > 10)
    throw JetError(ErrorKind::InvalidArgument, "Dizin anahtarının sütun sayısı tutmuyor.");
  Bytes key;
  for (std::size_t i = 0; i < cols.size(); ++i) EncodeColumn(values[i], cols[i], key);
  return key;
}

bool IsAllNullKey(const std::vector<Value>& values, const std::vector<IndexColumn>& cols) {
  for (std::size_t i = 0; i < values.size() && i < cols.size(); ++i)
    if (!IsNull(values[i]) || cols[i].type == ColumnType::Boolean) return false;
  return true;
}

}  // namespace tezgah::jet
