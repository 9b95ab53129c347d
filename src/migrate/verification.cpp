/*
 * Turns finished table comparisons into a tab-separated report and a count of mismatches. Both ask
 * TableCheck::matches(), so the report's rows and the count agree. The CRC-32 is independent of
 * them and keeps nothing between calls but its constant tables.
 */
#include "migrate/verification.h"

#include <array>

namespace tezgah::migrate {

std::string CheckTableText(const std::vector<TableCheck>& checks, std::string_view targetHeading) {
  std::string out = "Tablo\tAccess\t" + std::string(targetHeading) + "\tSonuç\n";
  for (const auto& c : checks) {
    out += c.table + "\t" + std::to_string(c.sourceRows) + "\t" + std::to_string(c.targetRows) + "\t";
    if (c.matches()) {
      out += "aynı\n";
      continue;
    }
    out += "FARKLI";
    if (!c.differingColumns.empty()) {
      out += " (sütunlar:";
      for (std::size_t i = 0; i < c.differingColumns.size(); ++i) out += (i ? ", " : " ") + c.differingColumns[i];
      out += ")";
    }
    out += "\n";
  }
  return out;
}

std::size_t DifferingTables(const std::vector<TableCheck>& checks) {
  std::size_t differing = 0;
  for (const auto& c : checks) differing += c.matches() ? 0 : 1;
  return differing;
}

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t previous) {
  // Eight bytes a step ("slicing by eight"): table k holds the CRC of a
  // byte followed by k zero bytes.
  static const auto kTables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
      for (std::size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
  }();
  // Undoes the closing inversion of an earlier call, so a CRC passed back in goes on as if the two
  // buffers were one; with previous 0 the register starts at 0xFFFFFFFF. An empty buffer returns
  // previous unchanged.
  std::uint32_t c = previous ^ 0xFFFFFFFFu;
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (; size >= 8; size -= 8, p += 8) {
    // The bytes are joined low first by shifts, so the result does not depend on the machine's
    // byte order or on the alignment of data.
    const std::uint32_t low = c ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    // The step's first byte has seven bytes after it, hence table 7; p[7] has none, hence table 0.
    c = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^
        kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
  }
  for (; size > 0; --size, ++p) c = kTables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace tezgah::migrate
