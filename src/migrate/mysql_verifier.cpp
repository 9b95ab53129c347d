#include "migrate/mysql_verifier.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

// CRC-32 as zlib and the server's CRC32() compute it.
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

std::uint32_t Crc32(std::string_view s) { return Crc32(s.data(), s.size()); }

bool FloatingPoint(const ColumnPlan& c) { return c.type == ColumnType::Single || c.type == ColumnType::Double; }

// The scale the server writes a DECIMAL column's values with.
int ServerScale(const MysqlTarget& target, const TablePlan& t, const ColumnPlan& c) {
  const auto definition = target.ColumnDefinition(t, c);
  const auto comma = definition ? definition->find(',') : std::string::npos;
  return comma == std::string::npos ? 0 : std::atoi(definition->c_str() + comma + 1);
}

// The text whose CRC the server computes for a value it stores is its own
// text of it (a DATETIME "YYYY-MM-DD HH:MM:SS", with ".ffffff" when it has
// six decimals; a DECIMAL with every decimal of its scale). This is the
// same text of a value the file holds; none for Null.
bool LocalText(std::string& out, const jet::Value& v, const ColumnPlan& c, int scale) {
  out.clear();
  if (jet::IsNull(v)) return false;
  if (const auto* b = std::get_if<bool>(&v)) out = *b ? "1" : "0";
  else if (const auto* i = std::get_if<std::int64_t>(&v)) out = std::to_string(*i);
  else if (const auto* cur = std::get_if<jet::Currency>(&v)) AppendCurrencyText(out, *cur);
  else if (const auto* d = std::get_if<jet::Decimal>(&v)) {
    AppendDecimalText(out, *d);
    const int have = d->scale;
    if (scale > have) out += std::string(have == 0 ? "." : "") + std::string(static_cast<std::size_t>(scale - have), '0');
  } else if (const auto* date = std::get_if<jet::DateTime>(&v)) out = DateTimeText(*date).value_or("");
  else if (const auto* s = std::get_if<std::string>(&v))
    out = c.type == ColumnType::DateTimeExtended ? ExtendedDateTimeText(*s).value_or("") : *s;
  else if (const auto* bytes = std::get_if<jet::Bytes>(&v)) out.assign(bytes->begin(), bytes->end());
  else if (const auto* g = std::get_if<jet::Guid>(&v)) AppendGuidText(out, *g);
  return true;
}

// A floating-point value's bits: a float as the double it widens to.
std::uint32_t FloatingCrc(double value) {
  if (value == 0) value = 0;  // the server keeps no negative zero
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  return Crc32(bytes, sizeof bytes);
}

struct ColumnSum {
  std::uint64_t count = 0, crcSum = 0;
  bool operator==(const ColumnSum&) const = default;
};

}  // namespace

Result<std::vector<TableCheck>> VerifyMigration(Database& db, const MigrationPlan& plan,
                                                const MysqlTarget& target, MysqlConnection& server) {
  std::vector<TableCheck> checks;
  for (const TablePlan& t : plan.tables) {
    std::vector<const ColumnPlan*> columns;
    for (const auto& c : t.columns)
      if (target.ColumnDefinition(t, c)) columns.push_back(&c);
    std::vector<int> scales;
    for (const auto* c : columns) scales.push_back(ServerScale(target, t, *c));
    TableCheck check;
    check.table = t.name;
    // The file, read in a thread of its own while the server computes its sums.
    std::vector<ColumnSum> source(columns.size());
    Status sourceRead;
    std::thread reader([&] {
      try {
        auto opened = OpenRows(db, t);
        if (!opened) {
          sourceRead = opened.status().Within("'" + t.name + "' tablosu okunamadı");
          return;
        }
        RowSource& cursor = **opened;
        std::vector<jet::Value> values;
        std::string text;
        while (cursor.next(values)) {
          ++check.sourceRows;
          for (std::size_t i = 0; i < columns.size(); ++i) {
            const jet::Value& v = values[columns[i]->position];
            if (FloatingPoint(*columns[i])) {
              if (jet::IsNull(v)) continue;
              ++source[i].count;
              const double d = std::holds_alternative<float>(v) ? std::get<float>(v) : std::get<double>(v);
              source[i].crcSum += FloatingCrc(d);
            } else if (LocalText(text, v, *columns[i], scales[i])) {
              ++source[i].count;
              source[i].crcSum += Crc32(text);
            }
          }
        }
        sourceRead = cursor.status().Within("'" + t.name + "' tablosu okunamadı");
      } catch (const std::exception& e) {
        sourceRead = Status::IoFailure("'" + t.name + "' tablosu okunamadı: " + e.what());
      }
    });
    struct Join {  // every way out waits for the reader
      std::thread& thread;
      ~Join() {
        if (thread.joinable()) thread.join();
      }
    } join{reader};
    // The server: one query for the counts and sums, one per floating-point column.
    std::string query = "SELECT COUNT(*)";
    for (const auto* c : columns)
      if (!FloatingPoint(*c))
        query += ", COUNT(" + target.QuoteName(c->name) + "), COALESCE(SUM(CRC32(" + target.QuoteName(c->name) + ")), 0)";
    query += " FROM " + target.QuoteName(t.name);
    auto rows = server.Query(query);
    if (!rows || rows->size() != 1) return (rows ? Status::Refused("boş sonuç") : rows.status()).Within("'" + t.name + "' sunucudan okunamadı");
    const auto& row = rows->front();
    reader.join();
    reader = std::thread();  // joined: the guard leaves it
    if (!sourceRead) return sourceRead;
    auto number = [](const std::optional<std::string>& s) { return s ? std::strtoull(s->c_str(), nullptr, 10) : 0; };
    check.targetRows = number(row[0]);
    std::size_t k = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      ColumnSum got;
      if (FloatingPoint(*columns[i])) {
        // A FLOAT shows six digits; as a DOUBLE it shows every bit of it.
        const std::string n = target.QuoteName(columns[i]->name);
        const std::string value = columns[i]->type == ColumnType::Single ? "CAST(" + n + " AS DOUBLE)" : n;
        Status st = server.EachRow("SELECT " + value + " FROM " + target.QuoteName(t.name) + " WHERE " + n + " IS NOT NULL",
                                   [&](char** values, const unsigned long*) {
                                     ++got.count;
                                     got.crcSum += FloatingCrc(std::strtod(values[0], nullptr));
                                   });
        if (!st) return st.Within("'" + t.name + "' sunucudan okunamadı");
      } else {
        got.count = number(row[k]);
        got.crcSum = number(row[k + 1]);
        k += 2;
      }
      if (!(got == source[i])) check.differingColumns.push_back(columns[i]->name);
    }
    checks.push_back(std::move(check));
  }
  return checks;
}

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

}  // namespace tezgah::migrate
