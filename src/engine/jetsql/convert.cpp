#include "engine/jetsql/convert.h"

#include <cfloat>
#include <cmath>

#include "base/utf8.h"
#include "engine/jet/extended_date.h"

namespace tezgah::jetsql {

namespace {

using Kind = Literal::Kind;
using u128 = unsigned __int128;

// The earliest and latest dates Jet holds: 1.1.100 and 31.12.9999.
constexpr double kMinDate = -657434.0, kMaxDate = 2958465.999988426;

// The literal as error messages show it. Quotes inside a text are not doubled again, so the result
// is for reading and not for use as SQL.
std::string Quoted(const Literal& lit) {
  switch (lit.kind) {
    case Kind::Text: return "'" + lit.text + "'";
    case Kind::Date: return "#" + lit.text + "#";
    case Kind::Boolean: return lit.boolean ? "TRUE" : "FALSE";
    case Kind::Null: return "NULL";
    default: return lit.text;
  }
}

// For a literal that cannot be read as the target kind at all. `into` has to be a Turkish phrase
// in the dative ("sayıya", "tarihe"), because the sentence goes on with the verb directly after
// it.
Status Mismatch(const Literal& lit, const jet::ColumnSpec& col, std::string_view into) {
  return Status::Invalid(col.name + " alanına yazılan " + Quoted(lit) + " değeri " + std::string(into) +
                      " çevrilemiyor");
}

// `unit` names what col.size counts: "karakter" for Text, "bayt" for Binary.
Status TooLong(const jet::ColumnSpec& col, std::string_view unit) {
  return Status::Invalid(col.name + " alanına yazılan değer çok uzun (en çok " + std::to_string(col.size) + " " +
                      std::string(unit) + ")");
}

// For a literal that was read as a number but lies outside what the column can hold; one that
// cannot be read goes to Mismatch.
Status OutOfRange(const Literal& lit, const jet::ColumnSpec& col) {
  return Status::Invalid(col.name + " alanına yazılan " + Quoted(lit) + " değeri alanın türüne sığmıyor");
}

// The number a literal stands for, exactly, when it is one: a quoted text in
// the locale's number form or a plain number of the statement.
std::optional<NumberText> NumberOf(const Literal& lit, const Locale& locale) {
  // TRUE becomes minus one, as Jet counts it, and a bare number is read with a point whatever the
  // locale. Dates give nothing here: ToInteger, ToFloating and ToBoolean handle them on their own,
  // while currency and decimal columns refuse them.
  switch (lit.kind) {
    case Kind::Text: return ReadNumberText(lit.text, locale.decimalSeparator, locale.thousandsSeparator);
    case Kind::Number: return ReadNumberText(lit.text, '.', 0);
    case Kind::Boolean: return lit.boolean ? NumberText{true, "1", 0} : NumberText{false, "0", 0};
    default: return std::nullopt;
  }
}

// digits x 10^(exponent + scale), rounded half to even (as Basic's CInt and
// CCur round), when its magnitude is at most `limit`.
std::optional<u128> ScaledInteger(const NumberText& n, int scale, u128 limit) {
  // The net power of ten after scaling. 12.34 as digits "1234" with exponent -2 has shift 2 at
  // scale 4 and gives 123400; at scale 0 the shift is -2 and the last two digits are rounded away.
  const int shift = n.exponent + scale;
  std::string_view digits = n.digits;
  u128 value = 0;
  auto push = [&](char d) {
    // The comparison comes before the multiplication, so the product is not formed for a refused
    // digit. With limit 255 and value 25, the digit 5 passes because (255 - 5) / 10 is 25, and the
    // digit 6 fails because (255 - 6) / 10 is 24.
    if (value > (limit - static_cast<unsigned>(d - '0')) / 10) return false;
    value = value * 10 + static_cast<unsigned>(d - '0');
    return true;
  };
  if (shift >= 0) {
    // Zero leaves before the exponent test, since digits "0" with exponent 99 are still zero and
    // would otherwise be refused.
    if (n.digits == "0") return u128{0};
    // Bounds the loop below for literals with huge exponents. Forty zeros after a nonzero digit
    // already exceed a 64-bit integer and a decimal of 28 digits.
    if (shift > 40) return std::nullopt;
    for (char d : digits) {
      if (!push(d)) return std::nullopt;
    }
    for (int i = 0; i < shift; ++i) {
      if (!push('0')) return std::nullopt;
    }
    return value;
  }
  // Widened before the sign change, because the negative of the least int does not fit an int.
  const std::size_t drop = static_cast<std::size_t>(-static_cast<long long>(shift));
  // With as many digits dropped as there are, nothing is kept but rounding still applies: 0.6 at
  // scale 0 keeps "", drops "6" and becomes 1. 0.06 drops one place more than it has digits, so
  // its first dropped digit is an unwritten 0 and the result stays 0.
  std::string_view kept = drop >= digits.size() ? std::string_view{} : digits.substr(0, digits.size() - drop);
  std::string_view dropped = drop >= digits.size() ? digits : digits.substr(digits.size() - drop);
  for (char d : kept) {
    if (!push(d)) return std::nullopt;
  }
  // Round on the first dropped digit; an exact half goes to the even neighbour.
  const bool wholeDropped = drop > digits.size();  // a leading zero was dropped first
  if (!wholeDropped && !dropped.empty()) {
    const char first = dropped.front();
    // A leading 5 is an exact half only when zeros alone follow it. 2.5 stays at 2 and 3.5 goes to
    // 4, but 2.5001 is more than half and goes to 3.
    const bool moreThanHalf = first > '5' || (first == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos);
    const bool half = first == '5' && !moreThanHalf;
    if (moreThanHalf || (half && (value & 1))) {
      // Rounding can pass the limit after the kept digits fitted: 255.5 for a Byte keeps 255,
      // which is odd, so the half would carry it to 256.
      if (value == limit) return std::nullopt;
      ++value;
    }
  }
  return value;
}

// `lo` and `hi` are the inclusive bounds of the column type. Fractions are rounded half to even,
// so 2.5 is stored as 2.
Status ToInteger(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, std::int64_t lo,
                 std::int64_t hi, jet::Value& out) {
  std::optional<NumberText> n = NumberOf(lit, locale);
  if (!n && lit.kind == Kind::Date) {
    auto d = ParseDate(lit.text, Locale::English());
    if (!d) return Mismatch(lit, col, "sayıya");
    out = static_cast<std::int64_t>(std::nearbyint(d->days));
    return Status::Ok();
  }
  if (!n) return Mismatch(lit, col, "sayıya");
  // The magnitude allowed depends on the sign: a 16-bit column takes 32768 below zero but 32767
  // above. The sign change is done in 128 bits because the negative of INT64_MIN does not fit 64.
  const u128 limit = static_cast<u128>(n->negative ? -static_cast<__int128>(lo) : hi);
  auto v = ScaledInteger(*n, 0, limit);
  if (!v) return OutOfRange(lit, col);
  // Through unsigned arithmetic, so that the least 64-bit value does not overflow.
  const std::int64_t value = n->negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(*v))
                                         : static_cast<std::int64_t>(*v);
  if (value < lo || value > hi) return OutOfRange(lit, col);
  out = value;
  return Status::Ok();
}

Status ToCurrency(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, jet::Value& out) {
  std::optional<NumberText> n = NumberOf(lit, locale);
  if (!n) return Mismatch(lit, col, "para değerine");
  // The stored integer counts ten-thousandths, and its negative side reaches one further than the
  // positive, as in two's complement.
  const u128 limit = n->negative ? u128{9223372036854775808ULL} : u128{9223372036854775807ULL};
  // Scale 4 turns 12.34565 into 123456 with a 5 dropped; the half goes to the even neighbour, so
  // 12.3456 is stored.
  auto v = ScaledInteger(*n, 4, limit);
  if (!v) return OutOfRange(lit, col);
  jet::Currency c;
  c.tenThousandths = n->negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(*v))
                                 : static_cast<std::int64_t>(*v);
  out = c;
  return Status::Ok();
}

Status ToDecimal(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, jet::Value& out) {
  std::optional<NumberText> n = NumberOf(lit, locale);
  if (!n) return Mismatch(lit, col, "sayıya");
  // Builds 10^precision, so that the largest magnitude is all nines. Precision 5 with scale 2
  // allows 99999, that is 999.99; 1000 would need 100000 and is refused.
  u128 limit = 1;
  for (int i = 0; i < col.precision; ++i) limit *= 10;
  auto v = ScaledInteger(*n, col.scale, limit - 1);
  if (!v) return OutOfRange(lit, col);
  jet::Decimal d;
  // A value that rounds to zero loses its sign: -0.001 at scale 2 is stored as plain 0, not as a
  // negative zero.
  d.negative = n->negative && *v != 0;
  d.scale = col.scale;
  // Splits the integer into 32-bit words, least significant first, as jet::Decimal keeps them. 28
  // digits need at most 94 bits, so they fit the three words.
  d.magnitude = {static_cast<std::uint32_t>(*v), static_cast<std::uint32_t>(*v >> 32),
                 static_cast<std::uint32_t>(*v >> 64)};
  out = d;
  return Status::Ok();
}

Status ToFloating(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, jet::Value& out) {
  double v = 0;
  if (lit.kind == Kind::Date) {
    auto d = ParseDate(lit.text, Locale::English());
    if (!d) return Mismatch(lit, col, "sayıya");
    v = d->days;
  } else {
    std::optional<NumberText> n = NumberOf(lit, locale);
    if (!n) return Mismatch(lit, col, "sayıya");
    v = ToDouble(*n);
    if (lit.kind == Kind::Boolean && lit.boolean) v = -1;
  }
  if (!std::isfinite(v)) return OutOfRange(lit, col);
  if (col.type == jet::ColumnType::Single) {
    // Tested before the cast, because converting a double beyond the float range is undefined in
    // C++.
    if (std::fabs(v) > FLT_MAX) return OutOfRange(lit, col);
    out = static_cast<float>(v);
  } else {
    out = v;
  }
  return Status::Ok();
}

Status ToDate(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, jet::Value& out) {
  std::optional<jet::DateTime> d;
  switch (lit.kind) {
    case Kind::Text: d = ParseDate(lit.text, locale); break;
    // Between #s dates are always month/day/year (or year-month-day).
    case Kind::Date: d = ParseDate(lit.text, Locale::English()); break;
    // A number is taken as days since 1899-12-30 with the time as its fraction: 2.5 is noon on 1
    // January 1900. Its range is checked here because a number does not pass through ParseDate.
    case Kind::Number: {
      auto n = ReadNumberText(lit.text, '.', 0);
      if (n) d = jet::DateTime{ToDouble(*n)};
      if (d && (d->days < kMinDate || d->days > kMaxDate)) return OutOfRange(lit, col);
      break;
    }
    case Kind::Boolean: d = jet::DateTime{lit.boolean ? -1.0 : 0.0}; break;
    default: break;
  }
  if (!d) return Mismatch(lit, col, "tarihe");
  out = *d;
  return Status::Ok();
}

// Extended date and time: "YYYY-MM-DD[ HH:MM:SS[.fffffff]]", quoted or
// between #s; its seven decimals are more than a Jet date holds, so no
// other form is read into it.
Status ToExtendedDate(const Literal& lit, const jet::ColumnSpec& col, jet::Value& out) {
  jet::ExtendedDateTime value;
  if ((lit.kind != Kind::Text && lit.kind != Kind::Date) || !jet::ParseExtendedDateTime(lit.text, value))
    return Status::Invalid(col.name + " alanına yazılan " + Quoted(lit) +
                           " değeri genişletilmiş tarih/saat değil; YYYY-AA-GG SS:DD:SS.fffffff biçiminde yazılmalı");
  // The text is written anew from the parsed parts instead of being copied, so the column gets the
  // formatter's form however the literal was spelled.
  out = jet::FormatExtendedDateTime(value);
  return Status::Ok();
}

// `word` must be given in lower case. Only A to Z of `text` are folded; bytes of non-ASCII letters
// have to match exactly.
bool WordIs(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char a = text[i], b = word[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

Status ToBoolean(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, jet::Value& out) {
  if (lit.kind == Kind::Text) {
    std::string_view t = lit.text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // The last entry is what DOĞRU turns into once its ASCII letters are folded, the Ğ staying a
    // capital.
    for (std::string_view yes : {"true", "yes", "on", "evet", "do\xc4\x9fru", "do\xc4\x9eru"}) {
      if (WordIs(t, yes)) return out = true, Status::Ok();
    }
    for (std::string_view no : {"false", "no", "off", "hay\xc4\xb1r", "yanl\xc4\xb1\xc5\x9f"}) {
      if (WordIs(t, no)) return out = false, Status::Ok();
    }
    // Upper-case Turkish words: DOĞRU, YANLIŞ, HAYIR, EVET.
    for (std::string_view yes : {"DO\xc4\x9eRU"}) {
      if (t == yes) return out = true, Status::Ok();
    }
    for (std::string_view no : {"YANLI\xc5\x9e", "HAYIR"}) {
      if (t == no) return out = false, Status::Ok();
    }
  }
  if (lit.kind == Kind::Boolean) return out = lit.boolean, Status::Ok();
  if (lit.kind == Kind::Date) {
    auto d = ParseDate(lit.text, Locale::English());
    if (!d) return Mismatch(lit, col, "evet/hayır değerine");
    return out = d->days != 0, Status::Ok();
  }
  // A text that is none of the words may still be a number, so '0' gives No and '5' gives Yes.
  std::optional<NumberText> n = NumberOf(lit, locale);
  if (!n) return Mismatch(lit, col, "evet/hayır değerine");
  // Sign and size do not matter; 0.3 is Yes as well, since nothing is rounded first.
  out = n->digits != "0";
  return Status::Ok();
}

// Characters as Jet counts them: UTF-16 code units, one for each UTF-8 lead
// byte and one more for each four-byte character.
std::size_t Utf16Length(std::string_view text) {
  std::size_t n = 0;
  // Continuation bytes add nothing. The letter ş (C5 9F) counts one; a four-byte emoji starting
  // with F0 counts two, as it takes a surrogate pair.
  for (unsigned char c : text) n += ((c & 0xC0) != 0x80) + (c >= 0xF0);
  return n;
}

jet::Bytes Utf16Bytes(std::string_view text) {
  jet::Bytes out;
  // Two bytes out for each byte in is the upper bound for well-formed text, reached when it is all
  // ASCII.
  out.reserve(text.size() * 2);
  auto unit = [&](char32_t u) {
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = utf8::Next(text, i);
    if (c > 0xFFFF) {
      // Splits the character into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
      // ten bits give D83D and lower ten DE00.
      c -= 0x10000;
      unit(0xD800 + (c >> 10));
      unit(0xDC00 + (c & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Status ToGuid(const Literal& lit, const jet::ColumnSpec& col, jet::Value& out) {
  std::string_view t = lit.text;
  if (lit.kind != Kind::Text) return Mismatch(lit, col, "GUID değerine");
  // Braces are taken off only as a pair around exactly 36 characters; a lone brace fails the
  // length test below.
  if (t.size() == 38 && t.front() == '{' && t.back() == '}') t = t.substr(1, 36);
  if (t.size() != 36 || t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-') {
    return Mismatch(lit, col, "GUID değerine");
  }
  std::array<std::uint8_t, 16> shown{};  // in the order the text shows them
  std::size_t k = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '-') continue;
    const int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
    if (hi < 0 || lo < 0) return Mismatch(lit, col, "GUID değerine");
    shown[k++] = static_cast<std::uint8_t>(hi * 16 + lo);
    ++i;
  }
  // The first three groups are stored least significant byte first.
  static const int kOrder[] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  jet::Guid g;
  // A text starting 00112233-4455-6677 is stored as 33 22 11 00 55 44 77 66; the last eight bytes
  // keep their order.
  for (int i = 0; i < 16; ++i) g.bytes[i] = shown[kOrder[i]];
  out = g;
  return Status::Ok();
}

}  // namespace

Status ConvertLiteral(const Literal& lit, const jet::ColumnSpec& col, const Locale& locale, jet::Value& out) {
  // The Yes/No case comes before the notNull test, so NULL is accepted as No even by a NOT NULL
  // Yes/No column.
  if (lit.kind == Kind::Null) {
    // A Yes/No field has no Null: Jet stores No.
    if (col.type == jet::ColumnType::Boolean) return out = false, Status::Ok();
    if (col.notNull) return Status::Refused(col.name + " alanı boş bırakılamaz");
    out = jet::Null{};
    return Status::Ok();
  }
  switch (col.type) {
    case jet::ColumnType::Text:
    case jet::ColumnType::Memo: {
      if (lit.kind == Kind::Text) {
        // A size of 0 means no limit is checked, and Memo has none here.
        if (col.type == jet::ColumnType::Text && col.size > 0 &&
            Utf16Length(lit.text) > static_cast<std::size_t>(col.size)) {
          return TooLong(col, "karakter");
        }
        // Into the string the value may already hold: one statement after another reuses it.
        if (auto* held = std::get_if<std::string>(&out)) {
          held->assign(lit.text);
        } else {
          out = lit.text;
        }
        return Status::Ok();
      }
      std::string text;
      switch (lit.kind) {
        case Kind::Number: {
          // The number is read in the statement's form and written in the locale's, not copied as
          // typed. It passes through a double, so digits beyond a double's precision are lost.
          auto n = ReadNumberText(lit.text, '.', 0);
          if (!n) return Mismatch(lit, col, "metne");
          text = FormatValue(ToDouble(*n), col, locale);
          break;
        }
        case Kind::Date: {
          auto d = ParseDate(lit.text, Locale::English());
          if (!d) return Mismatch(lit, col, "metne");
          text = FormatDate(*d, locale);
          break;
        }
        default: text = lit.boolean ? "-1" : "0"; break;  // TRUE is -1 in Jet
      }
      // Measured on the formatted text, whose length can differ from the literal's.
      if (col.type == jet::ColumnType::Text && col.size > 0 &&
          Utf16Length(text) > static_cast<std::size_t>(col.size)) {
        return TooLong(col, "karakter");
      }
      out = std::move(text);
      return Status::Ok();
    }
    case jet::ColumnType::Byte: return ToInteger(lit, col, locale, 0, 255, out);
    case jet::ColumnType::Integer: return ToInteger(lit, col, locale, -32768, 32767, out);
    case jet::ColumnType::Long: return ToInteger(lit, col, locale, INT32_MIN, INT32_MAX, out);
    case jet::ColumnType::Currency: return ToCurrency(lit, col, locale, out);
    case jet::ColumnType::Single:
    case jet::ColumnType::Double: return ToFloating(lit, col, locale, out);
    case jet::ColumnType::DateTime: return ToDate(lit, col, locale, out);
    case jet::ColumnType::Boolean: return ToBoolean(lit, col, locale, out);
    case jet::ColumnType::Numeric: return ToDecimal(lit, col, locale, out);
    case jet::ColumnType::Guid: return ToGuid(lit, col, out);
    case jet::ColumnType::BigInt: return ToInteger(lit, col, locale, INT64_MIN, INT64_MAX, out);
    case jet::ColumnType::DateTimeExtended: return ToExtendedDate(lit, col, out);
    case jet::ColumnType::Complex:
      return Status::NotSupported(col.name + " alanı bir ek ya da çok değerli alan; bu program ona değer yazamaz");
    case jet::ColumnType::Binary:
    case jet::ColumnType::OLE: {
      // A text goes in as the bytes Jet holds it in (UTF-16).
      if (lit.kind != Kind::Text) return Mismatch(lit, col, "ikili değere");
      jet::Bytes bytes = Utf16Bytes(lit.text);
      // The size counts bytes and the text takes two for each UTF-16 unit, so 'abc' needs a Binary
      // column of at least 6.
      if (col.type == jet::ColumnType::Binary && col.size > 0 && bytes.size() > static_cast<std::size_t>(col.size)) {
        return TooLong(col, "bayt");
      }
      out = std::move(bytes);
      return Status::Ok();
    }
  }
  // Every named type has returned above; this is reached by a type code outside the enumeration.
  return Mismatch(lit, col, "alanın türüne");
}

}  // namespace tezgah::jetsql
