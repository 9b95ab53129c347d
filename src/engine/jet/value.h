#pragma once
// Typed column values and column types of the Jet engine.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tezgah::jet {

// Column type codes as stored in a table definition.
enum class ColumnType : std::uint8_t {
  Boolean = 0x01,
  Byte = 0x02,
  Integer = 0x03,   // 16-bit
  Long = 0x04,      // 32-bit (also COUNTER)
  Currency = 0x05,  // 64-bit, scaled by 10,000
  Single = 0x06,
  Double = 0x07,
  DateTime = 0x08,  // double: days since 1899-12-30
  Binary = 0x09,    // up to 255 bytes
  Text = 0x0A,      // up to 255 characters
  OLE = 0x0B,       // long binary
  Memo = 0x0C,      // long text
  Guid = 0x0F,
  Numeric = 0x10,   // decimal(precision, scale)
  // Access 2007 and later (read only).
  Complex = 0x12,   // attachments, multi-valued fields, version history: a key into a hidden table
  BigInt = 0x13,    // Large Number: 64-bit
  DateTimeExtended = 0x14,  // 42 ASCII bytes: days since 0001-01-01, 100-ns ticks of the day
};

struct Null {
  bool operator==(const Null&) const = default;
};
struct Currency {
  std::int64_t tenThousandths = 0;  // 12.3456 is 123456
  bool operator==(const Currency&) const = default;
};
struct DateTime {
  double days = 0;  // since 1899-12-30; the fraction is the time of day
  bool operator==(const DateTime&) const = default;
};
struct Guid {
  std::array<std::uint8_t, 16> bytes{};  // in the order stored in the file
  bool operator==(const Guid&) const = default;
};
struct Decimal {
  bool negative = false;
  std::uint8_t scale = 0;
  std::array<std::uint32_t, 3> magnitude{};  // 96-bit unsigned, least significant word first
  bool operator==(const Decimal&) const = default;
};

// The magnitude's decimal digits, most significant first, by repeated
// division of the 96 bits by 10; empty for zero. The scale is not applied.
inline std::string DecimalDigits(const Decimal& d) {
  std::array<std::uint32_t, 3> w = d.magnitude;
  std::string leastFirst;
  while (w[0] || w[1] || w[2]) {
    std::uint64_t rem = 0;
    for (int i = 2; i >= 0; --i) {
      const std::uint64_t cur = (rem << 32) | w[i];
      w[i] = static_cast<std::uint32_t>(cur / 10);
      rem = cur % 10;
    }
    leastFirst += static_cast<char>('0' + rem);
  }
  return std::string(leastFirst.rbegin(), leastFirst.rend());
}
using Bytes = std::vector<std::uint8_t>;

// Byte, Integer, Long, BigInt and Complex (its key) hold std::int64_t;
// Boolean bool; Single float; Text and Memo UTF-8 std::string, and so does
// DateTimeExtended ("YYYY-MM-DD HH:MM:SS[.fffffff]", which no double keeps);
// Binary, OLE and types the engine does not know Bytes.
using Value = std::variant<Null, bool, std::int64_t, float, double, Currency, DateTime, std::string,
                           Bytes, Guid, Decimal>;

inline bool IsNull(const Value& v) { return std::holds_alternative<Null>(v); }

}  // namespace tezgah::jet
