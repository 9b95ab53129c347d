/*
 * Turns Access values into locale-free text and reads column defaults back from theirs. Both date
 * functions reduce a value to a day number and a second of the day, settle any rounding carry
 * there, and let CivilText write the calendar date. ReadTypedDefault builds on ReadPlainDefault,
 * which accepts plain literals only, and uses DateTimeText for date columns. What cannot be
 * expressed comes back as an empty optional, while the Append functions add to the caller's
 * string.
 */
#include "migrate/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tezgah::migrate {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the
// well-known era arithmetic: 400-year cycles of 146097 days).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March, so that the leap day is the last of its year; January and
  // February belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too, where plain division would round towards zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 days lie between 0000-03-01 and 1970-01-01. For 2000-03-01 the era is 5 and doe is 0:
  // 730485 - 719468 = 11017.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the cycle's last day, 146096, this gives
  // 145999 / 365 = 399; without the last term it would be 400, a year too far.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March = 0, so 9 is December and 10 January, which the last line moves into the
  // next calendar year.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

constexpr std::int64_t kAccessEpoch = -25569;  // 1899-12-30 in days since 1970-01-01

// `width` decimal digits of `value`, with leading zeros (millions of dates
// and sums are written: no printf for them).
char* Digits(char* at, unsigned value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + width;
}

// `seconds` must lie within 0 to 86399; `fraction` is appended as it stands, empty or with its
// point.
std::optional<std::string> CivilText(std::int64_t days, std::int64_t seconds, const char* fraction) {
  const Civil c = CivilFromDays(days);
  // The year has exactly four digits to fill.
  if (c.year < 1 || c.year > 9999) return std::nullopt;
  char buf[48];
  char* p = Digits(buf, static_cast<unsigned>(c.year), 4);
  *p++ = '-';
  p = Digits(p, c.month, 2);
  *p++ = '-';
  p = Digits(p, c.day, 2);
  *p++ = ' ';
  p = Digits(p, static_cast<unsigned>(seconds / 3600), 2);
  *p++ = ':';
  p = Digits(p, static_cast<unsigned>(seconds / 60 % 60), 2);
  *p++ = ':';
  p = Digits(p, static_cast<unsigned>(seconds % 60), 2);
  std::string out(buf, p);
  out += fraction;
  return out;
}

}  // namespace

void AppendCurrencyText(std::string& out, jet::Currency value) {
  const bool negative = value.tenThousandths < 0;
  // The magnitude unsigned, so that the most negative value does not overflow.
  const unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(value.tenThousandths)
                                        : static_cast<unsigned long long>(value.tenThousandths);
  // Written apart from the digits, as a whole part of 0 has no sign: -5000 becomes "-0.5000".
  if (negative) out += '-';
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, m / 10000).ptr);
  out += '.';
  out.append(buf, Digits(buf, static_cast<unsigned>(m % 10000), 4));
}

void AppendDecimalText(std::string& out, const jet::Decimal& value) {
  // Every digit of the scale is kept: the column's type says how many.
  std::string digits = jet::DecimalDigits(value);
  const std::size_t scale = value.scale;
  // Leaves at least one digit before the point: "100" at scale 4 becomes "00100", and then
  // "0.0100".
  if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
  // A negative zero loses its sign.
  if (value.negative && digits.find_first_not_of('0') != std::string::npos) out += '-';
  out.append(digits, 0, digits.size() - scale);
  if (scale > 0) {
    out += '.';
    out.append(digits, digits.size() - scale, scale);
  }
}

std::optional<std::string> DateTimeText(jet::DateTime value) {
  // NaN would pass the comparison, so it needs the first test. The limit keeps the cast in range
  // and lies beyond the year 9999, which CivilText checks exactly.
  if (!std::isfinite(value.days) || std::fabs(value.days) > 3.0e6) return std::nullopt;
  std::int64_t day = static_cast<std::int64_t>(std::trunc(value.days));
  // The fraction counts forward whatever the sign: -0.5 is day 0 and 43200 seconds, 1899-12-30
  // 12:00:00, the same as 0.5.
  std::int64_t seconds = std::llround(std::fabs(value.days - static_cast<double>(day)) * 86400.0);
  // Rounding can reach a full day: 0.999999 gives 86400 seconds, which is midnight of the next
  // day.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++day;
  }
  return CivilText(day + kAccessEpoch, seconds, "");
}

std::optional<std::string> ExtendedDateTimeText(std::string_view v) {
  // YYYY-MM-DD HH:MM:SS, then optionally "." and up to seven digits.
  auto number = [&](std::size_t at, std::size_t width, int& out) {
    if (at + width > v.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (v[i] < '0' || v[i] > '9') return false;
      out = out * 10 + (v[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  // The order matters: the last number() proves that there are 19 characters before the separators
  // are read by index.
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
      !number(17, 2, s) || v[4] != '-' || v[7] != '-' || v[10] != ' ' || v[13] != ':' || v[16] != ':')
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  std::int64_t ticks = 0;  // 100-ns ticks past the second
  if (v.size() > 19) {
    if (v[19] != '.' || v.size() > 27) return std::nullopt;
    int scaleDigits = 0;
    for (std::size_t i = 20; i < v.size(); ++i, ++scaleDigits) {
      if (v[i] < '0' || v[i] > '9') return std::nullopt;
      ticks = ticks * 10 + (v[i] - '0');
    }
    // Scales to seven digits, so ".5" is 5000000 ticks.
    for (; scaleDigits < 7; ++scaleDigits) ticks *= 10;
  } else if (v.size() != 19) {
    return std::nullopt;
  }
  // Rounds half up: 9999999 ticks give 1000000 microseconds, a whole second that is carried below,
  // if need be into the next day.
  std::int64_t micros = (ticks + 5) / 10;
  std::int64_t day = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  std::int64_t seconds = h * 3600 + mi * 60 + s;
  if (micros == 1'000'000) {
    micros = 0;
    if (++seconds == 86400) {
      seconds = 0;
      ++day;
    }
  }
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%06d", static_cast<int>(micros));
  auto text = CivilText(day, seconds, fraction);
  if (!text) {  // the very last tick of 9999 stays in 9999
    std::snprintf(fraction, sizeof fraction, ".%06d", static_cast<int>(ticks / 10));
    text = CivilText(DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)), h * 3600 + mi * 60 + s,
                     fraction);
  }
  return text;
}

void AppendShortest(std::string& out, double value) {
  char buf[32];
  // 32 characters hold the shortest form of every double.
  const std::string_view text(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
  out += text;
  // An exponent makes it a floating-point literal: "-0" alone would be the integer 0.
  if (text.find_first_of(".e") == std::string_view::npos) out += "e0";
}

void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  const std::size_t at = out.size();
  out.resize(at + 2 * size);
  char* p = out.data() + at;
  for (std::size_t i = 0; i < size; ++i) {
    *p++ = kDigits[bytes[i] >> 4];
    *p++ = kDigits[bytes[i] & 15];
  }
}

void AppendGuidText(std::string& out, const jet::Guid& g) {
  // The first three groups are stored least significant byte first.
  static const int kOrder[] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
  out += '{';
  for (int i : kOrder) {
    if (i < 0)
      out += '-';
    else
      AppendHex(out, &g.bytes[static_cast<std::size_t>(i)], 1);
  }
  out += '}';
}

std::optional<PlainDefault> ReadPlainDefault(std::string_view e) {
  while (!e.empty() && e.front() == ' ') e.remove_prefix(1);
  while (!e.empty() && e.back() == ' ') e.remove_suffix(1);
  if (e.empty()) return std::nullopt;
  if (e.size() >= 2 && (e.front() == '"' || e.front() == '\'') && e.back() == e.front()) {
    const char quote = e.front();
    std::string text;
    for (std::size_t i = 1; i + 1 < e.size(); ++i) {
      if (e[i] == quote) {
        // Also turns away expressions that merely begin and end with a quote, such as "a" & "b".
        if (i + 2 >= e.size() || e[i + 1] != quote) return std::nullopt;  // a quote that ends the text early
        ++i;
      }
      text += e[i];
    }
    return PlainDefault{PlainDefault::Kind::Text, text};
  }
  // Setting bit 0x20 lowers ASCII letters, so `word` must be given in lower case.
  auto is = [&](std::string_view word) {
    if (word.size() != e.size()) return false;
    for (std::size_t i = 0; i < e.size(); ++i)
      if ((e[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (is("yes") || is("true") || is("on")) return PlainDefault{PlainDefault::Kind::Truth, "1"};
  if (is("no") || is("false") || is("off")) return PlainDefault{PlainDefault::Kind::Truth, "0"};
  // -?digits[.digits]
  std::size_t i = e.front() == '-' ? 1 : 0;
  const std::size_t digitsFrom = i;
  while (i < e.size() && e[i] >= '0' && e[i] <= '9') ++i;
  // A digit is required on both sides of a point: ".5" and "5." are no plain numbers here, nor are
  // "+1" and "1e3", which leave characters over.
  if (i == digitsFrom) return std::nullopt;
  if (i < e.size() && e[i] == '.') {
    const std::size_t fraction = ++i;
    while (i < e.size() && e[i] >= '0' && e[i] <= '9') ++i;
    if (i == fraction) return std::nullopt;
  }
  if (i != e.size()) return std::nullopt;
  return PlainDefault{PlainDefault::Kind::Number, std::string(e)};
}

std::optional<TypedDefault> ReadTypedDefault(jet::ColumnType type, std::string_view defaultValue) {
  using jet::ColumnType;
  using Written = PlainDefault::Kind;
  if (defaultValue.empty()) return std::nullopt;
  const auto plain = ReadPlainDefault(defaultValue);
  if (!plain) return std::nullopt;
  switch (type) {
    case ColumnType::Boolean:
      if (plain->kind == Written::Text) return std::nullopt;
      // Access's own True, -1, becomes "1" here.
      return TypedDefault{TypedDefault::Kind::Truth, plain->value == "0" ? "0" : "1", plain->kind};
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::BigInt:
    case ColumnType::Currency:
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::Numeric:
      if (plain->kind == Written::Text) return std::nullopt;
      return TypedDefault{TypedDefault::Kind::Number,
                          plain->kind == Written::Truth ? (plain->value == "1" ? "-1" : "0") : plain->value, plain->kind};
    case ColumnType::DateTime: {
      if (plain->kind != Written::Number) return std::nullopt;
      // The number is a count of days: "2" becomes "1900-01-01 00:00:00".
      auto text = DateTimeText(jet::DateTime{std::strtod(plain->value.c_str(), nullptr)});
      if (!text) return std::nullopt;
      return TypedDefault{TypedDefault::Kind::Date, *text, plain->kind};
    }
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Guid:
      // A bare number suits a text column, 5 becoming the text "5"; `written` still tells that it
      // had no quotes.
      if (plain->kind == Written::Truth) return std::nullopt;
      return TypedDefault{TypedDefault::Kind::Text, plain->value, plain->kind};
    default: return std::nullopt;
  }
}

}  // namespace tezgah::migrate
