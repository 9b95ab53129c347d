#pragma once
// Access's extended date and time (Access 2019 and later): days since
// 0001-01-01 and 100-nanosecond ticks of the day, stored as 42 ASCII
// bytes "DDDDDDDDDDDDDDDDDDD:TTTTTTTTTTTTTTTTTTT:7\0". The engine holds
// such a value as its text "YYYY-MM-DD HH:MM:SS[.fffffff]".
#include <cstdint>
#include <string>
#include <string_view>

namespace tezgah::jet {

struct ExtendedDateTime {
  std::int64_t days = 0;   // since 0001-01-01 (proleptic Gregorian)
  std::int64_t ticks = 0;  // of the day, 100 ns each
};

inline constexpr std::size_t kExtendedDateTimeSize = 42;

// "YYYY-MM-DD", optionally followed by " HH:MM:SS" and up to seven
// decimals; false for anything else or a day that does not exist.
bool ParseExtendedDateTime(std::string_view text, ExtendedDateTime& out);
// The text form: the fraction without trailing zeros, none when zero.
std::string FormatExtendedDateTime(const ExtendedDateTime& value);

// The stored form, and back (false for bytes that are not one).
void EncodeExtendedDateTime(const ExtendedDateTime& value, std::uint8_t* out);
bool DecodeExtendedDateTime(const std::uint8_t* stored, ExtendedDateTime& out);

}  // namespace tezgah::jet
