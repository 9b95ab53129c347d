#include "migrate/mysql_target.h"

#include <algorithm>
#include <cmath>

#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

std::optional<std::string> BaseType(const ColumnPlan& c) {
  switch (c.type) {
    case ColumnType::Boolean: return "BOOLEAN";
    case ColumnType::Byte: return "TINYINT UNSIGNED";
    case ColumnType::Integer: return "SMALLINT";
    case ColumnType::Long: return "INT";
    case ColumnType::Currency: return "DECIMAL(19,4)";
    case ColumnType::Single: return "FLOAT";
    case ColumnType::Double: return "DOUBLE";
    case ColumnType::DateTime: return "DATETIME";
    case ColumnType::Binary: return "VARBINARY(" + std::to_string(c.length > 0 ? c.length : 255) + ")";
    case ColumnType::Text: return "VARCHAR(" + std::to_string(c.length > 0 ? c.length : 255) + ")";
    case ColumnType::OLE: return "LONGBLOB";
    case ColumnType::Memo: return "LONGTEXT";
    case ColumnType::Guid: return "CHAR(38)";
    case ColumnType::Numeric: {
      // A calculated column records no precision: room for any value Access keeps.
      if (c.precision == 0) return "DECIMAL(56,28)";
      const int precision = std::clamp<int>(c.precision, 1, 65);
      const int scale = std::min<int>({c.scale, precision, 30});
      return "DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
    }
    case ColumnType::BigInt: return "BIGINT";
    case ColumnType::DateTimeExtended: return "DATETIME(6)";
    default: return std::nullopt;
  }
}

bool IsLong(const ColumnPlan& c) { return c.type == ColumnType::Memo || c.type == ColumnType::OLE; }

bool Indexed(const TablePlan& t, const std::string& column) {
  for (const auto& index : t.indexes)
    for (const auto& c : index.columns)
      if (c.name == column) return true;
  return false;
}

// InnoDB refuses a table whose widest row would not fit: 65535 bytes for
// the row as a whole, about 8126 for the part kept in the page (a
// VARCHAR of more than 255 bytes and a TEXT may go off the page, leaving
// a 20-byte pointer). Text columns that take it past either limit, and are
// in no index, become TEXT, which holds the same values; the widest go first.
std::vector<std::string> TextColumnsForRowSize(const TablePlan& t) {
  constexpr long kRowLimit = 65000, kPageLimit = 8000;
  struct Wide {
    std::string name;
    long bytes;
  };
  std::vector<Wide> candidates;
  long row = 0, page = 0;
  for (const auto& c : t.columns) {
    long bytes = 8, inPage = 8;
    switch (c.type) {
      case ColumnType::Text: bytes = 4L * (c.length > 0 ? c.length : 255) + 2; inPage = bytes > 255 ? 22 : bytes; break;
      case ColumnType::Binary: bytes = (c.length > 0 ? c.length : 255) + 2; inPage = bytes > 255 ? 22 : bytes; break;
      case ColumnType::Memo:
      case ColumnType::OLE: bytes = 12, inPage = 22; break;
      case ColumnType::Guid: bytes = inPage = 153; break;
      case ColumnType::Numeric: bytes = inPage = 30; break;
      default: break;
    }
    row += bytes;
    page += inPage;
    if (c.type == ColumnType::Text && !Indexed(t, c.name)) candidates.push_back({c.name, bytes});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Wide& a, const Wide& b) { return a.bytes > b.bytes; });
  std::vector<std::string> out;
  // The row limit first (the widest save most), then the page (the widest that still sit in it).
  for (const auto& w : candidates) {
    if (row <= kRowLimit) break;
    row -= w.bytes - 12;
    page -= (w.bytes > 255 ? 22 : w.bytes) - 22;
    out.push_back(w.name);
  }
  for (const auto& w : candidates) {
    if (page <= kPageLimit) break;
    if (w.bytes > 255 || std::find(out.begin(), out.end(), w.name) != out.end()) continue;
    page -= w.bytes - 22;
    out.push_back(w.name);
  }
  return out;
}

const ColumnPlan* Column(const TablePlan& t, const std::string& name) {
  for (const auto& c : t.columns)
    if (c.name == name) return &c;
  return nullptr;
}

// Text between single quotes with the escapes MySQL reads under the
// session's sql_mode (no NO_BACKSLASH_ESCAPES): a NUL byte, a quote, a
// backslash, the line-break characters and Ctrl-Z escaped, the rest as it is.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '\'';
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* escape = nullptr;
    switch (text[i]) {
      case '\0': escape = "\\0"; break;
      case '\'': escape = "\\'"; break;
      case '\\': escape = "\\\\"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      case '\x1A': escape = "\\Z"; break;
      default: continue;
    }
    out.append(text, from, i - from);
    out += escape;
    from = i + 1;
  }
  out.append(text, from, text.size() - from);
  out += '\'';
}

// The column's default as the server writes it, when it has one that
// fits its type: a number for a number, a date for a date (Access counts
// its days), a text for a text; TEXT and BLOB take theirs in parentheses,
// the form MySQL 8 accepts for them.
std::optional<std::string> DefaultLiteral(const ColumnPlan& c) {
  const auto value = ReadTypedDefault(c.type, c.defaultValue);
  if (!value) return std::nullopt;
  std::string out;
  switch (value->kind) {
    case TypedDefault::Kind::Truth:
    case TypedDefault::Kind::Number: return value->value;
    case TypedDefault::Kind::Date: return "'" + value->value + "'";
    case TypedDefault::Kind::Text:
      AppendQuoted(out, value->value);
      return c.type == ColumnType::Memo ? "(" + out + ")" : out;
  }
  return std::nullopt;
}

}  // namespace

std::string MysqlTarget::QuoteName(std::string_view name) const {
  std::string out = "`";
  for (char c : name) {
    if (c == '`') out += '`';
    out += c;
  }
  out += '`';
  return out;
}

std::optional<std::string> MysqlTarget::ColumnDefinition(const TablePlan& t, const ColumnPlan& c) const {
  auto type = BaseType(c);
  if (!type) return std::nullopt;
  if (c.type == ColumnType::Text) {
    const auto text = TextColumnsForRowSize(t);
    if (std::find(text.begin(), text.end(), c.name) != text.end()) *type = "TEXT";
  }
  // A Yes/No field has no Null in Access (a calculated one may, before Access computed it).
  if (c.required || c.autoNumber || (c.type == ColumnType::Boolean && !c.calculated)) *type += " NOT NULL";
  if (c.autoNumber) *type += " AUTO_INCREMENT";
  if (auto literal = DefaultLiteral(c))
    *type += " DEFAULT " + *literal;
  else if (c.type == ColumnType::Boolean && !c.calculated)
    *type += " DEFAULT 0";  // a new row's Yes/No is No in Access, whatever else it has
  return type;
}

std::string MysqlTarget::ScriptHead() const {
  // Strict: a value the server cannot keep stops the script instead of
  // being cut. NO_AUTO_VALUE_ON_ZERO: a counter value 0 stays 0. Setting
  // sql_mode also clears NO_BACKSLASH_ESCAPES and ANSI_QUOTES, which the
  // literals and names below rely on.
  return "SET NAMES utf8mb4;\n"
         "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_AUTO_VALUE_ON_ZERO,NO_ENGINE_SUBSTITUTION';\n";
}

std::string MysqlTarget::ScriptTail() const { return ""; }

std::string MysqlTarget::CreateTable(const TablePlan& t) const {
  std::string out = "CREATE TABLE " + QuoteName(t.name) + " (";
  bool first = true;
  auto item = [&](const std::string& text) {
    out += first ? "\n  " : ",\n  ";
    out += text;
    first = false;
  };
  for (const auto& c : t.columns)
    if (auto definition = ColumnDefinition(t, c)) item(QuoteName(c.name) + " " + *definition);
  auto keyColumns = [&](const IndexPlan& index) {
    std::string list = "(";
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
      if (i) list += ", ";
      list += QuoteName(index.columns[i].name);
      const ColumnPlan* c = Column(t, index.columns[i].name);
      if (c && IsLong(*c)) list += "(255)";  // the server indexes a prefix of long values only
      if (!index.columns[i].ascending) list += " DESC";
    }
    return list + ")";
  };
  for (const auto& index : t.indexes) {
    if (index.primaryKey)
      item("PRIMARY KEY " + keyColumns(index));
    else
      item(std::string(index.unique ? "UNIQUE KEY " : "KEY ") + QuoteName(index.name) + " " + keyColumns(index));
  }
  // The server keeps a counter only on a column that leads an index.
  for (const auto& c : t.columns) {
    if (!c.autoNumber) continue;
    const bool leads = std::any_of(t.indexes.begin(), t.indexes.end(),
                                   [&](const IndexPlan& i) { return i.columns.front().name == c.name; });
    if (!leads) item("KEY " + QuoteName(c.name) + " (" + QuoteName(c.name) + ")");
  }
  out += "\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin";
  if (t.nextAutoNumber > 1) out += " AUTO_INCREMENT=" + std::to_string(t.nextAutoNumber);
  out += ";\n";
  return out;
}

std::string MysqlTarget::InsertHead(const TablePlan& t) const {
  std::string out = "INSERT INTO " + QuoteName(t.name) + " (";
  bool first = true;
  for (const auto& c : t.columns) {
    if (!BaseType(c)) continue;
    if (!first) out += ", ";
    out += QuoteName(c.name);
    first = false;
  }
  return out + ") VALUES\n";
}

Status MysqlTarget::AppendValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const {
  struct Writer {
    std::string& out;
    const ColumnPlan& column;
    Status operator()(const jet::Null&) const {
      out += "NULL";
      return Status::Ok();
    }
    Status operator()(bool b) const {
      out += b ? '1' : '0';
      return Status::Ok();
    }
    Status operator()(std::int64_t i) const {
      out += std::to_string(i);
      return Status::Ok();
    }
    Status operator()(float f) const {
      if (!std::isfinite(f)) return Status::Invalid("sonlu olmayan bir sayı (NaN ya da sonsuz)");
      AppendShortest(out, static_cast<double>(f));
      return Status::Ok();
    }
    Status operator()(double d) const {
      if (!std::isfinite(d)) return Status::Invalid("sonlu olmayan bir sayı (NaN ya da sonsuz)");
      AppendShortest(out, d);
      return Status::Ok();
    }
    Status operator()(jet::Currency c) const {
      AppendCurrencyText(out, c);
      return Status::Ok();
    }
    Status operator()(jet::DateTime d) const {
      auto text = DateTimeText(d);
      if (!text) return Status::Invalid("1-9999 yıllarının dışında bir tarih");
      out += '\'' + *text + '\'';
      return Status::Ok();
    }
    Status operator()(const std::string& s) const {
      if (column.type == ColumnType::DateTimeExtended) {
        auto text = ExtendedDateTimeText(s);
        if (!text) return Status::Invalid("okunamayan bir genişletilmiş tarih: " + s);
        out += '\'' + *text + '\'';
        return Status::Ok();
      }
      AppendQuoted(out, s);
      return Status::Ok();
    }
    Status operator()(const jet::Bytes& b) const {
      out += "X'";
      AppendHex(out, b.data(), b.size());
      out += '\'';
      return Status::Ok();
    }
    Status operator()(const jet::Guid& g) const {
      out += '\'';
      AppendGuidText(out, g);
      out += '\'';
      return Status::Ok();
    }
    Status operator()(const jet::Decimal& d) const {
      AppendDecimalText(out, d);
      return Status::Ok();
    }
  };
  return std::visit(Writer{out, column}, value);
}

std::string MysqlTarget::LoadDataStatement(const TablePlan& t) const {
  std::string columns;
  for (const auto& c : t.columns)
    if (BaseType(c)) columns += (columns.empty() ? "" : ", ") + QuoteName(c.name);
  return "LOAD DATA LOCAL INFILE 'tezgah' INTO TABLE " + QuoteName(t.name) +
         " CHARACTER SET binary FIELDS TERMINATED BY '\\t' ESCAPED BY '\\\\' LINES TERMINATED BY '\\n' (" + columns + ")";
}

Status MysqlTarget::AppendDataFileValue(std::string& out, const jet::Value& value, const ColumnPlan& column) const {
  if (jet::IsNull(value)) {
    out += "\\N";
    return Status::Ok();
  }
  if (const auto* s = std::get_if<std::string>(&value); s && column.type != ColumnType::DateTimeExtended) {
    AppendTabbedField(out, *s, /*escapeNul=*/true);
    return Status::Ok();
  }
  if (const auto* b = std::get_if<jet::Bytes>(&value)) {
    AppendTabbedField(out, std::string_view(reinterpret_cast<const char*>(b->data()), b->size()), /*escapeNul=*/true);
    return Status::Ok();
  }
  // The rest are the SQL literals without their quotes: no byte of them needs an escape.
  const std::size_t at = out.size();
  if (Status st = AppendValue(out, value, column); !st) return st;
  if (out.size() > at + 1 && out[at] == '\'' && out.back() == '\'') {
    out.pop_back();
    out.erase(at, 1);
  }
  return Status::Ok();
}

std::string MysqlTarget::AddForeignKey(const RelationshipPlan& r, const TablePlan& referenced) const {
  auto list = [&](const std::vector<std::string>& names) {
    std::string out = "(";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + QuoteName(names[i]);
    return out + ")";
  };
  std::string out;
  // InnoDB needs an index on the referenced side that begins with the
  // referenced columns in their order; Access's unique index on them may
  // list them otherwise.
  const bool served = std::any_of(referenced.indexes.begin(), referenced.indexes.end(), [&](const IndexPlan& index) {
    if (index.columns.size() < r.referencedColumns.size()) return false;
    for (std::size_t i = 0; i < r.referencedColumns.size(); ++i)
      if (index.columns[i].name != r.referencedColumns[i]) return false;
    return true;
  });
  if (!served)
    out += "ALTER TABLE " + QuoteName(referenced.name) + " ADD KEY " + QuoteName(r.name) + " " +
           list(r.referencedColumns) + ";\n";
  out += "ALTER TABLE " + QuoteName(r.table) + " ADD CONSTRAINT " + QuoteName(r.name) + " FOREIGN KEY " +
         list(r.columns) + " REFERENCES " + QuoteName(r.referencedTable) + " " + list(r.referencedColumns);
  if (r.cascadeDeletes)
    out += " ON DELETE CASCADE";
  else if (r.cascadeNull)
    out += " ON DELETE SET NULL";
  if (r.cascadeUpdates) out += " ON UPDATE CASCADE";
  out += ";\n";
  return out;
}

}  // namespace tezgah::migrate
