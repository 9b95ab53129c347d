/*
 * Reads an Access database's tables and relationships into a plan for another server, renames that
 * plan to suit the server, and opens the rows behind a planned table. ReadMigrationPlan drives the
 * reading: it picks the user tables, has ReadTable plan them one by one, then matches the
 * relationships against the finished table list and sorts the tables by them. The steps share one
 * MigrationPlan and add what stays behind to its notMoved list as they go. Renaming changes the
 * target names but keeps the Access names that OpenRows reads by, so rows can still be read
 * afterwards.
 */
#include "migrate/migration_plan.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "access/table_definition.h"
#include "engine/jet/names.h"
#include "migrate/schema_names.h"
#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

// Columns in the order Access shows them: its ColumnOrder property where
// the column has one, the stored order for the rest (and as the tie-break).
std::vector<std::size_t> DisplayOrder(const TableDef& def) {
  std::vector<std::size_t> positions(def.Fields.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  // Columns without a positive order rank from 1,000,000 up, behind the ordered ones. Orders 0, 2,
  // 1 give ranks 1000000, 2, 1, so the positions come out as 2, 1, 0.
  auto rank = [&](std::size_t i) {
    const std::int64_t order = def.Fields[i].OrdinalPosition;
    return order > 0 ? order : 1'000'000 + static_cast<std::int64_t>(i);
  };
  std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
  return positions;
}

// `position` is the place in the rows that ValueRows gives, where 0 is the key, so value columns
// start at 1. The flags for required, counter and calculated keep their false defaults.
ColumnPlan ValueColumn(const FieldDef& f, std::size_t position) {
  ColumnPlan p;
  p.name = f.Name;
  p.type = f.ValueType;
  p.position = position;
  p.length = f.Length;
  p.precision = static_cast<std::uint8_t>(f.Precision);
  p.scale = static_cast<std::uint8_t>(f.Scale);
  return p;
}

// The table of a complex column's values (a multi-valued field's values,
// an attachment's files, a memo's earlier texts), and the relationship
// that ties them to the row that holds their key.
void AddValuesTable(const TablePlan& parent, const FieldDef& column, const ComplexValues& values, MigrationPlan& plan) {
  // The child is added to the plan while ReadTable is still working on the parent, so for a moment
  // it stands there without the table it refers to; ReadMigrationPlan then inserts the parent in
  // front of it.
  TablePlan child;
  child.name = parent.name + "_" + column.Name;
  child.valuesOf = TablePlan::ComplexValues{parent.source, column.Name, values.Kind != ComplexKind::MultiValue};
  ColumnPlan key;
  key.name = column.Name;
  key.type = ColumnType::Long;
  key.position = 0;
  key.required = true;
  child.columns = {key};
  // The key is already in the list, so its size is the next free position: three value columns get
  // 1, 2 and 3. A multi-valued field has the one shown value at 1.
  if (child.valuesOf->whole)
    for (const FieldDef& f : values.Columns) child.columns.push_back(ValueColumn(f, child.columns.size()));
  else
    child.columns.push_back(ValueColumn(values.Shown, 1));
  // One row per value, not per key: two keys holding 2 and 3 values make a rowCount of 5.
  for (const auto& [k, list] : values.ByKey) child.rowCount += static_cast<std::uint32_t>(list.size());
  RelationshipPlan r;
  r.name = child.name;
  r.table = child.name;
  r.referencedTable = parent.name;
  // The key column has the same name on both sides. On the parent it rests on the unique index
  // that ReadTable adds for the complex column.
  r.columns = r.referencedColumns = {column.Name};
  r.cascadeUpdates = r.cascadeDeletes = true;
  plan.tables.push_back(std::move(child));
  plan.relationships.push_back(std::move(r));
}

// A property's values that would have to run on the target: listed, not
// moved, in the order of the columns' names.
void ListRules(const TableDef& def, const char* rule, std::string FieldDef::*text, std::vector<std::string>& notMoved) {
  // The map puts the messages in the order of the names' bytes, whatever order the fields are
  // stored in.
  std::map<std::string, std::string> byColumn;
  for (const FieldDef& f : def.Fields)
    if (!(f.*text).empty()) byColumn[f.Name] = f.*text;
  for (const auto& [column, value] : byColumn)
    notMoved.push_back("'" + def.Name + "' tablosunun '" + column + "' sütununun " + rule + " özelliği (" + value + ")");
}

Result<TablePlan> ReadTable(Database& db, const TableDef& def, MigrationPlan& plan) {
  std::vector<std::string>& notMoved = plan.notMoved;
  ListRules(def, "ValidationRule", &FieldDef::ValidationRule, notMoved);
  ListRules(def, "InputMask", &FieldDef::InputMask, notMoved);
  TablePlan t;
  t.name = def.Name;
  t.source = def.Name;
  t.rowCount = def.RecordCount;
  for (std::size_t i : DisplayOrder(def)) {
    const FieldDef& c = def.Fields[i];
    if (c.ValueType == ColumnType::Complex) {
      auto values = db.ReadComplexValues(def.Name, c.Name);
      if (!values) return values.status();
      // The column is left out of the table altogether, key included, and the rest of the table
      // still moves.
      if (values->Kind == ComplexKind::Other) {
        notMoved.push_back("'" + t.name + "' tablosunun '" + c.Name + "' sütunu: tanınmayan bir çok değerli sütun");
        continue;
      }
      // The row keeps the key of its values (unique, so that they can refer to it).
      ColumnPlan key;
      key.name = c.Name;
      key.type = ColumnType::Long;
      // The position stays the column's place in the cursor's values. Display order decides just
      // the order of t.columns, so the two may differ.
      key.position = c.Position;
      t.columns.push_back(key);
      // Not the primary key, but unique: a foreign key needs a unique target, and the values table
      // refers to this column.
      t.indexes.push_back({c.Name, {{c.Name, true}}, false, true});
      AddValuesTable(t, c, *values, plan);
      continue;
    }
    ColumnPlan p;
    p.name = c.Name;
    p.type = c.ValueType;
    p.position = c.Position;
    p.length = c.Length;
    p.precision = static_cast<std::uint8_t>(c.Precision);
    p.scale = static_cast<std::uint8_t>(c.Scale);
    p.required = c.Required;
    // A counter of another type, such as a replication number, moves as an ordinary column and
    // leaves nextAutoNumber at 0.
    p.autoNumber = c.AutoIncrement && c.ValueType == ColumnType::Long;
    p.calculated = c.Calculated;
    if (p.autoNumber) t.nextAutoNumber = def.NextAutoNumber;
    // A counter's default is dropped without a message, since the target numbers the column
    // itself. For other columns a literal is kept in Access's own spelling, and an expression is
    // listed instead.
    if (!c.DefaultValue.empty() && !p.autoNumber) {
      if (ReadPlainDefault(c.DefaultValue))
        p.defaultValue = c.DefaultValue;
      else
        notMoved.push_back("'" + t.name + "' tablosunun '" + c.Name + "' sütununun varsayılan değeri bir ifade (" +
                           c.DefaultValue + ")");
    }
    t.columns.push_back(std::move(p));
  }
  for (const IndexDef& index : def.Indexes) {
    // Indexes marked as foreign are passed over here; the relationships themselves are planned
    // from db.Relations() in AddRelationships.
    if (index.Foreign) continue;
    // Access's own index on a complex column's key: the unique key above stands for it.
    bool onComplex = false;
    for (const std::string& name : index.Fields)
      if (const FieldDef* f = def.Field(name)) onComplex = onComplex || f->ValueType == ColumnType::Complex;
    if (onComplex) continue;
    IndexPlan out;
    out.name = index.Name;
    out.primaryKey = index.Primary;
    out.unique = index.Unique;
    // An index moves whole or not at all. A unique index on (A, B) cut down to (A) would refuse
    // the rows (1, 1) and (1, 2), which Access accepts.
    bool complete = true;
    for (std::size_t k = 0; k < index.Fields.size(); ++k) {
      const std::string& name = index.Fields[k];
      const bool moved =
          std::any_of(t.columns.begin(), t.columns.end(), [&](const ColumnPlan& c) { return c.name == name; });
      if (!moved) complete = false;
      else out.columns.push_back({name, index.Ascending[k]});
    }
    if (!complete || out.columns.empty()) {
      notMoved.push_back("'" + t.name + "' tablosunun '" + index.Name + "' dizini, taşınmayan bir sütunu kapsadığı için");
      continue;
    }
    // Inserting at the front keeps the primary key first even when unique indexes for complex
    // columns were added before it.
    if (out.primaryKey)
      t.indexes.insert(t.indexes.begin(), std::move(out));
    else
      t.indexes.push_back(std::move(out));
  }
  return t;
}

// Passes an Access table's cursor on as a RowSource. Since next() returns false both at the end
// and on a read error, the caller has to ask status() once the rows stop.
class TableRows : public RowSource {
 public:
  explicit TableRows(std::unique_ptr<RowCursor> cursor) : cursor_(std::move(cursor)) {}
  bool next(std::vector<jet::Value>& values) override { return cursor_->Next(values); }
  Status status() const override { return cursor_->ReadStatus(); }

 private:
  std::unique_ptr<RowCursor> cursor_;
};

class ValueRows : public RowSource {
 public:
  // The keys are taken from the member, as the parameter has been moved from by then. Sorting them
  // fixes the row order independently of how ByKey is ordered.
  ValueRows(ComplexValues values, bool whole) : values_(std::move(values)), whole_(whole) {
    for (const auto& [key, list] : values_.ByKey) keys_.push_back(key);
    std::sort(keys_.begin(), keys_.end());
  }
  // Walks the keys with key_ and the values of the current key with item_, giving one value per
  // call. With 3: [a, b], 5: [] and 9: [c] the rows are (3, a), (3, b), (9, c); the empty key is
  // stepped over by the loop.
  bool next(std::vector<jet::Value>& values) override {
    while (key_ < keys_.size()) {
      const std::int64_t key = keys_[key_];
      const auto& shown = values_.ByKey.at(key);
      if (item_ < shown.size()) {
        values = {jet::Value(key)};
        if (whole_) {
          // WholeByKey is read with the same key and index as ByKey, so the two must hold their
          // values in step. The row is the key followed by the value's columns, matching the
          // positions AddValuesTable gave.
          const auto& value = values_.WholeByKey.at(key)[item_];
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
  ComplexValues values_;
  bool whole_;
  std::vector<std::int64_t> keys_;
  std::size_t key_ = 0, item_ = 0;
};

// The pointer leads into the vector and holds until tables are added, moved or sorted.
// AddRelationships changes none of them while it uses it.
const TablePlan* FindTable(const std::vector<TablePlan>& tables, std::string_view name) {
  for (const auto& t : tables)
    if (jet::SameName(t.name, name)) return &t;
  return nullptr;
}

// Needs the complete table list, because a relationship to a table not yet in the plan would be
// reported as left behind. The relationships of the values tables are already in the plan when
// this starts and stay ahead of the ones added here.
Status AddRelationships(Database& db, MigrationPlan& plan) {
  auto relations = db.Relations();
  if (!relations) return relations.status();
  // By name, as Access lists them.
  std::stable_sort(relations->begin(), relations->end(),
                   [](const Relation& a, const Relation& b) { return a.Name < b.Name; });
  for (const Relation& relation : *relations) {
    const std::string& name = relation.Name;
    // Access's own relationships (between its MSys tables) never move.
    if (jet::IsSystemTableName(relation.ForeignTable) || jet::IsSystemTableName(relation.Table)) continue;
    if (relation.Attributes & Relation::kDontEnforce) {
      plan.notMoved.push_back("'" + name + "' ilişkisi: Access onu zorlamıyor (bilgi tutarlılığı kapalı)");
      continue;
    }
    const TablePlan* table = FindTable(plan.tables, relation.ForeignTable);
    const TablePlan* referenced = FindTable(plan.tables, relation.Table);
    if (!table || !referenced) {
      plan.notMoved.push_back("'" + name + "' ilişkisi: '" + relation.ForeignTable + "' ile '" + relation.Table +
                              "' tablolarından biri taşınmıyor");
      continue;
    }
    RelationshipPlan r;
    r.name = name;
    // The names are taken from the plan rather than from the relation: FindTable matches with
    // SameName, but OrderByRelationships and RenameEverywhere later compare the exact spelling.
    r.table = table->name;
    r.referencedTable = referenced->name;
    for (const RelationField& f : relation.Fields) {
      // Both lists grow together, so the same index in each names one pair of columns.
      r.columns.push_back(f.ForeignName);
      r.referencedColumns.push_back(f.Name);
    }
    r.cascadeUpdates = relation.Attributes & Relation::kUpdateCascade;
    r.cascadeDeletes = relation.Attributes & Relation::kDeleteCascade;
    r.cascadeNull = relation.Attributes & Relation::kCascadeNull;
    plan.relationships.push_back(std::move(r));
  }
  return Status::Ok();
}

// Referenced tables before the tables that refer to them, otherwise the
// catalogue's order; a cycle keeps the catalogue's order for what is left
// (the keys come after the data, so a cycle still loads).
void OrderByRelationships(MigrationPlan& plan) {
  // Repeatedly places the first table whose referenced tables are already placed. With Orders
  // before Customers and Orders referring to Customers, the first turn skips Orders and takes
  // Customers, and the second takes Orders.
  std::vector<TablePlan> ordered;
  std::vector<bool> placed(plan.tables.size(), false);
  auto index = [&](const std::string& name) {
    for (std::size_t i = 0; i < plan.tables.size(); ++i)
      if (plan.tables[i].name == name) return i;
    // The table count stands for "not found"; ready() then does not wait for that name.
    return plan.tables.size();
  };
  auto ready = [&](std::size_t i) {
    // A table that refers to itself is not held back by that, or it could never become ready.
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
    // If A and B refer to each other neither is ready, so A is taken as the first one left, and B
    // is ready on the next turn. Each turn places one table, which is what ends the loop.
    if (next == plan.tables.size())  // a cycle
      for (std::size_t i = 0; i < plan.tables.size() && next == plan.tables.size(); ++i)
        if (!placed[i]) next = i;
    placed[next] = true;
    // Copied, not moved: index() and ready() still look up the names in plan.tables on later
    // turns.
    ordered.push_back(plan.tables[next]);
  }
  plan.tables = std::move(ordered);
}

}  // namespace

namespace {

std::string Folded(const std::string& name) {
  std::string out = name;
  // The cast matters because toupper is undefined for a negative char, which bytes above 127 are
  // where char is signed.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The rule's name for `name`, unique among `taken` (which it joins).
std::string Normalised(const std::string& name, std::set<std::string>& taken, const char* empty) {
  // The number goes on the base, not on the last attempt: a third MUSTERI becomes MUSTERI_3, not
  // MUSTERI_2_3. A name with nothing left takes its kind, so two such tables are TABLO and
  // TABLO_2.
  std::string base = UCASETABLO(name);
  if (base.empty()) base = empty;
  std::string out = base;
  for (int n = 2; taken.count(Folded(out)); ++n) out = base + "_" + std::to_string(n);
  taken.insert(Folded(out));
  return out;
}

}  // namespace

namespace {

// Every table, column, index and relationship name of the plan through
// `rename` (the name, the names of its namespace taken so far, its kind),
// and every reference to a table or a column after it.
using NameRule = std::function<std::string(const std::string& name, std::set<std::string>& taken, const char* kind)>;
void RenameEverywhere(MigrationPlan& plan, const NameRule& rename) {
  // Table names share one set and relationship names another for the whole plan, while columns and
  // indexes get new sets per table, so two tables can both keep a column ID.
  std::set<std::string> tables, keys;
  std::map<std::string, std::string> tableNames;
  std::map<std::string, std::map<std::string, std::string>> columnNames;
  for (TablePlan& t : plan.tables) {
    // The maps are keyed by the old names, as the relationships below still use them. `source` and
    // `valuesOf` are left alone, since they name things in the Access file.
    const std::string old = t.name;
    t.name = rename(old, tables, "TABLO");
    tableNames[old] = t.name;
    std::set<std::string> columns, indexes;
    auto& renamed = columnNames[old];
    for (ColumnPlan& c : t.columns) {
      const std::string was = c.name;
      c.name = rename(was, columns, "ALAN");
      renamed[was] = c.name;
    }
    for (IndexPlan& i : t.indexes) {
      // The primary key keeps its name and takes no place among the index names; its columns are
      // still translated.
      if (!i.primaryKey) i.name = rename(i.name, indexes, "DIZIN");
      for (IndexColumn& c : i.columns) c.name = renamed[c.name];
    }
  }
  for (RelationshipPlan& r : plan.relationships) {
    r.name = rename(r.name, keys, "ILISKI");
    // Columns come before tables: columnNames is keyed by the old table name, which the two
    // assignments after these loops overwrite.
    for (std::string& c : r.columns) c = columnNames[r.table][c];
    for (std::string& c : r.referencedColumns) c = columnNames[r.referencedTable][c];
    r.table = tableNames[r.table];
    r.referencedTable = tableNames[r.referencedTable];
  }
}

}  // namespace

void NormaliseNames(MigrationPlan& plan) { RenameEverywhere(plan, Normalised); }

void FitNames(MigrationPlan& plan, std::size_t maxBytes, const std::string& server) {
  // A cut name keeps clear of every name that fits, whatever its kind.
  std::set<std::string> fitting;
  // Collected before anything is cut, so that a long name early in the plan cannot take the
  // spelling of a short one further on.
  auto note = [&](const std::string& name) {
    if (name.size() <= maxBytes) fitting.insert(name);
  };
  for (const TablePlan& t : plan.tables) {
    note(t.name);
    for (const ColumnPlan& c : t.columns) note(c.name);
  }
  for (const RelationshipPlan& r : plan.relationships) note(r.name);
  const MigrationPlan before = plan;
  RenameEverywhere(plan, [&](const std::string& name, std::set<std::string>& taken, const char* kind) {
    // A fitting name is returned without joining `taken`; `fitting` already guards it against the
    // cut ones.
    if (name.size() <= maxBytes || std::string_view(kind) == "DIZIN") return name;
    std::string out = CutToBytes(name, maxBytes);
    for (int n = 2; taken.count(out) || fitting.count(out); ++n) {
      const std::string number = "_" + std::to_string(n);
      // The cut makes room for the number: with 63 bytes, "_2" leaves 61 for the name and "_10"
      // leaves 60. It starts from the full name again, so numbers do not pile up. maxBytes must be
      // larger than the suffix, as the subtraction is unsigned.
      out = CutToBytes(name, maxBytes - number.size()) + number;
    }
    taken.insert(out);
    return out;
  });
  const std::string why = ": " + server + " adların ilk " + std::to_string(maxBytes) + " baytını tutar";
  // Renaming neither adds nor reorders anything, so the same index finds the old and the new name.
  for (std::size_t i = 0; i < plan.tables.size(); ++i) {
    const TablePlan &was = before.tables[i], &now = plan.tables[i];
    if (was.name != now.name)
      plan.renamed.push_back("'" + was.name + "' tablosu '" + now.name + "' adıyla yazılır" + why);
    for (std::size_t k = 0; k < now.columns.size(); ++k)
      if (was.columns[k].name != now.columns[k].name)
        plan.renamed.push_back("'" + now.name + "' tablosunun '" + was.columns[k].name + "' sütunu '" +
                               now.columns[k].name + "' adıyla yazılır" + why);
  }
  for (std::size_t i = 0; i < plan.relationships.size(); ++i)
    if (before.relationships[i].name != plan.relationships[i].name)
      plan.renamed.push_back("'" + before.relationships[i].name + "' ilişkisi '" + plan.relationships[i].name +
                             "' adıyla yazılır" + why);
}

Result<std::unique_ptr<RowSource>> OpenRows(Database& db, const TablePlan& table) {
  if (!table.valuesOf) {
    auto rows = db.OpenRows(table.source);
    if (!rows) return rows.status();
    std::unique_ptr<RowSource> source = std::make_unique<TableRows>(std::move(*rows));
    return source;
  }
  // The same flag goes to the read and to ValueRows, which looks into WholeByKey when it is set.
  // The values are read in full before the first row is given.
  const bool whole = table.valuesOf->whole;
  auto values = db.ReadComplexValues(table.valuesOf->table, table.valuesOf->column, whole);
  if (!values) return values.status();
  std::unique_ptr<RowSource> source = std::make_unique<ValueRows>(std::move(*values), whole);
  return source;
}

Result<MigrationPlan> ReadMigrationPlan(Database& db, const std::vector<std::string>& only) {
  MigrationPlan plan;
  auto all = db.TableDefs();
  if (!all) return all.status();
  std::vector<TableDef> entries;
  for (auto& t : *all)
    if (!jet::IsSystemTableName(t.Name) && !t.IsSystemObject()) entries.push_back(std::move(t));
  // These point into `entries`, which must not grow or be reordered from here on.
  std::vector<const TableDef*> chosen;
  if (only.empty()) {
    for (const auto& e : entries) chosen.push_back(&e);
  } else {
    for (const std::string& name : only) {
      auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return jet::SameName(e.Name, name); });
      if (it == entries.end()) return Status::NotFound("'" + name + "' adında bir kullanıcı tablosu yok");
      // A table named twice is planned once. The order follows `only` until the relationships
      // rearrange it.
      if (std::find(chosen.begin(), chosen.end(), &*it) == chosen.end()) chosen.push_back(&*it);
    }
  }
  for (const auto* e : chosen) {
    // ReadTable appends the values tables while it runs. If the plan held 3 tables, two values
    // tables land at 3 and 4, and inserting the parent at 3 moves them to 4 and 5.
    const std::size_t at = plan.tables.size();
    auto t = ReadTable(db, *e, plan);
    if (!t) return t.status();
    plan.tables.insert(plan.tables.begin() + static_cast<std::ptrdiff_t>(at), std::move(*t));
  }
  // Linked tables are mentioned just when the whole database moves; asked for by name, one that is
  // not among the user tables ends in NotFound above.
  if (only.empty()) {
    auto linked = db.LinkedTableNames();
    if (!linked) return linked.status();
    for (const std::string& name : *linked)
      plan.notMoved.push_back("'" + name + "' bağlı bir tablo: kayıtları başka bir veri tabanında");
  }
  // The order is fixed: relationships need the finished tables, and sorting needs the
  // relationships.
  if (Status related = AddRelationships(db, plan); !related) return related;
  OrderByRelationships(plan);
  return plan;
}

// Compares the plan's target names with `existing` by exact spelling, so it belongs after the
// names have been normalised or fitted. An empty list means nothing clashes; a refusal changes
// nothing, as this touches no database.
Result<std::vector<std::string>> TablesToReplace(const MigrationPlan& plan, const std::set<std::string>& existing,
                                                 bool replace, bool askedInWindow) {
  std::vector<std::string> clashes;
  for (const auto& t : plan.tables)
    if (existing.count(t.name)) clashes.push_back(t.name);
  if (clashes.empty() || replace) return clashes;
  std::string names;
  for (const auto& n : clashes) names += (names.empty() ? "'" : ", '") + n + "'";
  return Status::Refused(
      "Veri tabanında aynı adlı tablo var: " + names +
      (askedInWindow
           ? "; hiçbir şey değiştirilmedi (\"Aynı adlı tabloları kaldırıp yerlerine koy\" seçilirse yerlerine konur)"
           : "; hiçbir şey değiştirilmedi (--replace ile yerlerine konur)"));
}

}  // namespace tezgah::migrate
