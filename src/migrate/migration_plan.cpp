#include "migrate/migration_plan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/jet/bytes.h"
#include "engine/jet/complex_columns.h"
#include "engine/jet/format.h"
#include "engine/jet/names.h"
#include "access/table_definition.h"
#include "engine/jet/properties.h"
#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

// MSysRelationships.grbit
constexpr std::int64_t kNotEnforced = 0x2, kCascadeUpdates = 0x100, kCascadeDeletes = 0x1000, kCascadeNull = 0x2000;
// The index Access keeps on the many side of a relationship; the target
// server makes its own for the foreign key.
constexpr std::uint8_t kForeignKeyIndex = 2;

bool IsUserTable(const jet::CatalogEntry& e) {
  return !jet::IsSystemTableName(e.name) && !(static_cast<std::uint32_t>(e.flags) & jet::kSystemObjectFlags);
}

std::uint16_t Jet3CodePage(jet::JetDatabase& db) {
  return db.store().format().unicode ? 0 : db.store().header().codePage;
}

// Columns in the order Access shows them: its ColumnOrder property where
// the column has one, the stored order for the rest (and as the tie-break).
std::vector<std::size_t> DisplayOrder(const jet::TableDefinition& def, const jet::CatalogEntry& entry,
                                      std::uint16_t codePage) {
  const auto order = jet::ColumnNumberProperty(entry.properties, "ColumnOrder", codePage);
  std::vector<std::size_t> positions(def.columns.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  auto rank = [&](std::size_t i) {
    auto it = order.find(def.columns[i].name);
    return it != order.end() && it->second > 0 ? it->second : 1'000'000 + static_cast<std::int64_t>(i);
  };
  std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
  return positions;
}

ColumnPlan ValueColumn(const jet::ColumnDef& c, std::size_t position) {
  ColumnPlan p;
  p.name = c.name;
  p.type = c.valueType();
  p.position = position;
  p.length = c.type == ColumnType::Text ? c.length / 2 : c.length;
  p.precision = c.precision;
  p.scale = c.scale;
  return p;
}

// The table of a complex column's values (a multi-valued field's values,
// an attachment's files, a memo's earlier texts), and the relationship
// that ties them to the row that holds their key.
void AddValuesTable(const TablePlan& parent, const jet::ColumnDef& column, const jet::ComplexColumnValues& values,
                    MigrationPlan& plan) {
  TablePlan child;
  child.name = parent.name + "_" + column.name;
  child.valuesOf = TablePlan::ComplexValues{parent.source, column.name, values.kind != jet::ComplexKind::MultiValue};
  ColumnPlan key;
  key.name = column.name;
  key.type = ColumnType::Long;
  key.position = 0;
  key.required = true;
  child.columns = {key};
  if (child.valuesOf->whole)
    for (const jet::ColumnDef& c : values.columns) child.columns.push_back(ValueColumn(c, child.columns.size()));
  else
    child.columns.push_back(ValueColumn(values.shown, 1));
  for (const auto& [k, list] : values.byKey) child.rowCount += static_cast<std::uint32_t>(list.size());
  RelationshipPlan r;
  r.name = child.name;
  r.table = child.name;
  r.referencedTable = parent.name;
  r.columns = r.referencedColumns = {column.name};
  r.cascadeUpdates = r.cascadeDeletes = true;
  plan.tables.push_back(std::move(child));
  plan.relationships.push_back(std::move(r));
}

TablePlan ReadTable(jet::JetDatabase& db, const jet::CatalogEntry& entry, MigrationPlan& plan) {
  std::vector<std::string>& notMoved = plan.notMoved;
  const std::uint16_t codePage = Jet3CodePage(db);
  const jet::TableDefinition& def = db.definition(entry.name);
  const std::set<std::string> required = jet::RequiredColumns(entry.properties, codePage);
  const auto defaults = jet::ColumnTextProperty(entry.properties, "DefaultValue", codePage);
  // Rules the target would have to run: listed, not moved.
  for (const char* rule : {"ValidationRule", "InputMask"})
    for (const auto& [column, text] : jet::ColumnTextProperty(entry.properties, rule, codePage))
      if (!text.empty())
        notMoved.push_back("'" + entry.name + "' tablosunun '" + column + "' sütununun " + rule + " özelliği (" + text + ")");
  TablePlan t;
  t.name = entry.name;
  t.source = entry.name;
  t.rowCount = def.rowCount;
  for (std::size_t i : DisplayOrder(def, entry, codePage)) {
    const jet::ColumnDef& c = def.columns[i];
    if (c.type == ColumnType::Complex) {
      const jet::ComplexColumnValues values = jet::ReadComplexColumn(db, def, c);
      if (values.kind == jet::ComplexKind::Other) {
        notMoved.push_back("'" + t.name + "' tablosunun '" + c.name + "' sütunu: tanınmayan bir çok değerli sütun");
        continue;
      }
      // The row keeps the key of its values (unique, so that they can refer to it).
      ColumnPlan key;
      key.name = c.name;
      key.type = ColumnType::Long;
      key.position = i;
      t.columns.push_back(key);
      t.indexes.push_back({c.name, {{c.name, true}}, false, true});
      AddValuesTable(t, c, values, plan);
      continue;
    }
    ColumnPlan p;
    p.name = c.name;
    p.type = c.valueType();
    p.position = i;
    p.length = c.type == ColumnType::Text ? c.length / 2 : c.length;
    p.precision = c.precision;
    p.scale = c.scale;
    p.required = required.count(c.name) > 0;
    p.autoNumber = c.autoNumber() && c.type == ColumnType::Long;
    p.calculated = c.calculated();
    if (p.autoNumber) t.nextAutoNumber = static_cast<std::int64_t>(def.nextAutoNumber) + 1;
    if (auto d = defaults.find(c.name); d != defaults.end() && !d->second.empty() && !p.autoNumber) {
      if (ReadPlainDefault(d->second))
        p.defaultValue = d->second;
      else
        notMoved.push_back("'" + t.name + "' tablosunun '" + c.name + "' sütununun varsayılan değeri bir ifade (" +
                           d->second + ")");
    }
    t.columns.push_back(std::move(p));
  }
  auto columnName = [&](std::uint16_t number) -> const std::string* {
    for (const auto& c : def.columns)
      if (c.number == number) return &c.name;
    return nullptr;
  };
  for (const jet::LogicalIndexDef& li : def.indexes) {
    if (li.indexType == kForeignKeyIndex || li.realIndex >= def.realIndexes.size()) continue;
    // Access's own index on a complex column's key: the unique key above stands for it.
    bool onComplex = false;
    for (const auto& kc : def.realIndexes[li.realIndex].columns)
      for (const auto& c : def.columns)
        onComplex = onComplex || (c.number == kc.columnNumber && c.type == ColumnType::Complex);
    if (onComplex) continue;
    const jet::RealIndexDef& ri = def.realIndexes[li.realIndex];
    IndexPlan index;
    index.name = li.name;
    index.primaryKey = li.primaryKey();
    index.unique = index.primaryKey || (ri.flags & jet::idxflag::Unique);
    bool complete = true;
    for (const auto& kc : ri.columns) {
      const std::string* name = columnName(kc.columnNumber);
      const bool moved = name && std::any_of(t.columns.begin(), t.columns.end(),
                                             [&](const ColumnPlan& c) { return c.name == *name; });
      if (!moved) complete = false;
      else index.columns.push_back({*name, kc.ascending});
    }
    if (!complete || index.columns.empty()) {
      notMoved.push_back("'" + t.name + "' tablosunun '" + li.name + "' dizini, taşınmayan bir sütunu kapsadığı için");
      continue;
    }
    if (index.primaryKey)
      t.indexes.insert(t.indexes.begin(), std::move(index));
    else
      t.indexes.push_back(std::move(index));
  }
  return t;
}

class TableRows : public RowSource {
 public:
  explicit TableRows(std::unique_ptr<jet::TableCursor> cursor) : cursor_(std::move(cursor)) {}
  bool next(std::vector<jet::Value>& values) override { return cursor_->next(values); }

 private:
  std::unique_ptr<jet::TableCursor> cursor_;
};

class ValueRows : public RowSource {
 public:
  ValueRows(jet::ComplexColumnValues values, bool whole) : values_(std::move(values)), whole_(whole) {
    for (const auto& [key, list] : values_.byKey) keys_.push_back(key);
    std::sort(keys_.begin(), keys_.end());
  }
  bool next(std::vector<jet::Value>& values) override {
    while (key_ < keys_.size()) {
      const std::int64_t key = keys_[key_];
      const auto& shown = values_.byKey.at(key);
      if (item_ < shown.size()) {
        values = {jet::Value(key)};
        if (whole_) {
          const auto& value = values_.wholeByKey.at(key)[item_];
          values.insert(values.end(), value.begin(), value.end());
        } else {
          values.push_back(shown[item_]);
        }
        ++item_;
        return true;
      }
      ++key_;
      item_ = 0;
    }
    return false;
  }

 private:
  jet::ComplexColumnValues values_;
  bool whole_;
  std::vector<std::int64_t> keys_;
  std::size_t key_ = 0, item_ = 0;
};

std::int64_t IntOr(const jet::Value& v, std::int64_t otherwise) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return otherwise;
}

std::string TextOr(const jet::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

struct RelationshipRow {
  std::int64_t position = 0, flags = 0;
  std::string column, table, referencedColumn, referencedTable;
};

// MSysRelationships, one row per column pair, grouped by relationship name.
std::map<std::string, std::vector<RelationshipRow>> ReadRelationshipRows(jet::JetDatabase& db) {
  std::map<std::string, std::vector<RelationshipRow>> out;
  if (!db.hasTable("MSysRelationships")) return out;
  auto cursor = db.scan("MSysRelationships");
  const jet::TableDefinition& def = cursor->def();
  auto at = [&](std::string_view name) -> std::size_t {
    for (std::size_t i = 0; i < def.columns.size(); ++i)
      if (jet::SameName(def.columns[i].name, name)) return i;
    throw jet::Damage("MSysRelationships tablosunda '" + std::string(name) + "' sütunu yok");
  };
  const std::size_t cIcolumn = at("icolumn"), cGrbit = at("grbit"), cColumn = at("szColumn"), cObject = at("szObject"),
                    cRefColumn = at("szReferencedColumn"), cRefObject = at("szReferencedObject"),
                    cName = at("szRelationship");
  std::vector<jet::Value> v;
  while (cursor->next(v)) {
    RelationshipRow r;
    r.position = IntOr(v[cIcolumn], 0);
    r.flags = IntOr(v[cGrbit], 0);
    r.column = TextOr(v[cColumn]);
    r.table = TextOr(v[cObject]);
    r.referencedColumn = TextOr(v[cRefColumn]);
    r.referencedTable = TextOr(v[cRefObject]);
    out[TextOr(v[cName])].push_back(std::move(r));
  }
  return out;
}

const TablePlan* FindTable(const std::vector<TablePlan>& tables, std::string_view name) {
  for (const auto& t : tables)
    if (jet::SameName(t.name, name)) return &t;
  return nullptr;
}

void AddRelationships(jet::JetDatabase& db, MigrationPlan& plan) {
  for (auto& [name, rows] : ReadRelationshipRows(db)) {
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    const RelationshipRow& first = rows.front();
    // Access's own relationships (between its MSys tables) never move.
    if (jet::IsSystemTableName(first.table) || jet::IsSystemTableName(first.referencedTable)) continue;
    if (first.flags & kNotEnforced) {
      plan.notMoved.push_back("'" + name + "' ilişkisi: Access onu zorlamıyor (bilgi tutarlılığı kapalı)");
      continue;
    }
    const TablePlan* table = FindTable(plan.tables, first.table);
    const TablePlan* referenced = FindTable(plan.tables, first.referencedTable);
    if (!table || !referenced) {
      plan.notMoved.push_back("'" + name + "' ilişkisi: '" + first.table + "' ile '" + first.referencedTable +
                              "' tablolarından biri taşınmıyor");
      continue;
    }
    RelationshipPlan r;
    r.name = name;
    r.table = table->name;
    r.referencedTable = referenced->name;
    for (const auto& row : rows) {
      r.columns.push_back(row.column);
      r.referencedColumns.push_back(row.referencedColumn);
    }
    r.cascadeUpdates = first.flags & kCascadeUpdates;
    r.cascadeDeletes = first.flags & kCascadeDeletes;
    r.cascadeNull = first.flags & kCascadeNull;
    plan.relationships.push_back(std::move(r));
  }
}

// Referenced tables before the tables that refer to them, otherwise the
// catalogue's order; a cycle keeps the catalogue's order for what is left
// (the keys come after the data, so a cycle still loads).
void OrderByRelationships(MigrationPlan& plan) {
  std::vector<TablePlan> ordered;
  std::vector<bool> placed(plan.tables.size(), false);
  auto index = [&](const std::string& name) {
    for (std::size_t i = 0; i < plan.tables.size(); ++i)
      if (plan.tables[i].name == name) return i;
    return plan.tables.size();
  };
  auto ready = [&](std::size_t i) {
    for (const auto& r : plan.relationships)
      if (r.table == plan.tables[i].name && r.referencedTable != r.table) {
        const std::size_t k = index(r.referencedTable);
        if (k < placed.size() && !placed[k]) return false;
      }
    return true;
  };
  while (ordered.size() < plan.tables.size()) {
    std::size_t next = plan.tables.size();
    for (std::size_t i = 0; i < plan.tables.size() && next == plan.tables.size(); ++i)
      if (!placed[i] && ready(i)) next = i;
    if (next == plan.tables.size())  // a cycle
      for (std::size_t i = 0; i < plan.tables.size() && next == plan.tables.size(); ++i)
        if (!placed[i]) next = i;
    placed[next] = true;
    ordered.push_back(plan.tables[next]);
  }
  plan.tables = std::move(ordered);
}

}  // namespace

namespace {

std::string Folded(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The rule's name for `name`, unique among `taken` (which it joins).
std::string Normalised(const std::string& name, std::set<std::string>& taken, const char* empty) {
  std::string base = UCASETABLO(name);
  if (base.empty()) base = empty;
  std::string out = base;
  for (int n = 2; taken.count(Folded(out)); ++n) out = base + "_" + std::to_string(n);
  taken.insert(Folded(out));
  return out;
}

}  // namespace

void NormaliseNames(MigrationPlan& plan) {
  std::set<std::string> tables, keys;
  std::map<std::string, std::string> tableNames;
  std::map<std::string, std::map<std::string, std::string>> columnNames;
  for (TablePlan& t : plan.tables) {
    const std::string old = t.name;
    t.name = Normalised(old, tables, "TABLO");
    tableNames[old] = t.name;
    std::set<std::string> columns, indexes;
    auto& renamed = columnNames[old];
    for (ColumnPlan& c : t.columns) {
      const std::string was = c.name;
      c.name = Normalised(was, columns, "ALAN");
      renamed[was] = c.name;
    }
    for (IndexPlan& i : t.indexes) {
      if (!i.primaryKey) i.name = Normalised(i.name, indexes, "DIZIN");
      for (IndexColumn& c : i.columns) c.name = renamed[c.name];
    }
  }
  for (RelationshipPlan& r : plan.relationships) {
    r.name = Normalised(r.name, keys, "ILISKI");
    for (std::string& c : r.columns) c = columnNames[r.table][c];
    for (std::string& c : r.referencedColumns) c = columnNames[r.referencedTable][c];
    r.table = tableNames[r.table];
    r.referencedTable = tableNames[r.referencedTable];
  }
}

std::unique_ptr<RowSource> OpenRows(jet::JetDatabase& db, const TablePlan& table) {
  if (!table.valuesOf) return std::make_unique<TableRows>(db.scan(table.source));
  const jet::TableDefinition& def = db.definition(table.valuesOf->table);
  const jet::ColumnDef* column = def.column(table.valuesOf->column);
  if (!column) throw jet::Damage("'" + table.valuesOf->table + "' tablosunda '" + table.valuesOf->column + "' sütunu yok");
  const bool whole = table.valuesOf->whole;
  return std::make_unique<ValueRows>(
      jet::ReadComplexColumn(db, def, *column, whole ? jet::ComplexRead::Whole : jet::ComplexRead::Shown), whole);
}

MigrationPlan ReadMigrationPlan(jet::JetDatabase& db, const std::vector<std::string>& only) {
  MigrationPlan plan;
  std::vector<jet::CatalogEntry> entries;
  for (const auto& e : db.tables())
    if (IsUserTable(e)) entries.push_back(e);
  std::vector<const jet::CatalogEntry*> chosen;
  if (only.empty()) {
    for (const auto& e : entries) chosen.push_back(&e);
  } else {
    for (const std::string& name : only) {
      auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return jet::SameName(e.name, name); });
      if (it == entries.end())
        throw jet::JetError(ErrorKind::NotFound, "'" + name + "' adında bir kullanıcı tablosu yok");
      if (std::find(chosen.begin(), chosen.end(), &*it) == chosen.end()) chosen.push_back(&*it);
    }
  }
  for (const auto* e : chosen) {
    const std::size_t at = plan.tables.size();
    TablePlan t = ReadTable(db, *e, plan);
    plan.tables.insert(plan.tables.begin() + static_cast<std::ptrdiff_t>(at), std::move(t));
  }
  if (only.empty())
    for (const std::string& linked : db.linkedTables())
      plan.notMoved.push_back("'" + linked + "' bağlı bir tablo: kayıtları başka bir veri tabanında");
  AddRelationships(db, plan);
  OrderByRelationships(plan);
  return plan;
}

}  // namespace tezgah::migrate
