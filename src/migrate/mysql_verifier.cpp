#include "migrate/mysql_verifier.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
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

}  // namespace

SourceSums::SourceSums(const TablePlan& table, const MysqlTarget& target) {
  for (const auto& c : table.columns)
    if (target.ColumnDefinition(table, c)) columns.push_back({&c, ServerScale(target, table, c)});
}

void SourceSums::add(const std::vector<jet::Value>& values) {
  ++rows;
  for (Column& c : columns) {
    const jet::Value& v = values[c.plan->position];
    if (FloatingPoint(*c.plan)) {
      if (jet::IsNull(v)) continue;
      ++c.count;
      c.crcSum += FloatingCrc(std::holds_alternative<float>(v) ? std::get<float>(v) : std::get<double>(v));
    } else if (LocalText(text_, v, *c.plan, c.scale)) {
      ++c.count;
      c.crcSum += Crc32(text_);
    }
  }
}

namespace {

// The file's side of a table, read again.
Status ReadSourceSums(Database& db, const TablePlan& t, SourceSums& sums) {
  try {
    auto opened = OpenRows(db, t);
    if (!opened) return opened.status().Within("'" + t.name + "' tablosu okunamadı");
    RowSource& cursor = **opened;
    std::vector<jet::Value> values;
    while (cursor.next(values)) sums.add(values);
    return cursor.status().Within("'" + t.name + "' tablosu okunamadı");
  } catch (const std::exception& e) {
    return Status::IoFailure("'" + t.name + "' tablosu okunamadı: " + e.what());
  }
}

}  // namespace

Result<std::vector<TableCheck>> VerifyMigration(Database& db, const MigrationPlan& plan,
                                                const MysqlTarget& target, MysqlConnection& server,
                                                const std::function<bool(std::size_t table)>& progress,
                                                const std::vector<SourceSums>* sums) {
  std::vector<TableCheck> checks;
  for (std::size_t ti = 0; ti < plan.tables.size(); ++ti) {
    const TablePlan& t = plan.tables[ti];
    if (progress && !progress(ti)) return Status::Refused("Doğrulama iptal edildi");
    TableCheck check;
    check.table = t.name;
    // The file's side: made during the load, or read in a thread of its own
    // while the server computes its sums.
    std::optional<SourceSums> read;
    Status sourceRead;
    std::thread reader;
    if (!sums || ti >= sums->size()) {
      read.emplace(t, target);
      reader = std::thread([&] { sourceRead = ReadSourceSums(db, t, *read); });
    }
    struct Join {  // every way out waits for the reader
      std::thread& thread;
      ~Join() {
        if (thread.joinable()) thread.join();
      }
    } join{reader};
    const SourceSums& source = read ? *read : (*sums)[ti];
    // The server: one query for the counts and sums, one per floating-point column.
    std::string query = "SELECT COUNT(*)";
    for (const auto& c : source.columns)
      if (!FloatingPoint(*c.plan))
        query += ", COUNT(" + target.QuoteName(c.plan->name) + "), COALESCE(SUM(CRC32(" +
                 target.QuoteName(c.plan->name) + ")), 0)";
    query += " FROM " + target.QuoteName(t.name);
    auto rows = server.Query(query);
    if (!rows || rows->size() != 1)
      return (rows ? Status::Refused("boş sonuç") : rows.status()).Within("'" + t.name + "' sunucudan okunamadı");
    const auto& row = rows->front();
    if (reader.joinable()) reader.join();
    if (!sourceRead) return sourceRead;
    auto number = [](const std::optional<std::string>& s) { return s ? std::strtoull(s->c_str(), nullptr, 10) : 0; };
    check.sourceRows = source.rows;
    check.targetRows = number(row[0]);
    std::size_t k = 1;
    for (const auto& c : source.columns) {
      std::uint64_t count = 0, crcSum = 0;
      if (FloatingPoint(*c.plan)) {
        // A FLOAT shows six digits; as a DOUBLE it shows every bit of it.
        const std::string n = target.QuoteName(c.plan->name);
        const std::string value = c.plan->type == ColumnType::Single ? "CAST(" + n + " AS DOUBLE)" : n;
        Status st = server.EachRow("SELECT " + value + " FROM " + target.QuoteName(t.name) + " WHERE " + n + " IS NOT NULL",
                                   [&](char** values, const unsigned long*) {
                                     ++count;
                                     crcSum += FloatingCrc(std::strtod(values[0], nullptr));
                                   });
        if (!st) return st.Within("'" + t.name + "' sunucudan okunamadı");
      } else {
        count = number(row[k]);
        crcSum = number(row[k + 1]);
        k += 2;
      }
      if (count != c.count || crcSum != c.crcSum) check.differingColumns.push_back(c.plan->name);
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
