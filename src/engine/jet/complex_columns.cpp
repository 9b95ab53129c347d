#include "engine/jet/complex_columns.h"

#include "engine/jet/names.h"

namespace tezgah::jet {

namespace {

constexpr std::uint32_t kPageOfId = 0x00FFFFFF;  // catalogue ids are TDEF pages with flags above

std::int64_t IntOr(const Value& v, std::int64_t fallback) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return fallback;
}

std::size_t IndexOf(const TableDefinition& def, std::string_view name) {
  for (std::size_t i = 0; i < def.columns.size(); ++i)
    if (SameName(def.columns[i].name, name)) return i;
  return def.columns.size();
}

}  // namespace

ComplexColumnValues ReadComplexColumn(JetDatabase& db, const TableDefinition& table, const ColumnDef& column) {
  const std::string where = "'" + column.name + "' çok değerli sütununun ";
  if (!db.hasTable("MSysComplexColumns")) throw Damage(where + "tablosu bulunamadı (MSysComplexColumns yok)");
  PageNumber flatPage = 0;
  {
    auto cursor = db.scan("MSysComplexColumns");
    const TableDefinition& def = cursor->def();
    const std::size_t cId = IndexOf(def, "ComplexID"), cFlat = IndexOf(def, "FlatTableID"),
                      cTable = IndexOf(def, "ConceptualTableID"), cName = IndexOf(def, "ColumnName");
    if (cId == def.columns.size() || cFlat == def.columns.size()) throw Damage("MSysComplexColumns tablosunun sütunları eksik");
    std::vector<Value> v;
    while (cursor->next(v)) {
      const bool sameId = IntOr(v[cId], -1) == static_cast<std::int64_t>(column.complexId);
      const bool sameTable = cTable == def.columns.size() ||
                             (static_cast<std::uint32_t>(IntOr(v[cTable], 0)) & kPageOfId) == table.page;
      const auto* name = cName < v.size() ? std::get_if<std::string>(&v[cName]) : nullptr;
      if (sameId && sameTable && (!name || SameName(*name, column.name))) {
        flatPage = static_cast<std::uint32_t>(IntOr(v[cFlat], 0)) & kPageOfId;
        break;
      }
    }
  }
  std::string flatName;
  for (const auto& e : db.tables())
    if ((static_cast<std::uint32_t>(e.id) & kPageOfId) == flatPage) flatName = e.name;
  if (flatPage == 0 || flatName.empty()) throw Damage(where + "değer tablosu katalogda yok");

  ComplexColumnValues out;
  auto cursor = db.scan(flatName);
  const TableDefinition& flat = cursor->def();
  const std::size_t none = flat.columns.size();
  const std::size_t key = IndexOf(flat, "_" + column.name);
  if (key == none) throw Damage(where + "değer tablosunda anahtar sütunu yok");
  std::size_t shown = IndexOf(flat, "FileName");
  if (shown != none) {
    out.kind = ComplexKind::Attachment;
  } else if ((shown = IndexOf(flat, "Value")) != none) {
    out.kind = ComplexKind::MultiValue;
  } else {
    // Version history: the memo's texts beside their "Modified_..." dates;
    // anything else: its first column that is neither key nor counter.
    bool history = false;
    for (std::size_t i = 0; i < flat.columns.size(); ++i)
      history = history || flat.columns[i].name.rfind("Modified_", 0) == 0;
    for (std::size_t i = 0; i < flat.columns.size() && shown == none; ++i) {
      const ColumnDef& c = flat.columns[i];
      if (i != key && !c.autoNumber() && c.name.rfind("Modified_", 0) != 0) shown = i;
    }
    if (shown == none) throw Damage(where + "değer tablosunda değer sütunu yok");
    out.kind = history ? ComplexKind::VersionHistory : ComplexKind::Other;
  }
  out.shown = flat.columns[shown];
  std::vector<Value> v;
  while (cursor->next(v)) {
    if (IsNull(v[key])) continue;
    out.byKey[IntOr(v[key], 0)].push_back(std::move(v[shown]));
  }
  return out;
}

}  // namespace tezgah::jet
