/*
 * Plans index names for a whole database at once. Names are counted in a first pass, so that every
 * index sharing a name gets its table's prefix, including the first one met.
 */
#include "migrate/schema_names.h"

#include <set>

namespace tezgah::migrate {
std::string CutToBytes(const std::string& name, std::size_t maxBytes) {
  if (maxBytes == 0 || name.size() <= maxBytes) return name;
  // name[end] is the first byte dropped; while it continues a character, the cut moves back. "aé"
  // (3 bytes) cut to 2 gives "a".
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

IndexNames SchemaIndexNames(const MigrationPlan& plan, std::size_t maxBytes, bool ignoreCase) {
  auto key = [&](std::string name) {
    if (ignoreCase)
      for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
  };
  std::set<std::string> taken;
  for (const auto& t : plan.tables) taken.insert(key(t.name));
  // Names used once keep themselves; the others take their table's name first.
  std::map<std::string, int> uses;
  for (const auto& t : plan.tables)
    for (const auto& i : t.indexes)
      if (!i.primaryKey) ++uses[key(i.name)];
  IndexNames out;
  for (const auto& t : plan.tables)
    for (const auto& i : t.indexes) {
      if (i.primaryKey) continue;
      const bool own = uses[key(i.name)] == 1 && !taken.count(key(CutToBytes(i.name, maxBytes)));
      const std::string base = own ? i.name : t.name + "_" + i.name;
      std::string name = CutToBytes(base, maxBytes);
      for (int n = 2; taken.count(key(name)); ++n) {
        const std::string number = "_" + std::to_string(n);
        // The number must fit too: with a limit of 63, "_2" leaves 61 bytes for the base. 0 stays
        // 0, no limit.
        name = CutToBytes(base, maxBytes ? maxBytes - number.size() : 0) + number;
      }
      taken.insert(key(name));
      out[{t.name, i.name}] = name;
    }
  return out;
}

}  // namespace tezgah::migrate
