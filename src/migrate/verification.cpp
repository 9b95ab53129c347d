#include "migrate/verification.h"

#include <array>

namespace tezgah::migrate {

std::string CheckTableText(const std::vector<TableCheck>& checks) {
  std::string out = "Tablo\tAccess\tSunucu\tSonuç\n";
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

std::uint32_t Crc32(const void* data, std::size_t size) {
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) c = kTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace tezgah::migrate
