/*
 * Turns decoded table definitions, property blocks and system rows into the structures the front
 * end shows. Columns are converted in layers: DaoTypeCode and DaoSize give the code and the size,
 * DescribeField assembles a field from them, and DescribeTable adds what the property block says
 * and then the indexes. DescribeComplexValues reuses DescribeField for the columns behind a
 * complex field. ReadRelations works on its own, scanning MSysRelationships and grouping its rows
 * by relationship name.
 */
#include "engine/jet/table_description.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/names.h"
#include "engine/jet/properties.h"
#include "engine/jet/row_codec.h"

namespace tezgah::jet {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a newly added type. A value without a case falls through to the return at the end.
int DaoTypeCode(ColumnType type) {
  switch (type) {
    case ColumnType::Boolean: return dao::Boolean;
    case ColumnType::Byte: return dao::Byte;
    case ColumnType::Integer: return dao::Integer;
    case ColumnType::Long: return dao::Long;
    case ColumnType::Currency: return dao::Currency;
    case ColumnType::Single: return dao::Single;
    case ColumnType::Double: return dao::Double;
    case ColumnType::DateTime: return dao::Date;
    case ColumnType::Binary: return dao::VarBinary;
    case ColumnType::Text: return dao::Text;
    case ColumnType::OLE: return dao::LongBinary;
    case ColumnType::Memo: return dao::Memo;
    case ColumnType::Guid: return dao::Guid;
    case ColumnType::Numeric: return dao::Decimal;
    case ColumnType::BigInt: return dao::BigInt;
    case ColumnType::DateTimeExtended: return dao::TimeStamp;
    case ColumnType::Complex: return dao::ComplexText;
  }
  return dao::LongBinary;  // a type the engine does not know: its bytes
}

int DaoSize(const ColumnDef& c) {
  // A calculated column is sized by the type of its result, not by the type it declares. A Text
  // result with a length of 510 bytes gives 255 characters.
  if (c.calculated()) {
    const ColumnType t = c.valueType();
    return t == ColumnType::Text ? c.length / 2 : t == ColumnType::Boolean ? 1 : FixedSize(t);
  }
  switch (c.type) {
    case ColumnType::Text: return c.length / 2;
    case ColumnType::Binary: return c.length;
    case ColumnType::Memo:
    case ColumnType::OLE: return 0;
    case ColumnType::Boolean: return 1;
    default: return FixedSize(c.type);
  }
}

ColumnSpec SpecOf(const ColumnDef& c) {
  ColumnSpec s;
  s.name = c.name;
  // For a calculated column this is the result type, since that is the type its values are read
  // in.
  s.type = c.valueType();
  s.size = c.type == ColumnType::Text ? c.length / 2 : c.length;
  s.autoNumber = c.autoNumber();
  s.precision = c.precision;
  s.scale = c.scale;
  return s;
}

// Fills in what the column definition alone can tell. Required, the ordinal position, the default,
// the rule and the mask live in the property block and are set by DescribeTable afterwards.
// `position` is the index in the caller's list, which differs from the column's number once a
// column has been deleted.
FieldDef DescribeField(const ColumnDef& c, std::size_t position) {
  FieldDef f;
  f.Name = c.name;
  f.Type = DaoTypeCode(c.valueType());
  f.Size = c.type == ColumnType::Complex ? 0 : DaoSize(c);  // a complex field reads as a text of any length
  if (c.type == ColumnType::Numeric) {
    f.Precision = c.precision;
    f.Scale = c.scale;
  }
  f.ValueType = c.valueType();
  // Unlike Size, this is not forced to 0 for long values: outside Text it is the byte length
  // exactly as the definition holds it.
  f.Length = c.type == ColumnType::Text ? c.length / 2 : c.length;
  f.Position = position;
  f.AutoIncrement = c.autoNumber();
  f.Calculated = c.calculated();
  return f;
}

namespace {

// The code page of a Jet 3 file's property blocks; 0 for Jet 4 and later,
// whose names are UTF-16.
std::uint16_t PropertyCodePage(JetDatabase& db) {
  return db.store().format().unicode ? 0 : db.store().header().codePage;
}

// A null, or a value of another type, reads as an empty text instead of throwing.
std::string TextOr(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

std::int64_t IntOr(const Value& v, std::int64_t otherwise) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return otherwise;
}

}  // namespace

TableDef DescribeTable(JetDatabase& db, const CatalogEntry& entry) {
  const TableDefinition& def = db.listedDefinition(entry);
  TableDef t;
  t.Name = entry.name;
  // Just the bits of kSystemObject pass through; the other catalogue flags are dropped.
  t.Attributes = static_cast<std::uint32_t>(entry.flags) & TableDef::kSystemObject;
  t.RecordCount = def.rowCount;
  const std::uint16_t codePage = PropertyCodePage(db);
  // Each property is collected for the whole table before the loop and then looked up by column
  // name. A column with no entry gets an empty text, or keeps the default ordinal position.
  const std::set<std::string> required = RequiredColumns(entry.properties, codePage);
  const auto order = ColumnNumberProperty(entry.properties, "ColumnOrder", codePage);
  const auto defaults = ColumnTextProperty(entry.properties, "DefaultValue", codePage);
  const auto rules = ColumnTextProperty(entry.properties, "ValidationRule", codePage);
  const auto masks = ColumnTextProperty(entry.properties, "InputMask", codePage);
  auto text = [](const std::map<std::string, std::string>& property, const std::string& column) {
    auto it = property.find(column);
    return it == property.end() ? std::string() : it->second;
  };
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    FieldDef f = DescribeField(c, i);
    f.Required = required.count(c.name) > 0;
    if (auto it = order.find(c.name); it != order.end()) f.OrdinalPosition = it->second;
    f.DefaultValue = text(defaults, c.name);
    f.ValidationRule = text(rules, c.name);
    f.InputMask = text(masks, c.name);
    // The definition holds the last number given, so 41 there means 42 comes next. Widening before
    // the addition keeps 0xFFFFFFFF from wrapping to 0. Without an autonumber column the field
    // keeps its default.
    if (f.AutoIncrement) t.NextAutoNumber = static_cast<std::int64_t>(def.nextAutoNumber) + 1;
    t.Fields.push_back(std::move(f));
  }
  for (const LogicalIndexDef& li : def.indexes) {
    IndexDef idx;
    idx.Name = li.name;
    idx.Primary = li.primaryKey();
    idx.Foreign = li.indexType == 2;
    const RealIndexDef& ri = def.realIndexes[li.realIndex];
    // A primary key counts as unique even where the real index does not carry the flag.
    idx.Unique = idx.Primary || (ri.flags & idxflag::Unique);
    // Key columns are matched by number, not by position: with column 1 deleted, number 2 sits at
    // position 1. Fields and Ascending are pushed together, so entry i of one belongs to entry i
    // of the other.
    for (const IndexColumnRef& kc : ri.columns)
      for (const ColumnDef& c : def.columns)
        if (c.number == kc.columnNumber) {
          idx.Fields.push_back(c.name);
          idx.Ascending.push_back(kc.ascending);
        }
    // The primary key goes to the front; the other indexes keep the order of the definition.
    if (idx.Primary)
      t.Indexes.insert(t.Indexes.begin(), std::move(idx));
    else
      t.Indexes.push_back(std::move(idx));
  }
  return t;
}

std::vector<Relation> ReadRelations(JetDatabase& db) {
  std::vector<Relation> out;
  if (!db.hasTable("MSysRelationships")) return out;
  auto cursor = db.scan("MSysRelationships");
  const TableDefinition& def = cursor->def();
  // Positions are resolved once, before the first row is read. A missing column is reported as
  // damage here, so the row loop can index `v` directly.
  auto at = [&](std::string_view name) -> std::size_t {
    for (std::size_t i = 0; i < def.columns.size(); ++i)
      if (SameName(def.columns[i].name, name)) return i;
    throw Damage("MSysRelationships tablosunda '" + std::string(name) + "' sütunu yok");
  };
  const std::size_t cIcolumn = at("icolumn"), cGrbit = at("grbit"), cColumn = at("szColumn"), cObject = at("szObject"),
                    cRefColumn = at("szReferencedColumn"), cRefObject = at("szReferencedObject"),
                    cName = at("szRelationship");
  // One row per column pair; a relationship's rows may come in any order.
  std::map<std::string, std::vector<std::pair<std::int64_t, RelationField>>> pairs;
  std::map<std::string, std::size_t> byName;
  std::vector<Value> v;
  while (cursor->next(v)) {
    const std::string name = TextOr(v[cName]);
    // The first row met for a name creates the relation and supplies its tables and attributes;
    // later rows of that name add only a column pair. Relations therefore come out in order of
    // first appearance.
    auto [it, added] = byName.emplace(name, out.size());
    if (added) {
      Relation r;
      r.Name = name;
      r.Table = TextOr(v[cRefObject]);
      r.ForeignTable = TextOr(v[cObject]);
      r.Attributes = IntOr(v[cGrbit], 0);
      out.push_back(std::move(r));
    }
    // The referenced column comes first and the foreign one second, matching Table and
    // ForeignTable above.
    pairs[name].push_back({IntOr(v[cIcolumn], 0), {TextOr(v[cRefColumn]), TextOr(v[cColumn])}});
  }
  for (Relation& r : out) {
    auto& list = pairs[r.Name];
    // Rows stored with icolumn 1, 0 come out as 0, 1. Being stable, the sort leaves rows with
    // equal positions in stored order.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [position, field] : list) r.Fields.push_back(std::move(field));
  }
  return out;
}

// Taken by value so that the two key maps can be moved out instead of copied.
tezgah::ComplexValues DescribeComplexValues(ComplexColumnValues values) {
  tezgah::ComplexValues out;
  // Kinds are mapped name by name, so the two enumerations need not agree on their numeric values.
  switch (values.kind) {
    case ComplexKind::Attachment: out.Kind = tezgah::ComplexKind::Attachment; break;
    case ComplexKind::MultiValue: out.Kind = tezgah::ComplexKind::MultiValue; break;
    case ComplexKind::VersionHistory: out.Kind = tezgah::ComplexKind::VersionHistory; break;
    case ComplexKind::Other: out.Kind = tezgah::ComplexKind::Other; break;
  }
  out.Shown = DescribeField(values.shown, 0);
  out.ByKey = std::move(values.byKey);
  for (std::size_t i = 0; i < values.columns.size(); ++i) out.Columns.push_back(DescribeField(values.columns[i], i));
  out.WholeByKey = std::move(values.wholeByKey);
  return out;
}

}  // namespace tezgah::jet
