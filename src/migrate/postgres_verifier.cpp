/*
 * Reads each planned table back from the server and sums it up column by column, to be held
 * against the same sums over the Access file. VerifyPostgres gives CompareTable two callbacks, one
 * for the file's rows and one for the server's. ServerText turns a file value into the server's
 * text and Unescape restores the same text from a COPY field, while floating-point values go
 * through FloatingCrc on both sides. The CRCs are added up, so the order in which either side
 * delivers its rows does not matter.
 */
#include "migrate/postgres_verifier.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "migrate/table_comparison.h"
#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

bool FloatingPoint(const ColumnPlan& c) { return c.type == ColumnType::Single || c.type == ColumnType::Double; }

// A floating-point value's bits (a float as the double it widens to); every NaN alike.
std::uint32_t FloatingCrc(double value) {
  // NaN has many bit patterns, and one read from the file need not match the one strtod makes of
  // the server's "NaN".
  if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  return Crc32(bytes, sizeof bytes);
}

// The server's text of a value the file holds: numeric with every decimal
// of its column's scale, timestamps without trailing zeros in the
// fraction, bytea in hex, uuid in small letters without braces; false for
// Null. Floating-point values are not written here.
bool ServerText(std::string& out, const jet::Value& v, const ColumnPlan& c) {
  // `out` is a buffer the caller reuses for each value, and the branches below that append rely on
  // it starting empty.
  out.clear();
  if (jet::IsNull(v)) return false;
  if (const auto* b = std::get_if<bool>(&v)) out = *b ? "t" : "f";
  else if (const auto* i = std::get_if<std::int64_t>(&v)) out = std::to_string(*i);
  else if (const auto* cur = std::get_if<jet::Currency>(&v)) AppendCurrencyText(out, *cur);
  else if (const auto* d = std::get_if<jet::Decimal>(&v)) {
    AppendDecimalText(out, *d);
    // For a column of scale 4, a value of scale 1 such as 12.5 gets three zeros (12.5000), and a
    // value of scale 0 such as 12 gets the point as well (12.0000).
    if (c.precision > 0 && c.scale > d->scale)
      out += std::string(d->scale == 0 ? "." : "") + std::string(static_cast<std::size_t>(c.scale - d->scale), '0');
  } else if (const auto* date = std::get_if<jet::DateTime>(&v)) out = DateTimeText(*date).value_or("");
  else if (const auto* s = std::get_if<std::string>(&v)) {
    if (c.type != ColumnType::DateTimeExtended) {
      out = *s;
    } else {
      out = ExtendedDateTimeText(*s).value_or("");
      // The first 19 characters are "YYYY-MM-DD hh:mm:ss" and must stay, so a seconds value of 10
      // keeps its zero. A fraction .1200000 becomes .12, and .0000000 goes together with its
      // point.
      while (out.size() > 19 && (out.back() == '0' || out.back() == '.')) {
        const bool dot = out.back() == '.';
        out.pop_back();
        if (dot) break;
      }
    }
  } else if (const auto* bytes = std::get_if<jet::Bytes>(&v)) {
    out = "\\x";
    AppendHex(out, bytes->data(), bytes->size());
    // Hex digits count by their case in the CRC, and the server writes small ones. The loop starts
    // behind the "\x" prefix.
    for (std::size_t k = 2; k < out.size(); ++k) out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
  } else if (const auto* g = std::get_if<jet::Guid>(&v)) {
    AppendGuidText(out, *g);
    // Drops the first and last character, the braces.
    out = out.substr(1, out.size() - 2);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return true;
}

// One field of COPY's text format back to the value's text; false for \N.
bool Unescape(std::string_view field, std::string& out) {
  out.clear();
  // Tested before any unescaping: a text value that is itself \N arrives with its backslash
  // doubled, so it is not taken for Null.
  if (field == "\\N") return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A backslash that ends the field has nothing to escape and is kept as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char c = field[++i];
    switch (c) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      // Up to two hex digits follow: \x41 gives 4 * 16 + 1 = 65, "A". Setting bit 0x20 makes a
      // letter small, so one subtraction serves both cases.
      case 'x': {
        int value = 0, digits = 0;
        while (digits < 2 && i + 1 < field.size() && std::isxdigit(static_cast<unsigned char>(field[i + 1]))) {
          const char h = field[++i];
          value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          ++digits;
        }
        out += static_cast<char>(value);
        break;
      }
      default:
        // One to three octal digits: \101 gives (1 * 8 + 0) * 8 + 1 = 65, "A". Other characters,
        // the backslash among them, stand for themselves.
        if (c >= '0' && c <= '7') {
          int value = c - '0';
          for (int k = 0; k < 2 && i + 1 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '7'; ++k)
            value = value * 8 + (field[++i] - '0');
          out += static_cast<char>(value);
        } else {
          out += c;
        }
    }
  }
  return true;
}

}  // namespace

Result<std::vector<TableCheck>> VerifyPostgres(Database& db, const MigrationPlan& plan,
                                               const PostgresTarget& target, PostgresConnection& server) {
  std::vector<TableCheck> checks;
  for (const TablePlan& t : plan.tables) {
    // Columns without a definition do not exist on the server and are left out. Index i means the
    // same column here, in both lists of sums and in the fields of a COPY line.
    std::vector<const ColumnPlan*> columns;
    for (const auto& c : t.columns)
      if (target.ColumnDefinition(t, c)) columns.push_back(&c);
    std::string sourceText;  // the reader thread's
    const auto addSourceRow = [&](const std::vector<jet::Value>& values, std::vector<ColumnSum>& source) {
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const jet::Value& v = values[columns[i]->position];
        if (FloatingPoint(*columns[i])) {
          // Nulls add nothing on either side, so a Null that became an empty text shows up as a
          // differing count.
          if (jet::IsNull(v)) continue;
          ++source[i].count;
          source[i].crcSum += FloatingCrc(std::holds_alternative<float>(v) ? std::get<float>(v) : std::get<double>(v));
        } else if (ServerText(sourceText, v, *columns[i])) {
          source[i].add(sourceText);
        }
      }
    };
    const auto readTarget = [&](std::vector<ColumnSum>& got, std::uint64_t& rows) {
      std::string names, text;
      for (const auto* c : columns) names += (names.empty() ? "" : ", ") + target.QuoteName(c->name);
      std::string query = "COPY " + target.QuoteName(t.name);
      // A table with no moved columns is still read for its row count; an empty pair of
      // parentheses would be a syntax error.
      query += columns.empty() ? " TO STDOUT" : " (" + names + ") TO STDOUT";
      const Status read = server.CopyOut(query, [&](std::string_view line) {
        ++rows;
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        std::size_t from = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
          // COPY writes a tab inside a value as \t, so a bare tab can only separate fields.
          std::size_t end = line.find('\t', from);
          if (end == std::string_view::npos) end = line.size();
          if (Unescape(line.substr(from, end - from), text)) {
            if (!FloatingPoint(*columns[i])) {
              got[i].add(text);
            } else {
              ++got[i].count;
              // A Single has to be parsed as a float and then widened, as the file's value is: 0.1
              // parsed straight to double has other bits than 0.1f widened.
              got[i].crcSum += FloatingCrc(columns[i]->type == ColumnType::Single ? std::strtof(text.c_str(), nullptr)
                                                                                  : std::strtod(text.c_str(), nullptr));
            }
          }
          from = end + 1;
        }
      });
      return read.Within("'" + t.name + "' sunucudan okunamadı");
    };
    auto check = CompareTable(db, t, columns, addSourceRow, readTarget);
    if (!check) return check.status();
    checks.push_back(std::move(*check));
  }
  return checks;
}

}  // namespace tezgah::migrate
