#include "migrate/postgres_target.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

std::optional<std::string> BaseType(const ColumnPlan& c) {
  switch (c.type) {
    case ColumnType::Boolean: return "boolean";
    case ColumnType::Byte:
    case ColumnType::Integer: return "smallint";
    case ColumnType::Long: return "integer";
    case ColumnType::Currency: return "numeric(19,4)";
    case ColumnType::Single: return "real";
    case ColumnType::Double: return "double precision";
    case ColumnType::DateTime: return "timestamp";
    case ColumnType::Binary:
    case ColumnType::OLE: return "bytea";
    case ColumnType::Text: return "varchar(" + std::to_string(c.length > 0 ? c.length : 255) + ")";
    case ColumnType::Memo: return "text";
    case ColumnType::Guid: return "uuid";
    case ColumnType::Numeric:
      // A calculated column records no precision: numeric keeps any value's digits.
      if (c.precision == 0) return "numeric";
      return "numeric(" + std::to_string(c.precision) + "," + std::to_string(std::min(c.scale, c.precision)) + ")";
    case ColumnType::BigInt: return "bigint";
    case ColumnType::DateTimeExtended: return "timestamp(6)";
    default: return std::nullopt;
  }
}

// A string constant: '...' with quotes doubled (standard_conforming_strings
// on), or E'...' with backslash escapes when the text holds a backslash or
// a control character, which a script's reader might otherwise change.
// None for a NUL, which no PostgreSQL text holds.
bool AppendLiteral(std::string& out, std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  const bool escaped = std::any_of(text.begin(), text.end(), [](char c) {
    return c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
  out += escaped ? "E'" : "'";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\'') {
      out += "''";
    } else if (escaped && c == '\\') {
      out += "\\\\";
    } else if (escaped && u < 0x20) {
      static const char kDigits[] = "0123456789abcdef";
      out += "\\x";
      out += kDigits[u >> 4];
      out += kDigits[u & 15];
    } else {
      out += c;
    }
  }
  out += '\'';
  return true;
}

Status NulRefused() {
  return Status::Invalid("NUL karakteri (0x00) içeren bir metin: PostgreSQL metinlerinde bu karakter bulunamaz");
}

// A floating-point value as the server reads it, the shortest text that
// reads back as the same bits; NaN and the infinities by their names.
void AppendFloating(std::string& out, double d) {
  if (std::isnan(d))
    out += "NaN";
  else if (std::isinf(d))
    out += d < 0 ? "-Infinity" : "Infinity";
  else
    AppendShortest(out, d);
}

// The server's input text of a value that is neither Null, a text nor
// bytes; no character of it needs quoting in COPY, and none but a quote
// would in a string constant.
Status AppendPlainText(std::string& out, const jet::Value& value, const ColumnPlan& column) {
  if (const auto* b = std::get_if<bool>(&value)) out += *b ? 't' : 'f';
  else if (const auto* i = std::get_if<std::int64_t>(&value)) out += std::to_string(*i);
  else if (const auto* f = std::get_if<float>(&value)) AppendFloating(out, *f);
  else if (const auto* d = std::get_if<double>(&value)) AppendFloating(out, *d);
  else if (const auto* c = std::get_if<jet::Currency>(&value)) AppendCurrencyText(out, *c);
  else if (const auto* n = std::get_if<jet::Decimal>(&value)) AppendDecimalText(out, *n);
  else if (const auto* g = std::get_if<jet::Guid>(&value)) AppendGuidText(out, *g);
  else if (const auto* date = std::get_if<jet::DateTime>(&value)) {
    auto text = DateTimeText(*date);
    if (!text) return Status::Invalid("1-9999 yıllarının dışında bir tarih");
    out += *text;
  } else if (const auto* s = std::get_if<std::string>(&value); s && column.type == ColumnType::DateTimeExtended) {
    auto text = ExtendedDateTimeText(*s);
    if (!text) return Status::Invalid("okunamayan bir genişletilmiş tarih: " + *s);
    out += *text;
  }
  return Status::Ok();
}

bool IsExtendedText(const jet::Value& value, const ColumnPlan& column) {
  return column.type == ColumnType::DateTimeExtended && std::holds_alternative<std::string>(value);
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" or without the braces.
bool LooksLikeGuid(std::string_view s) {
  if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (s[i] == '-') || (!dash && !std::isxdigit(static_cast<unsigned char>(s[i])))) return false;
  }
  return true;
}

// The column's default as the server writes it, when it has one that fits
// its type (see ReadTypedDefault).
std::optional<std::string> DefaultLiteral(const ColumnPlan& c) {
  const auto value = ReadTypedDefault(c.type, c.defaultValue);
  if (!value) return std::nullopt;
  std::string out;
  switch (value->kind) {
    case TypedDefault::Kind::Truth: return value->value == "0" ? "false" : "true";
    case TypedDefault::Kind::Number: return value->value;
    case TypedDefault::Kind::Date: return "'" + value->value + "'";
    case TypedDefault::Kind::Text:
      // A uuid takes only a GUID's own text.
      if (c.type == ColumnType::Guid)
        return value->written == PlainDefault::Kind::Text && LooksLikeGuid(value->value)
                   ? std::optional<std::string>("'" + value->value + "'")
                   : std::nullopt;
      if (!AppendLiteral(out, value->value)) return std::nullopt;
      return out;
  }
  return std::nullopt;
}

std::string NameList(const PostgresTarget& target, const std::vector<std::string>& names) {
  std::string out = "(";
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + target.QuoteName(names[i]);
  return out + ")";
}

}  // namespace

PostgresTarget::PostgresTarget(const MigrationPlan& plan) : indexNames_(SchemaIndexNames(plan, kNameBytes, false)) {}

std::string PostgresTarget::QuoteName(std::string_view name) const {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::optional<std::string> PostgresTarget::ColumnDefinition(const TablePlan&, const ColumnPlan& c) const {
  auto type = BaseType(c);
  if (!type) return std::nullopt;
  if (c.autoNumber) return *type + " GENERATED BY DEFAULT AS IDENTITY";
  // A Yes/No field has no Null in Access (a calculated one may, before Access computed it).
  const bool yesNo = c.type == ColumnType::Boolean && !c.calculated;
  if (c.required || yesNo) *type += " NOT NULL";
  if (auto literal = DefaultLiteral(c))
    *type += " DEFAULT " + *literal;
  else if (yesNo)
    *type += " DEFAULT false";  // a new row's Yes/No is No in Access
  return type;
}

std::string PostgresTarget::ScriptHead() const {
  // The texts are UTF-8; string constants keep their backslashes; dates
  // are read and written year first.
  return "SET client_encoding = 'UTF8';\n"
         "SET standard_conforming_strings = on;\n"
         "SET DateStyle = 'ISO, YMD';\n";
}

std::string PostgresTarget::CreateTable(const TablePlan& t) const {
  std::string out = "CREATE TABLE " + QuoteName(t.name) + " (";
  bool first = true;
  for (const auto& c : t.columns)
    if (auto definition = ColumnDefinition(t, c)) {
      out += first ? "\n  " : ",\n  ";
      out += QuoteName(c.name) + " " + *definition;
      first = false;
    }
  return out + "\n);\n";
}

std::string PostgresTarget::InsertHead(const TablePlan& t) const {
  std::vector<std::string> names;
  for (const auto& c : t.columns)
    if (BaseType(c)) names.push_back(c.name);
  return "INSERT INTO " + QuoteName(t.name) + " " + NameList(*this, names) + " VALUES\n";
}

Status PostgresTarget::AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const {
  if (jet::IsNull(value)) {
    out += "NULL";
    return Status::Ok();
  }
  if (const auto* s = std::get_if<std::string>(&value); s && !IsExtendedText(value, column))
    return AppendLiteral(out, *s) ? Status::Ok() : NulRefused();
  if (const auto* b = std::get_if<jet::Bytes>(&value)) {
    out += "'\\x";
    AppendHex(out, b->data(), b->size());
    out += '\'';
    return Status::Ok();
  }
  // Numbers stay numbers; the rest are read from strings of their column's type.
  const bool quoted = !std::holds_alternative<std::int64_t>(value) && !std::holds_alternative<jet::Currency>(value) &&
                      !std::holds_alternative<jet::Decimal>(value);
  if (quoted) out += '\'';
  if (Status st = AppendPlainText(out, value, column); !st) return st;
  if (quoted) out += '\'';
  return Status::Ok();
}

std::string PostgresTarget::CopyStatement(const TablePlan& t) const {
  std::vector<std::string> names;
  for (const auto& c : t.columns)
    if (BaseType(c)) names.push_back(c.name);
  return "COPY " + QuoteName(t.name) + " " + NameList(*this, names) + " FROM STDIN";
}

Status PostgresTarget::AppendCopyValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const {
  if (jet::IsNull(value)) {
    out += "\\N";
    return Status::Ok();
  }
  if (const auto* s = std::get_if<std::string>(&value); s && !IsExtendedText(value, column)) {
    if (s->find('\0') != std::string::npos) return NulRefused();
    AppendTabbedField(out, *s, /*escapeNul=*/false);
    return Status::Ok();
  }
  if (const auto* b = std::get_if<jet::Bytes>(&value)) {
    out += "\\\\x";  // bytea's hex form, its backslash escaped for COPY
    AppendHex(out, b->data(), b->size());
    return Status::Ok();
  }
  return AppendPlainText(out, value, column);
}

std::string PostgresTarget::IndexName(const TablePlan& table, const IndexPlan& index) const {
  auto it = indexNames_.find({table.name, index.name});
  return it != indexNames_.end() ? it->second : table.name + "_" + index.name;
}

std::string PostgresTarget::AfterRows(const TablePlan& t) const {
  std::string out;
  for (const auto& index : t.indexes) {
    std::string columns = "(";
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
      columns += (i ? ", " : "") + QuoteName(index.columns[i].name);
      // A primary key has no direction of its own.
      if (!index.columns[i].ascending && !index.primaryKey) columns += " DESC";
    }
    columns += ")";
    if (index.primaryKey)
      out += "ALTER TABLE " + QuoteName(t.name) + " ADD PRIMARY KEY " + columns + ";\n";
    else
      out += std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + QuoteName(IndexName(t, index)) +
             " ON " + QuoteName(t.name) + " " + columns + ";\n";
  }
  for (const auto& c : t.columns) {
    if (!c.autoNumber) continue;
    // The next number is Access's next one, or past the highest row when that is higher.
    std::string table, column;
    AppendLiteral(table, QuoteName(t.name));
    AppendLiteral(column, c.name);
    const std::string next = "LEAST(2147483647, GREATEST(1, " + std::to_string(t.nextAutoNumber) + ", COALESCE(MAX(" +
                             QuoteName(c.name) + "), 0) + 1))";
    out += "DO $tezgah$ BEGIN PERFORM setval(pg_get_serial_sequence(" + table + ", " + column + "), " + next +
           ", false) FROM " + QuoteName(t.name) + "; END $tezgah$;\n";
  }
  return out;
}

std::string PostgresTarget::AddForeignKey(const RelationshipPlan& r, const TablePlan& referenced) const {
  std::string out;
  // The server needs a unique key over exactly the referenced columns.
  const bool served = std::any_of(referenced.indexes.begin(), referenced.indexes.end(), [&](const IndexPlan& index) {
    if (!index.unique || index.columns.size() != r.referencedColumns.size()) return false;
    return std::all_of(index.columns.begin(), index.columns.end(), [&](const IndexColumn& c) {
      return std::find(r.referencedColumns.begin(), r.referencedColumns.end(), c.name) != r.referencedColumns.end();
    });
  });
  if (!served) out += "ALTER TABLE " + QuoteName(referenced.name) + " ADD UNIQUE " + NameList(*this, r.referencedColumns) + ";\n";
  out += "ALTER TABLE " + QuoteName(r.table) + " ADD CONSTRAINT " + QuoteName(r.name) + " FOREIGN KEY " +
         NameList(*this, r.columns) + " REFERENCES " + QuoteName(r.referencedTable) + " " +
         NameList(*this, r.referencedColumns);
  if (r.cascadeDeletes)
    out += " ON DELETE CASCADE";
  else if (r.cascadeNull)
    out += " ON DELETE SET NULL";
  if (r.cascadeUpdates) out += " ON UPDATE CASCADE";
  return out + ";\n";
}

}  // namespace tezgah::migrate
