#include "engine/locale_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>

#include "base/settings.h"

namespace tezgah {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds A to Z and leaves other bytes alone, so UTF-8 text passes through whole and the C
// library's locale has no say.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLowered(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = AsciiLower(c);
  return out;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Days from 1970-01-01 of a proleptic Gregorian date (Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end of its year: January and
  // February belong to the year before. 1.1.2000 is handled as year 1999, month index 10.
  y -= m <= 2;
  // An era is 400 years, or 146097 days, after which the calendar repeats. Taking 399 off a
  // negative year makes the division round down instead of toward zero, which keeps yoe within 0
  // to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The month index runs from 0 for March to 11 for February, and (153 * index + 2) / 5 gives the
  // days before that month: 0 for March, 31 for April, 306 for January. The -3 wraps in unsigned
  // arithmetic and still comes out right, since m is above 2 there.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras, so the
// constants of the two must stay in step.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Dividing by 365 alone would run ahead because of leap days. The corrections remove one day per
  // 4 years, put back one per 100 and remove the one that closes the era, so the era's last day
  // still gives year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year they are written with, undoing the shift
  // made in DaysFromCivil.
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Day zero of the Access calendar.
const long long kEpoch = DaysFromCivil(1899, 12, 30);

// The month must be 1 to 12, as it indexes the table directly. 1900 has 28 days in February and
// 2000 has 29.
int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[month - 1];
}

// Writes `value` with zeros before it up to `width` characters at `p` (room
// for 32) and returns the end. Dates and currency are built in a local
// buffer this way and appended at once: this runs for every value read.
char* PutPadded(char* p, int value, int width) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Two digits are copied from the table at twice the value: 7 at width 2 takes the pair at offset
  // 14, "07". At width 1 a value such as 12 still comes out whole, because width is a minimum.
  if (value >= 0 && value < 100 && width <= 2) {  // day, month, hour, minute, second
    if (value < 10 && width <= 1) {
      *p = static_cast<char>('0' + value);
      return p + 1;
    }
    std::memcpy(p, kPairs + 2 * value, 2);
    return p + 2;
  }
  if (value >= 1000 && value < 10000 && width <= 4) {  // year
    std::memcpy(p, kPairs + 2 * (value / 100), 2);
    std::memcpy(p + 2, kPairs + 2 * (value % 100), 2);
    return p + 4;
  }
  // The general path, for values such as 899 as a year (width 4 gives "0899") or a currency
  // fraction of 5 at width 3 ("005"). A value longer than the width gets no padding and is not
  // cut.
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const int pad = std::clamp(width - static_cast<int>(end - digits), 0, 16);
  p = std::fill_n(p, pad, '0');
  return std::copy(digits, end, p);
}

void AppendPadded(std::string& out, int value, int width) {
  char buf[32];
  out.append(buf, static_cast<std::size_t>(PutPadded(buf, value, width) - buf));
}

void AppendShortDate(std::string& out, const CivilDateTime& c, const Locale& locale) {
  const int width = locale.padDayMonth ? 2 : 1;
  const char sep = locale.dateSeparator;
  // Room for three PutPadded calls at 32 bytes each and the two separators.
  char buf[3 * 32 + 2];
  char* p = buf;
  switch (locale.dateOrder) {
    case Locale::DateOrder::DayMonthYear:
      p = PutPadded(p, c.day, width), *p++ = sep, p = PutPadded(p, c.month, width), *p++ = sep;
      p = PutPadded(p, c.year, 4);
      break;
    case Locale::DateOrder::MonthDayYear:
      p = PutPadded(p, c.month, width), *p++ = sep, p = PutPadded(p, c.day, width), *p++ = sep;
      p = PutPadded(p, c.year, 4);
      break;
    case Locale::DateOrder::YearMonthDay:
      p = PutPadded(p, c.year, 4), *p++ = sep, p = PutPadded(p, c.month, width), *p++ = sep;
      p = PutPadded(p, c.day, width);
      break;
  }
  out.append(buf, static_cast<std::size_t>(p - buf));
}

void AppendTimeOfDay(std::string& out, const CivilDateTime& c, const Locale& locale) {
  int hour = c.hour;
  if (!locale.clock24) {
    // On the 12-hour clock both 0 and 12 are shown as 12, and 13 as 1. The designator below is
    // chosen from c.hour, because the reduced hour no longer tells morning from afternoon.
    hour = hour % 12;
    if (hour == 0) hour = 12;
  }
  char buf[3 * 32 + 2];
  char* p = PutPadded(buf, hour, locale.padHour ? 2 : 1);
  *p++ = ':';
  p = PutPadded(p, c.minute, 2);
  *p++ = ':';
  p = PutPadded(p, c.second, 2);
  out.append(buf, static_cast<std::size_t>(p - buf));
  if (!locale.clock24) {
    out += ' ';
    out += c.hour < 12 ? locale.amDesignator : locale.pmDesignator;
  }
}

// printf's %G (shortest of fixed and E notation at `digits` significant
// digits), which is also how Basic writes a Double or Single, but with the
// locale's decimal separator and independent of the C library's locale.
void AppendGeneralNumber(std::string& out, double value, int digits, char decimal) {
  // Negative zero compares equal to zero as well, so it is written "0" without a sign.
  if (value == 0) {
    out += '0';
    return;
  }
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  // to_chars writes "." and a small "e" whatever the locale, so both are replaced in place:
  // 1.5e+20 becomes 1,5E+20 with a decimal comma.
  for (char* c = buf; c != end; ++c) {
    if (*c == '.') *c = decimal;
    else if (*c == 'e') *c = 'E';
  }
  out.append(buf, static_cast<std::size_t>(end - buf));
}

std::string Hex(const jet::Bytes& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string GuidText(const jet::Guid& g) {
  static const char kDigits[] = "0123456789ABCDEF";
  // The first three groups are stored least significant byte first.
  static const int kOrder[] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
  std::string out = "{";
  // Each entry is the index of a byte to write as two hex digits, and -1 stands for a hyphen,
  // which gives groups of 8, 4, 4, 4 and 12 digits in braces.
  for (int i : kOrder) {
    if (i < 0) {
      out += '-';
    } else {
      out += kDigits[g.bytes[i] >> 4];
      out += kDigits[g.bytes[i] & 15];
    }
  }
  out += '}';
  return out;
}

// Works on the integer count of ten-thousandths, so no binary rounding enters. 120050 splits into
// 12 and 50; dropping one zero leaves 5 at three digits, and the text is "12,005" with a decimal
// comma.
void AppendCurrency(std::string& out, jet::Currency c, char decimal) {
  const bool negative = c.tenThousandths < 0;
  // Magnitude as unsigned so that the most negative value does not overflow.
  unsigned long long m = negative ? 0ULL - static_cast<unsigned long long>(c.tenThousandths)
                                  : static_cast<unsigned long long>(c.tenThousandths);
  if (negative) out += '-';
  char buf[24];
  out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, m / 10000).ptr - buf));
  unsigned frac = static_cast<unsigned>(m % 10000);
  if (frac != 0) {
    // Four digits with the trailing zeros dropped.
    int digits = 4;
    while (frac % 10 == 0) frac /= 10, --digits;
    out += decimal;
    AppendPadded(out, static_cast<int>(frac), digits);
  }
}

std::string DecimalText(const jet::Decimal& d, char decimal) {
  std::string digits = jet::DecimalDigits(d);
  if (digits.empty()) return "0";
  const std::size_t scale = d.scale;
  // Leaves at least one digit before the separator: "5" with scale 3 gets three zeros in front,
  // "0005", which splits into "0" and "005". Without it the substr below would start from a
  // negative length.
  if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
  std::string intPart = digits.substr(0, digits.size() - scale);
  std::string fracPart = digits.substr(digits.size() - scale);
  while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  std::string out = d.negative ? "-" : "";
  out += intPart;
  if (!fracPart.empty()) {
    out += decimal;
    out += fracPart;
  }
  return out;
}

// Reads unsigned decimal digits at text[pos]; none when there are none or
// too many for an int.
std::optional<int> ReadInt(std::string_view text, std::size_t& pos, int* width = nullptr) {
  // pos moves past the digits read, also when the value is refused. The width counts leading
  // zeros, which is how callers tell the year "0099" from "99".
  const std::size_t start = pos;
  long value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    // Checked after each digit, so value stays far below overflow however many digits follow. The
    // largest number accepted is 1000000.
    if (value > 1000000) return std::nullopt;
    ++pos;
  }
  if (pos == start) return std::nullopt;
  if (width) *width = static_cast<int>(pos - start);
  return static_cast<int>(value);
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
  // pos must not lie beyond the end of text, as the subtraction is unsigned. An empty word matches
  // nothing, so a locale without designators falls through to the plain AM and PM.
  if (word.empty() || text.size() - pos < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(text[pos + i]) != AsciiLower(word[i])) return false;
  }
  return true;
}

// h:mm[:ss] [AM|PM] at text[pos], to the end of the text.
bool ReadTime(std::string_view text, std::size_t pos, const Locale& locale, int& h, int& mi, int& s) {
  // h, mi and s are written only on success. Minutes and seconds are not range-checked here: 10:75
  // is read, and MakeDate turns it down.
  auto hour = ReadInt(text, pos);
  if (!hour || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  auto minute = ReadInt(text, pos);
  if (!minute) return false;
  int second = 0;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    auto sec = ReadInt(text, pos);
    if (!sec) return false;
    second = *sec;
  }
  SkipBlanks(text, pos);
  int hh = *hour;
  if (pos < text.size()) {
    bool pm = false;
    std::size_t len = 0;
    // The locale's own words are tried before the English ones, and the first match wins. AM and
    // PM are thus understood under any locale, whichever clock it displays.
    for (const auto& [word, isPm] : {std::pair<std::string_view, bool>{locale.amDesignator, false},
                                     {locale.pmDesignator, true}, {"AM", false}, {"PM", true}}) {
      if (StartsWithNoCase(text, pos, word)) {
        pm = isPm;
        len = word.size();
        break;
      }
    }
    // Whatever follows the time must be one designator and nothing more. The hour then has to fit
    // a 12-hour clock, so "13:00 PM" is refused, while "13:00" alone is read as a 24-hour time.
    if (len == 0 || pos + len != text.size()) return false;
    if (hh < 1 || hh > 12) return false;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM is hour 0, 12 PM is 12
    // and 1 PM is 13.
    hh = hh % 12 + (pm ? 12 : 0);
  }
  h = hh, mi = *minute, s = second;
  return true;
}

// Years of one or two digits fall between 1930 and 2029: 29 becomes 2029 and 30 becomes 1930.
// Longer ones are taken as written.
int FullYear(int year, int width) {
  if (width <= 2) return year < 30 ? 2000 + year : 1900 + year;
  return year;
}

}  // namespace

Locale Locale::Turkish() {
  Locale l;
  l.name = "tr";
  l.dateOrder = DateOrder::DayMonthYear;
  l.dateSeparator = '.';
  l.padDayMonth = true;
  l.decimalSeparator = ',';
  l.thousandsSeparator = '.';
  l.clock24 = true;
  l.padHour = true;
  l.amDesignator = "ÖÖ";
  l.pmDesignator = "ÖS";
  return l;
}

// Apart from the name, the fields keep the defaults that Locale declares, so changing those
// defaults changes this locale.
Locale Locale::English() {
  Locale l;
  l.name = "en";
  return l;
}

Locale Locale::FromSystem() {
  // The first variable that is set and not empty decides alone. With LC_ALL=C and LANG=tr_TR.UTF-8
  // the result is English, because LANG is not reached.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) {
      return AsciiLowered(value).rfind("tr", 0) == 0 ? Turkish() : English();
    }
  }
  return English();
}

namespace {
enum class Named { Turkish, English, System, Unknown };
Named Classify(std::string_view name) {
  const std::string n = AsciiLowered(Trimmed(name));
  if (n.empty() || n == "system") return Named::System;
  // "tr", "tr_TR.UTF-8", "turkish", "türkçe" (ASCII lowering leaves ü alone)
  if (n.rfind("tr", 0) == 0 || n.rfind("turk", 0) == 0 || n.rfind("t\xc3\xbcrk", 0) == 0 ||
      n.rfind("t\xc3\x9crk", 0) == 0) {
    return Named::Turkish;
  }
  if (n.rfind("en", 0) == 0) return Named::English;
  return Named::Unknown;
}
}  // namespace

Locale Locale::FromSetting(std::string_view name) {
  switch (Classify(name)) {
    case Named::Turkish: return Turkish();
    case Named::English: return English();
    // A name that Classify does not recognise is treated like "system". KnownSetting is the way to
    // tell the two apart.
    default: return FromSystem();
  }
}

bool Locale::KnownSetting(std::string_view name) { return Classify(name) != Named::Unknown; }

namespace {
Locale& ProgramLocaleStorage() {
  // The environment is read on first use, not at program start. SetProgramLocale assigns into this
  // same object, so a reference obtained from ProgramLocale shows the new values, and a change
  // must not overlap a read on another thread.
  static Locale locale = Locale::FromSystem();
  return locale;
}
}  // namespace

const Locale& ProgramLocale() { return ProgramLocaleStorage(); }
void SetProgramLocale(const Locale& locale) { ProgramLocaleStorage() = locale; }
void SetProgramLocaleFromSettings(const Settings& settings) {
  SetProgramLocale(Locale::FromSetting(settings.get(setting::Locale, "")));
}

std::optional<jet::DateTime> MakeDate(int year, int month, int day, int hour, int minute, int second) {
  // The month is tested before DaysInMonth is called, since that function indexes a table with it;
  // the order of these conditions matters.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return std::nullopt;
  }
  // Whole days since 30.12.1899, so 1.1.2000 gives 36526, and noon on that day is stored as
  // 36526.5.
  const long long dayNumber = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch;
  const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before day zero the time still counts forward from midnight: -1.25 is
  // 29.12.1899 06:00.
  const double days = dayNumber < 0 ? static_cast<double>(dayNumber) - fraction
                                     : static_cast<double>(dayNumber) + fraction;
  return jet::DateTime{days};
}

CivilDateTime ToCivil(jet::DateTime date) {
  // trunc, not floor, because the time of a negative date is the size of its fraction: -1.25
  // splits into day -1 and 0.25, which is 06:00. floor would give day -2.
  double whole = std::trunc(date.days);
  long long dayNumber = static_cast<long long>(whole);
  // Most stored dates are whole days: no time of day to round.
  long long seconds = date.days == whole ? 0 : std::llround(std::fabs(date.days - whole) * 86400.0);
  // Rounding to the nearest second can reach a full day: 0.999999 is 86399.91 seconds, rounds to
  // 86400 and becomes 00:00:00 of the next day instead of hour 24.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++dayNumber;
  }
  CivilDateTime c;
  CivilFromDays(dayNumber + kEpoch, c.year, c.month, c.day);
  c.hour = static_cast<int>(seconds / 3600);
  c.minute = static_cast<int>(seconds / 60 % 60);
  c.second = static_cast<int>(seconds % 60);
  return c;
}

void AppendDate(std::string& out, jet::DateTime date, const Locale& locale) {
  const CivilDateTime c = ToCivil(date);
  const bool zeroDate = c.year == 1899 && c.month == 12 && c.day == 30;
  const bool midnight = c.hour == 0 && c.minute == 0 && c.second == 0;
  // This comes before the midnight test, so day zero at midnight is written as a time of zero and
  // not as an empty text or a date.
  if (zeroDate) return AppendTimeOfDay(out, c, locale);  // Basic writes day zero as a time alone
  AppendShortDate(out, c, locale);
  if (midnight) return;
  out += ' ';
  AppendTimeOfDay(out, c, locale);
}

std::string FormatDate(jet::DateTime date, const Locale& locale) {
  std::string out;
  AppendDate(out, date, locale);
  return out;
}

void FormatValueInto(std::string& out, const jet::Value& value, const jet::ColumnSpec& column, const Locale& locale) {
  // Emptied rather than replaced, so a caller that passes the same string for many values can
  // reuse its storage. A Null leaves it empty.
  out.clear();
  const char decimal = locale.decimalSeparator;
  struct Visitor {
    std::string& out;
    const jet::ColumnSpec& column;
    const Locale& locale;
    char decimal;
    void operator()(const jet::Null&) const {}
    void operator()(bool b) const { out += b ? "True" : "False"; }
    void operator()(std::int64_t i) const {
      // The column's type matters only here: an integer in a Boolean column is shown as a truth
      // value, and any nonzero number, -1 included, counts as True.
      if (column.type == jet::ColumnType::Boolean) {
        out += i != 0 ? "True" : "False";
        return;
      }
      char buf[24];
      out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, i).ptr - buf));
    }
    // Seven significant digits for a Single and fifteen for a Double hide the binary remainder:
    // 0.1 held as a float is written 0.1 and not 0.100000001.
    void operator()(float f) const { AppendGeneralNumber(out, f, 7, decimal); }
    void operator()(double d) const { AppendGeneralNumber(out, d, 15, decimal); }
    void operator()(jet::Currency c) const { AppendCurrency(out, c, decimal); }
    void operator()(jet::DateTime d) const { AppendDate(out, d, locale); }
    void operator()(const std::string& s) const { out += s; }
    void operator()(const jet::Bytes& b) const { out += Hex(b); }
    void operator()(const jet::Guid& g) const { out += GuidText(g); }
    void operator()(const jet::Decimal& d) const { out += DecimalText(d, decimal); }
  };
  std::visit(Visitor{out, column, locale, decimal}, value);
}

std::string FormatValue(const jet::Value& value, const jet::ColumnSpec& column, const Locale& locale) {
  std::string out;
  FormatValueInto(out, value, column, locale);
  return out;
}

// Keeps the number as decimal digits and a power of ten, without rounding. With Turkish separators
// "1.234,50" gives digits 123450 and exponent -2. The whole text has to be used up; anything left
// over makes the result empty.
std::optional<NumberText> ReadNumberText(std::string_view text, char decimal, char thousands) {
  text = Trimmed(text);
  NumberText n;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    n.negative = text[pos] == '-';
    ++pos;
  }
  std::string digits;
  int intDigits = 0, groupLen = 0, groups = 0;
  bool sawDigit = false;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsDigit(c)) {
      digits += c;
      ++intDigits, ++groupLen, sawDigit = true;
    } else if (thousands != 0 && c == thousands && sawDigit) {
      // Groups of three after the first, which has one to three digits.
      if ((groups == 0 && groupLen > 3) || (groups > 0 && groupLen != 3)) return std::nullopt;
      ++groups, groupLen = 0;
    } else {
      break;
    }
    ++pos;
  }
  // The last group has no separator after it, so its length is checked here: with "." for
  // thousands, "1.234" is 1234 but "12.34" is refused instead of being read as 1234.
  if (groups > 0 && groupLen != 3) return std::nullopt;
  int fracDigits = 0;
  if (pos < text.size() && text[pos] == decimal) {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) {
      digits += text[pos++];
      ++fracDigits;
    }
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  int exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negExp = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negExp = text[pos++] == '-';
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
      // Further digits are still consumed but no longer added once the exponent reaches 100000, so
      // it cannot overflow and stays below a million.
      if (exponent < 100000) exponent = exponent * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == start) return std::nullopt;
    if (negExp) exponent = -exponent;
  }
  if (pos != text.size()) return std::nullopt;
  // Leading zeros are dropped, so "007" leaves "7". Zero in any spelling becomes the single digit
  // 0 with exponent 0, and its sign is kept.
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    n.digits = "0";
    n.exponent = 0;
    return n;
  }
  n.digits = digits.substr(firstNonZero);
  n.exponent = exponent - fracDigits;
  return n;
}

double ToDouble(const NumberText& number) {
  // The digits and exponent are joined again, as in "123450e-2", and converted in one step.
  // Scaling by powers of ten in floating point would add rounding errors; from_chars also ignores
  // the C library's locale.
  std::string text = number.digits + "e" + std::to_string(number.exponent);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero, overflow as infinity (the caller's range check fails).
    value = number.exponent < 0 ? 0.0 : HUGE_VAL;
  }
  return number.negative ? -value : value;
}

std::optional<double> ParseNumber(std::string_view text, const Locale& locale) {
  auto n = ReadNumberText(text, locale.decimalSeparator, locale.thousandsSeparator);
  if (!n) return std::nullopt;
  const double v = ToDouble(*n);
  // A number too large for a double, such as 1E400, arrives here as infinity and is refused.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<jet::DateTime> ParseDate(std::string_view text, const Locale& locale) {
  text = Trimmed(text);
  std::size_t pos = 0;
  int w1 = 0, w2 = 0, w3 = 0;
  auto a = ReadInt(text, pos, &w1);
  if (!a) return std::nullopt;
  if (pos < text.size() && text[pos] == ':') {
    int h, mi, s;
    // The number just read was an hour, so the time is read again from the start. Placed on day
    // zero it leaves only the fraction: "10:30" becomes 0.4375, which AppendDate writes back as a
    // time alone.
    if (!ReadTime(text, 0, locale, h, mi, s)) return std::nullopt;
    return MakeDate(1899, 12, 30, h, mi, s);
  }
  // Any of the three marks is accepted under any locale, and the two in one date need not match.
  // Only the order of the fields depends on the locale.
  auto isDateSep = [](char c) { return c == '.' || c == '/' || c == '-'; };
  if (pos >= text.size() || !isDateSep(text[pos])) return std::nullopt;
  ++pos;
  auto b = ReadInt(text, pos, &w2);
  if (!b || pos >= text.size() || !isDateSep(text[pos])) return std::nullopt;
  ++pos;
  auto c = ReadInt(text, pos, &w3);
  if (!c) return std::nullopt;
  int year, month, day;
  if (w1 >= 3) {  // a four-digit year first is yyyy-mm-dd whatever the locale
    year = *a, month = *b, day = *c;
  } else {
    switch (locale.dateOrder) {
      case Locale::DateOrder::DayMonthYear: day = *a, month = *b, year = FullYear(*c, w3); break;
      case Locale::DateOrder::MonthDayYear: month = *a, day = *b, year = FullYear(*c, w3); break;
      default: year = FullYear(*a, w1), month = *b, day = *c; break;
    }
  }
  int h = 0, mi = 0, s = 0;
  if (pos < text.size()) {
    // A time must be set off from the date by a blank. The text was trimmed at the start, so
    // something other than a blank follows and has to be a complete time.
    if (!IsBlank(text[pos])) return std::nullopt;
    SkipBlanks(text, pos);
    if (!ReadTime(text, pos, locale, h, mi, s)) return std::nullopt;
  }
  // Impossible dates such as 31.2.2026 get this far as plain numbers and are turned down by
  // MakeDate.
  return MakeDate(year, month, day, h, mi, s);
}

}  // namespace tezgah
