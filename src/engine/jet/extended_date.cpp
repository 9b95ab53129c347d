#include "engine/jet/extended_date.h"

#include <cstdio>

namespace tezgah::jet {

namespace {

constexpr std::int64_t kTicksPerDay = 864000000000LL;
constexpr std::int64_t kLastDay = 3652058;  // 9999-12-31

// Days between 0001-01-01 and a civil date, and back (proleptic Gregorian,
// counted from 0000-03-01 so that a leap day ends its year).
std::int64_t DaysOf(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = year / 400, yoe = year - era * 400;
  const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;
}

void CivilOf(std::int64_t days, std::int64_t& year, std::int64_t& month, std::int64_t& day) {
  const std::int64_t z = days + 306;
  const std::int64_t era = z / 146097, doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

bool Digits(std::string_view text, std::size_t at, std::size_t n, std::int64_t& v) {
  if (at + n > text.size()) return false;
  v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool ParseExtendedDateTime(std::string_view text, ExtendedDateTime& out) {
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    return false;
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  const std::int64_t days = DaysOf(year, month, day);
  std::int64_t y2, m2, d2;
  CivilOf(days, y2, m2, d2);
  if (y2 != year || m2 != month || d2 != day) return false;  // 31 April, 29 February of a common year
  std::size_t at = 10;
  if (at < text.size()) {
    if (text[at] != ' ' || !Digits(text, at + 1, 2, hour) || text.size() < at + 9 || text[at + 3] != ':' ||
        !Digits(text, at + 4, 2, minute) || text[at + 6] != ':' || !Digits(text, at + 7, 2, second))
      return false;
    if (hour > 23 || minute > 59 || second > 59) return false;
    at += 9;
    if (at < text.size()) {
      if (text[at] != '.') return false;
      const std::size_t digits = text.size() - at - 1;
      if (digits < 1 || digits > 7 || !Digits(text, at + 1, digits, fraction)) return false;
      for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
    }
  }
  out.days = days;
  out.ticks = ((hour * 60 + minute) * 60 + second) * 10000000LL + fraction;
  return true;
}

std::string FormatExtendedDateTime(const ExtendedDateTime& value) {
  std::int64_t year, month, day;
  CivilOf(value.days, year, month, day);
  const std::int64_t seconds = value.ticks / 10000000, fraction = value.ticks % 10000000;
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(year),
                        static_cast<long long>(month), static_cast<long long>(day),
                        static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                        static_cast<long long>(seconds % 60));
  if (fraction != 0) {
    n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%07lld", static_cast<long long>(fraction));
    while (buf[n - 1] == '0') --n;
  }
  return std::string(buf, static_cast<std::size_t>(n));
}

void EncodeExtendedDateTime(const ExtendedDateTime& value, std::uint8_t* out) {
  char buf[kExtendedDateTimeSize + 1];
  std::snprintf(buf, sizeof buf, "%019lld:%019lld:7", static_cast<long long>(value.days),
                static_cast<long long>(value.ticks));
  for (std::size_t i = 0; i < kExtendedDateTimeSize; ++i) out[i] = static_cast<std::uint8_t>(buf[i]);
}

bool DecodeExtendedDateTime(const std::uint8_t* stored, ExtendedDateTime& out) {
  const std::string_view text(reinterpret_cast<const char*>(stored), kExtendedDateTimeSize);
  std::int64_t days = 0, ticks = 0;
  if (!Digits(text, 0, 19, days) || text[19] != ':' || !Digits(text, 20, 19, ticks) || text[39] != ':' ||
      days > kLastDay || ticks >= kTicksPerDay)
    return false;
  out.days = days;
  out.ticks = ticks;
  return true;
}

}  // namespace tezgah::jet
