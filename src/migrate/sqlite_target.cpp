/*
 * Turns a migration plan into SQLite's SQL. A table's statements have an order: CreateTable, its
 * rows, then AfterRows, whose indexes and counter build on the finished rows. Stored decides a
 * value's storage class and content; AppendValue writes that as a literal, while InsertStatement
 * has markers for callers that bind it. The plan's relationships are copied at construction, since
 * CreateTable and AfterRows are given one table and must find the keys that begin or end there.
 */
#include "migrate/sqlite_target.h"

#include <algorithm>
#include <cmath>

#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

// SQLite derives a column's affinity from words in its type name. Currency and Numeric need TEXT,
// as under a numeric affinity "12.3400" would turn into the number 12.34. DefaultLiteral compares
// the result with "INTEGER", so that word has to change in both places.
std::string BaseType(const ColumnPlan& c) {
  switch (c.type) {
    case ColumnType::Boolean: return "BOOLEAN";
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
    case ColumnType::BigInt: return "INTEGER";
    case ColumnType::Single:
    case ColumnType::Double: return "REAL";
    case ColumnType::DateTime:
    case ColumnType::DateTimeExtended: return "DATETIME";  // the texts are no numbers: they stay texts
    case ColumnType::Text: return "VARCHAR(" + std::to_string(c.length > 0 ? c.length : 255) + ")";
    case ColumnType::Guid: return "CHAR(38)";
    case ColumnType::Memo:
    case ColumnType::Currency:
    case ColumnType::Numeric: return "TEXT";
    default: return "BLOB";  // a type Access does not document: its bytes as they are
  }
}

// '...' with quotes doubled, or CAST(X'...' AS TEXT) for a text that holds
// a NUL or a control character other than a line feed or a tab: the shell
// reads a script line by line and would take a CR before a line feed away.
void AppendTextLiteral(std::string& out, std::string_view text) {
  // The cast matters where char is signed: the bytes of a letter beyond ASCII would be negative,
  // count as below 0x20 and send the text to hex.
  const bool hex = std::any_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t';
  });
  if (hex) {
    out += "CAST(X'";
    AppendHex(out, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    out += "' AS TEXT)";
    return;
  }
  out += '\'';
  // Runs are copied up to and including each quote, then the quote is added once more: it's goes
  // out as 'it''s'.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\'') {
      out.append(text, from, i + 1 - from);
      out += '\'';
      from = i + 1;
    }
  out.append(text, from, text.size() - from);
  out += '\'';
}

// A plain number's digits with exactly `scale` decimals; none when it has more.
std::optional<std::string> WithScale(const std::string& number, int scale) {
  // With scale 4, "12.5" becomes "12.5000" and "12.34567" gives none, so no digit is rounded away.
  // A negative scale also ends at the size check, before it could be cast to a huge count.
  const auto dot = number.find('.');
  std::string whole = number.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
  if (static_cast<int>(fraction.size()) > scale) return std::nullopt;
  fraction.append(static_cast<std::size_t>(scale) - fraction.size(), '0');
  return scale > 0 ? whole + "." + fraction : whole;
}

// The column's default as its values are stored (see ReadTypedDefault).
std::optional<std::string> DefaultLiteral(const ColumnPlan& c) {
  // Without a value here ColumnDefinition writes no DEFAULT, or 0 for a Yes/No column.
  const auto value = ReadTypedDefault(c.type, c.defaultValue);
  if (!value) return std::nullopt;
  std::string out;
  switch (value->kind) {
    case TypedDefault::Kind::Truth: return value->value;
    case TypedDefault::Kind::Number:
      if (c.type == ColumnType::Currency || c.type == ColumnType::Numeric) {
        // The text its values have: every decimal of the scale.
        if (value->written != PlainDefault::Kind::Number) return std::nullopt;
        // A Currency default of 5 becomes '5.0000', so that a row filled by the default compares
        // equal, as text, to one that was moved.
        auto digits = WithScale(value->value, c.type == ColumnType::Currency ? 4 : c.scale);
        if (!digits || (c.type == ColumnType::Numeric && c.precision == 0)) return std::nullopt;
        AppendTextLiteral(out, *digits);
        return out;
      }
      // An integer column's default is a whole number, stored as an INTEGER.
      if (BaseType(c) == "INTEGER" && value->value.find('.') != std::string::npos) return std::nullopt;
      return value->value;
    case TypedDefault::Kind::Date: return "'" + value->value + "'";
    case TypedDefault::Kind::Text: AppendTextLiteral(out, value->value); return out;
  }
  return std::nullopt;
}

// The columns may stand in any order, but their number must agree: a unique index on (A, B) still
// allows A twice and does not serve a key on A alone.
bool ServedByUniqueIndex(const TablePlan& table, const std::vector<std::string>& columns) {
  return std::any_of(table.indexes.begin(), table.indexes.end(), [&](const IndexPlan& index) {
    if (!index.unique || index.columns.size() != columns.size()) return false;
    return std::all_of(index.columns.begin(), index.columns.end(), [&](const IndexColumn& c) {
      return std::find(columns.begin(), columns.end(), c.name) != columns.end();
    });
  });
}

}  // namespace

SqliteTarget::SqliteTarget(const MigrationPlan& plan)
    : relationships_(plan.relationships), tables_(plan.tables), indexNames_(SchemaIndexNames(plan, 0, true)) {}

std::string SqliteTarget::QuoteName(std::string_view name) const {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// ColumnDefinition, CreateTable and AfterRows must get the same answer from this, or the primary
// key would be written twice or not at all. SQLite allows AUTOINCREMENT only on a single INTEGER
// PRIMARY KEY column without DESC. The pointer leads into t.columns and lasts as long as they do.
const ColumnPlan* SqliteTarget::RowidColumn(const TablePlan& t) {
  if (t.indexes.empty() || !t.indexes.front().primaryKey) return nullptr;
  const IndexPlan& key = t.indexes.front();
  if (key.columns.size() != 1 || !key.columns.front().ascending) return nullptr;
  for (const auto& c : t.columns)
    if (c.name == key.columns.front().name && c.autoNumber) return &c;
  return nullptr;
}

// Keeps the order of t.columns, which InsertStatement follows too, so the column at index i
// belongs to marker i + 1.
std::vector<const ColumnPlan*> SqliteTarget::StoredColumns(const TablePlan& t) {
  std::vector<const ColumnPlan*> out;
  for (const auto& c : t.columns) out.push_back(&c);
  return out;
}

std::optional<std::string> SqliteTarget::ColumnDefinition(const TablePlan& t, const ColumnPlan& c) const {
  if (const ColumnPlan* rowid = RowidColumn(t); rowid && rowid->name == c.name)
    return std::string("INTEGER PRIMARY KEY AUTOINCREMENT");
  std::string type = BaseType(c);
  const bool inKey = !t.indexes.empty() && t.indexes.front().primaryKey &&
                     std::any_of(t.indexes.front().columns.begin(), t.indexes.front().columns.end(),
                                 [&](const IndexColumn& k) { return k.name == c.name; });
  // A Yes/No field has no Null in Access (a calculated one may, before
  // Access computed it); SQLite lets a key hold Null unless told not to.
  const bool yesNo = c.type == ColumnType::Boolean && !c.calculated;
  // A plain Yes/No column without a usable default ends as BOOLEAN NOT NULL DEFAULT 0, so an
  // INSERT that leaves it out still succeeds.
  if (c.required || c.autoNumber || yesNo || inKey) type += " NOT NULL";
  if (auto literal = DefaultLiteral(c))
    type += " DEFAULT " + *literal;
  else if (yesNo)
    type += " DEFAULT 0";
  return type;
}

std::string SqliteTarget::ScriptHead() const {
  // The keys are checked once a connection asks; not while the tables fill.
  return "PRAGMA foreign_keys = OFF;\n";
}

std::string SqliteTarget::CreateTable(const TablePlan& t) const {
  std::string out = "CREATE TABLE " + QuoteName(t.name) + " (";
  bool first = true;
  auto item = [&](const std::string& text) {
    out += first ? "\n  " : ",\n  ";
    out += text;
    first = false;
  };
  for (const auto& c : t.columns) item(QuoteName(c.name) + " " + *ColumnDefinition(t, c));
  auto list = [&](const std::vector<std::string>& names) {
    std::string text = "(";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + QuoteName(names[i]);
    return text + ")";
  };
  // An AutoNumber key already stands in its column's definition, and SQLite refuses a second
  // PRIMARY KEY in one table.
  if (!t.indexes.empty() && t.indexes.front().primaryKey && !RowidColumn(t)) {
    std::string key = "PRIMARY KEY (";
    const auto& columns = t.indexes.front().columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
      key += (i ? ", " : "") + QuoteName(columns[i].name) + (columns[i].ascending ? "" : " DESC");
    item(key + ")");
  }
  // The table is the referring side here. SQLite does not look for the referenced table when it
  // makes this one, so the tables can be made in any order.
  for (const auto& r : relationships_) {
    if (r.table != t.name) continue;
    std::string key = "CONSTRAINT " + QuoteName(r.name) + " FOREIGN KEY " + list(r.columns) + " REFERENCES " +
                      QuoteName(r.referencedTable) + " " + list(r.referencedColumns);
    // A key takes one ON DELETE action: when both flags are set, deleting wins over setting Null.
    if (r.cascadeDeletes)
      key += " ON DELETE CASCADE";
    else if (r.cascadeNull)
      key += " ON DELETE SET NULL";
    if (r.cascadeUpdates) key += " ON UPDATE CASCADE";
    item(key);
  }
  return out + "\n);\n";
}

std::string SqliteTarget::InsertHead(const TablePlan& t) const {
  std::string out = "INSERT INTO " + QuoteName(t.name) + " (";
  for (std::size_t i = 0; i < t.columns.size(); ++i) out += (i ? ", " : "") + QuoteName(t.columns[i].name);
  return out + ") VALUES\n";
}

std::string SqliteTarget::InsertStatement(const TablePlan& t) const {
  std::string out = InsertHead(t);
  // Takes off the line break that InsertHead has to end with, so the markers follow on the same
  // line; for two columns the end is VALUES (?, ?).
  out.pop_back();
  out += " (";
  for (std::size_t i = 0; i < t.columns.size(); ++i) out += i ? ", ?" : "?";
  return out + ")";
}

// A second call with the same scratch spoils the text of the first, so a result has to be used or
// copied before the next value is converted. On a failure `out` is left as Null.
Status SqliteTarget::Stored(const jet::Value& value, const ColumnPlan& column, std::string& scratch, SqliteValue& out) {
  using Class = SqliteValue::Class;
  out = SqliteValue{};
  auto text = [&](Class kind = Class::Text) {
    out.kind = kind;
    out.bytes = scratch;
    return Status::Ok();
  };
  scratch.clear();
  if (jet::IsNull(value)) return Status::Ok();
  if (const auto* b = std::get_if<bool>(&value)) {
    out.kind = Class::Integer;
    out.integer = *b ? 1 : 0;
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    out.kind = Class::Integer;
    out.integer = *i;
  } else if (std::holds_alternative<float>(value) || std::holds_alternative<double>(value)) {
    const double d = std::holds_alternative<float>(value) ? std::get<float>(value) : std::get<double>(value);
    if (std::isnan(d)) return Status::Invalid("NaN (sayı olmayan) bir değer: SQLite onu boş değer olarak saklar");
    out.kind = Class::Real;
    out.real = d;
  } else if (const auto* c = std::get_if<jet::Currency>(&value)) {
    AppendCurrencyText(scratch, *c);
    return text();
  } else if (const auto* n = std::get_if<jet::Decimal>(&value)) {
    AppendDecimalText(scratch, *n);
    return text();
  } else if (const auto* date = std::get_if<jet::DateTime>(&value)) {
    auto iso = DateTimeText(*date);
    if (!iso) return Status::Invalid("1-9999 yıllarının dışında bir tarih");
    scratch = *iso;
    return text();
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    // The conversion serves only as a test: what is stored is the source's own text.
    if (column.type == ColumnType::DateTimeExtended && !ExtendedDateTimeText(*s))
      return Status::Invalid("okunamayan bir genişletilmiş tarih: " + *s);
    out.kind = Class::Text;
    out.bytes = *s;
  } else if (const auto* bytes = std::get_if<jet::Bytes>(&value)) {
    out.kind = Class::Blob;
    out.bytes = std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  } else if (const auto* g = std::get_if<jet::Guid>(&value)) {
    AppendGuidText(scratch, *g);
    return text();
  }
  return Status::Ok();
}

// Stored runs before anything is appended, so a failure leaves `out` as it was. The verifier uses
// Stored too, and a change there reaches both.
Status SqliteTarget::AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const {
  std::string scratch;
  SqliteValue stored;
  if (Status st = Stored(value, column, scratch, stored); !st) return st;
  switch (stored.kind) {
    case SqliteValue::Class::Null: out += "NULL"; break;
    case SqliteValue::Class::Integer: out += std::to_string(stored.integer); break;
    case SqliteValue::Class::Real:
      if (std::isinf(stored.real))
        out += stored.real < 0 ? "-9e999" : "9e999";  // SQLite reads a number beyond a double's range as infinite
      else
        AppendShortest(out, stored.real);
      break;
    case SqliteValue::Class::Text: AppendTextLiteral(out, stored.bytes); break;
    case SqliteValue::Class::Blob:
      out += "X'";
      AppendHex(out, reinterpret_cast<const std::uint8_t*>(stored.bytes.data()), stored.bytes.size());
      out += '\'';
      break;
  }
  return Status::Ok();
}

std::string SqliteTarget::IndexName(const TablePlan& table, const IndexPlan& index) const {
  // Index names in SQLite are shared by the whole file, so two tables cannot both have a ByDate. A
  // pair that is not in the map gets the joined names, such as Orders_ByDate.
  auto it = indexNames_.find({table.name, index.name});
  return it != indexNames_.end() ? it->second : table.name + "_" + index.name;
}

std::string SqliteTarget::AfterRows(const TablePlan& t) const {
  std::string out;
  for (const auto& index : t.indexes) {
    if (index.primaryKey) continue;
    std::string columns;
    for (const auto& c : index.columns)
      columns += (columns.empty() ? "" : ", ") + QuoteName(c.name) + (c.ascending ? "" : " DESC");
    out += std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + QuoteName(IndexName(t, index)) +
           " ON " + QuoteName(t.name) + " (" + columns + ");\n";
  }
  // A foreign key needs its parent columns under a unique key.
  for (const auto& r : relationships_)
    if (r.referencedTable == t.name && !ServedByUniqueIndex(t, r.referencedColumns)) {
      // Building this index fails when the parent columns hold the same values twice.
      std::string columns;
      for (const auto& c : r.referencedColumns) columns += (columns.empty() ? "" : ", ") + QuoteName(c);
      out += "CREATE UNIQUE INDEX " + QuoteName(t.name + "_" + r.name) + " ON " + QuoteName(t.name) + " (" + columns +
             ");\n";
    }
  if (const ColumnPlan* rowid = RowidColumn(t); rowid && t.nextAutoNumber > 1) {
    // AUTOINCREMENT's counter, which the rows have already taken to their highest value.
    std::string name;
    // sqlite_sequence holds the table's name as a value, so it is written as a text literal and
    // not as a quoted name.
    AppendTextLiteral(name, t.name);
    // With nextAutoNumber 11, last is 10. Rows up to 7 left the counter at 7 and the UPDATE lifts
    // it to 10; rows up to 12 keep 12. A table without rows has no counter yet, so the INSERT adds
    // one at 10. At 1 nothing is needed, as SQLite starts there by itself.
    const std::string last = std::to_string(t.nextAutoNumber - 1);
    out += "UPDATE sqlite_sequence SET seq = " + last + " WHERE name = " + name + " AND seq < " + last + ";\n" +
           "INSERT INTO sqlite_sequence (name, seq) SELECT " + name + ", " + last +
           " WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = " + name + ");\n";
  }
  return out;
}

}  // namespace tezgah::migrate
