#pragma once
// What every target's verification gives back and prints: per table the
// rows in the Access file and on the target, and the columns whose values
// differ. Each target's verifier reads its own side back; the sums they
// compare are CRC-32s of the values' texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tezgah::migrate {

struct TableCheck {
  std::string table;
  std::uint64_t sourceRows = 0, targetRows = 0;
  std::vector<std::string> differingColumns;
  bool matches() const { return sourceRows == targetRows && differingColumns.empty(); }
};

// The table the command prints: table, source rows, target rows (under
// `targetHeading`), result.
std::string CheckTableText(const std::vector<TableCheck>& checks, std::string_view targetHeading = "Sunucu");

// How many of the checks differ.
std::size_t DifferingTables(const std::vector<TableCheck>& checks);

// CRC-32 as zlib and MariaDB's CRC32() compute it; `previous`, the CRC of
// what came before, goes on from there (the CRC of the two joined).
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t previous = 0);
inline std::uint32_t Crc32(std::string_view s, std::uint32_t previous = 0) { return Crc32(s.data(), s.size(), previous); }

// One column's values: how many are not Null, and the sum of their CRCs.
struct ColumnSum {
  std::uint64_t count = 0, crcSum = 0;
  void add(std::string_view text) {
    ++count;
    crcSum += Crc32(text);
  }
  bool operator==(const ColumnSum&) const = default;
};

}  // namespace tezgah::migrate
