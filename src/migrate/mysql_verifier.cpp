#include "migrate/mysql_verifier.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

using jet::ColumnType;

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

// The server's side of some of a table's columns, read by one query on
// one connection: the counts and CRC sums of non-floating columns (with
// the row count), or one floating-point column value by value.
struct ServerPart {
  std::vector<std::size_t> columns;  // indexes into SourceSums::columns
  bool floating = false;
  std::uint64_t rows = 0;
  std::vector<std::uint64_t> counts, crcSums;
  Status status;
};

std::uint64_t Number(const std::optional<std::string>& s) { return s ? std::strtoull(s->c_str(), nullptr, 10) : 0; }

Status ReadServerPart(MysqlConnection& server, const MysqlTarget& target, const TablePlan& t,
                      const SourceSums& source, ServerPart& part) {
  const std::string table = target.QuoteName(t.name);
  if (part.floating) {
    const ColumnPlan& c = *source.columns[part.columns.front()].plan;
    // A FLOAT shows six digits; as a DOUBLE it shows every bit of it.
    const std::string n = target.QuoteName(c.name);
    const std::string value = c.type == ColumnType::Single ? "CAST(" + n + " AS DOUBLE)" : n;
    std::uint64_t count = 0, crcSum = 0;
    Status st = server.EachRow("SELECT " + value + " FROM " + table + " WHERE " + n + " IS NOT NULL",
                               [&](char** values, const unsigned long*) {
                                 ++count;
                                 crcSum += FloatingCrc(std::strtod(values[0], nullptr));
                               });
    if (!st) return st;
    part.counts = {count};
    part.crcSums = {crcSum};
    return Status::Ok();
  }
  std::string query = "SELECT COUNT(*)";
  for (std::size_t i : part.columns) {
    const std::string n = target.QuoteName(source.columns[i].plan->name);
    query += ", COUNT(" + n + "), COALESCE(SUM(CRC32(" + n + ")), 0)";
  }
  auto rows = server.Query(query + " FROM " + table);
  if (!rows) return rows.status();
  if (rows->size() != 1 || rows->front().size() != 1 + 2 * part.columns.size()) return Status::Refused("boş sonuç");
  const auto& row = rows->front();
  part.rows = Number(row[0]);
  for (std::size_t k = 0; k < part.columns.size(); ++k) {
    part.counts.push_back(Number(row[1 + 2 * k]));
    part.crcSums.push_back(Number(row[2 + 2 * k]));
  }
  return Status::Ok();
}

// Below this many rows a table is read back by one connection: more would
// cost more than they save.
constexpr std::uint64_t kParallelRows = 20000;
// At most this many connections read one table back at once, each query
// scanning the table for its share of the columns.
constexpr std::size_t kConnections = 4;

// How a table's columns are shared out: the non-floating ones over
// `connections` queries (the first also counts the rows when there are
// none), each floating-point column in a query of its own.
std::vector<ServerPart> ShareOut(const SourceSums& source, std::size_t connections) {
  std::vector<std::size_t> summed;
  std::vector<ServerPart> parts;
  for (std::size_t i = 0; i < source.columns.size(); ++i) {
    if (FloatingPoint(*source.columns[i].plan)) {
      parts.emplace_back();
      parts.back().columns = {i};
      parts.back().floating = true;
    } else {
      summed.push_back(i);
    }
  }
  const std::size_t groups = std::max<std::size_t>(1, std::min(connections, summed.size()));
  std::vector<ServerPart> counted(groups);
  for (std::size_t k = 0; k < summed.size(); ++k) counted[k % groups].columns.push_back(summed[k]);
  parts.insert(parts.begin(), counted.begin(), counted.end());
  return parts;
}

}  // namespace

Result<std::vector<TableCheck>> VerifyMigration(Database& db, const MigrationPlan& plan,
                                                const MysqlTarget& target, MysqlConnection& server,
                                                const std::function<bool(std::size_t table)>& progress,
                                                const std::vector<SourceSums>* sums) {
  std::vector<MysqlConnection*> connections{&server};
  std::vector<std::unique_ptr<MysqlConnection>> more;  // opened for the first large table
  bool triedMore = false;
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
    std::vector<std::thread> helpers;
    struct Join {  // every way out waits for the reader and the helpers
      std::thread& reader;
      std::vector<std::thread>& helpers;
      ~Join() {
        if (reader.joinable()) reader.join();
        for (auto& h : helpers)
          if (h.joinable()) h.join();
      }
    } join{reader, helpers};
    const SourceSums& source = read ? *read : (*sums)[ti];
    // The server: a large table's columns shared out over a few connections
    // (one that cannot be opened is done without).
    const bool large = t.rowCount >= kParallelRows;
    if (large && !triedMore) {
      triedMore = true;
      for (std::size_t i = 1; i < kConnections; ++i) {
        auto opened = server.OpenAnother();
        if (!opened) break;
        more.push_back(std::move(*opened));
        connections.push_back(more.back().get());
      }
    }
    std::vector<ServerPart> parts = ShareOut(source, large ? connections.size() : 1);
    std::atomic<std::size_t> next{0};
    auto work = [&](MysqlConnection& connection) {
      for (std::size_t i; (i = next++) < parts.size();)
        parts[i].status = ReadServerPart(connection, target, t, source, parts[i]);
    };
    const std::size_t workers = large ? std::min(connections.size(), parts.size()) : 1;
    for (std::size_t w = 1; w < workers; ++w) helpers.emplace_back(work, std::ref(*connections[w]));
    work(server);
    for (auto& h : helpers) h.join();
    for (const ServerPart& part : parts)
      if (!part.status) return part.status.Within("'" + t.name + "' sunucudan okunamadı");
    if (reader.joinable()) reader.join();
    if (!sourceRead) return sourceRead;
    check.sourceRows = source.rows;
    check.targetRows = parts.front().rows;
    std::vector<bool> differs(source.columns.size(), false);
    for (const ServerPart& part : parts) {
      // Queries that saw another row count (a table changed meanwhile) prove none of their columns.
      const bool sameRows = part.floating || part.rows == check.targetRows;
      for (std::size_t k = 0; k < part.columns.size(); ++k) {
        const SourceSums::Column& c = source.columns[part.columns[k]];
        if (!sameRows || part.counts[k] != c.count || part.crcSums[k] != c.crcSum) differs[part.columns[k]] = true;
      }
    }
    for (std::size_t i = 0; i < source.columns.size(); ++i)
      if (differs[i]) check.differingColumns.push_back(source.columns[i].plan->name);
    checks.push_back(std::move(check));
  }
  return checks;
}

}  // namespace tezgah::migrate
