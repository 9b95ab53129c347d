#pragma once
// What the migration's tests against each target share: Access files made
// for them, the corpus, and the engine's values in the plain forms the
// tests ask each server to give back (texts and bytes in hex, dates as days
// and seconds since 1899-12-30, floating-point values as their shortest
// texts, decimals without trailing zeros).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/jet_database.h"
#include "engine/locale_format.h"
#include "migrate/migration_plan.h"
#include "support/engine_results.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah::test {

inline std::string Tezgah(const std::string& args) { return "'" + TezgahBinary().string() + "' " + args; }
inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

inline std::string Hex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) out += {kDigits[b >> 4], kDigits[b & 15]};
  return out;
}

inline std::string StripZeros(std::string s) {
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

template <typename F>
std::string Shortest(F value) {
  char buf[40];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// The engine's value in the plain form; "NULL" for Null. Dates: Access's
// days since 1899-12-30 as whole days and seconds of the day (the time
// runs forward from midnight before 1899 too), to the nearest second.
// Extended dates to six decimals, rounded (no carry in the corpus).
inline std::string FromAccess(const migrate::ColumnPlan& c, const jet::Value& v) {
  if (jet::IsNull(v)) return "NULL";
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) return Shortest(*f);
  if (const auto* d = std::get_if<double>(&v)) return Shortest(*d);
  if (const auto* b = std::get_if<jet::Bytes>(&v))
    return Hex(std::string_view(reinterpret_cast<const char*>(b->data()), b->size()));
  if (const auto* date = std::get_if<jet::DateTime>(&v)) {
    auto day = static_cast<long long>(std::trunc(date->days));
    long long seconds = std::llround(std::fabs(date->days - static_cast<double>(day)) * 86400);
    if (seconds == 86400) seconds = 0, ++day;
    return std::to_string(day) + " " + std::to_string(seconds);
  }
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (c.type != jet::ColumnType::DateTimeExtended) return Hex(*s);
    std::string digits = s->size() > 20 ? s->substr(20) : "";
    digits.resize(7, '0');
    const long micros = (std::stol(digits) + 5) / 10;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06ld", micros);
    return s->substr(0, 19) + "." + buf;
  }
  jet::ColumnSpec spec;
  spec.type = c.type;
  return StripZeros(FormatValue(v, spec, Locale::English()));
}

// A server's text of a value (the tests ask for floats as the doubles
// they widen to) in FromAccess's form; "NULL" stays.
inline std::string FromServerText(const migrate::ColumnPlan& c, const std::string& text) {
  if (text == "NULL") return text;
  switch (c.type) {
    case jet::ColumnType::Single: return Shortest(static_cast<float>(std::strtod(text.c_str(), nullptr)));
    case jet::ColumnType::Double: return Shortest(std::strtod(text.c_str(), nullptr));
    case jet::ColumnType::Currency:
    case jet::ColumnType::Numeric: return StripZeros(text);
    default: return text;
  }
}

// A new Access 2000 file holding what `statements` make; a failure names
// the statement.
inline ::testing::AssertionResult MakeAccessFile(const std::filesystem::path& file,
                                                 const std::vector<std::string>& statements) {
  AccessEngine engine;
  if (Status made = engine.CreateDatabase(file, GeneralLocale, dbopt::Version40); !made.ok)
    return ::testing::AssertionFailure() << made.message;
  Status st;
  auto db = OrNull(engine.OpenDatabase(file), &st);
  if (!st.ok) return ::testing::AssertionFailure() << st.message;
  for (const std::string& statement : statements)
    if (Status done = db->Execute(statement); !done.ok)
      return ::testing::AssertionFailure() << statement << ": " << done.message;
  if (Status closed = db->Close(); !closed.ok) return ::testing::AssertionFailure() << closed.message;
  return ::testing::AssertionSuccess();
}

// A file opened for reading through the engine, with its plan, or the
// reason the engine gives for neither.
struct PlannedFile {
  std::unique_ptr<Database> db;
  migrate::MigrationPlan plan;
  Status status;
};
inline PlannedFile Plan(const std::filesystem::path& file, const std::vector<std::string>& only = {}) {
  PlannedFile out;
  auto opened = AccessEngine().OpenDatabase(file, /*readOnly=*/true);
  if (!opened) return {nullptr, {}, opened.status()};
  out.db = std::move(*opened);
  auto plan = migrate::ReadMigrationPlan(*out.db, only);
  if (!plan) return {nullptr, {}, plan.status()};
  out.plan = std::move(*plan);
  return out;
}

// Every .mdb and .accdb file of the shared corpus, sorted.
inline std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path root = SharedTestData() / "mdb";
  if (SharedTestData().empty() || !std::filesystem::exists(root)) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".mdb" || ext == ".accdb")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Every file of the corpus our engine reads, with its plan, given to
// `move(file, db, plan)`. A file the engine refuses is refused by the
// command too: `refusal(file)` runs it, which ends with status 1 and the
// engine's reason. Returns how many files were moved.
template <typename Refusal, typename Move>
std::size_t ForEachCorpusFile(Refusal refusal, Move move) {
  const auto files = CorpusFiles();
  EXPECT_FALSE(files.empty());
  std::size_t moved = 0;
  for (const std::filesystem::path& file : files) {
    auto [db, plan, refused] = Plan(file);
    if (!db) {
      const CommandResult r = refusal(file);
      EXPECT_EQ(r.status, 1) << file;
      EXPECT_NE(r.err.find(refused.message), std::string::npos) << file << ": " << r.err;
      continue;
    }
    move(file, *db, plan);
    ++moved;
  }
  return moved;
}

// How many rows mdb-export finds in `table`, each ended by a separator no
// value of the corpus holds (mdb-count gives the count the table
// definition records, which a file may hold out of date).
inline std::size_t MdbExportRows(const std::filesystem::path& file, const std::string& table) {
  const std::string separator = "<tezgah-kayit-sonu>";
  const std::string rows = RunCommand("mdb-export -H -R '" + separator + "' " + Quote(file.string()) + " " + Quote(table)).out;
  std::size_t count = 0;
  for (std::size_t at = rows.find(separator); at != std::string::npos; at = rows.find(separator, at + 1)) ++count;
  return count;
}

// The engine's values of each column of `table` in the plain form
// `plain(column, value)` gives, one list per column, and the row count;
// none, the failure said, when the rows cannot be read.
struct SourceColumns {
  std::size_t rows = 0;
  std::vector<std::vector<std::string>> values;
};
template <typename Plain>
std::optional<SourceColumns> ReadSourceColumns(Database& db, const migrate::TablePlan& table, Plain plain,
                                               const std::string& what) {
  auto cursor = migrate::OpenRows(db, table);
  if (!cursor) {
    ADD_FAILURE() << what << " " << table.name << ": " << cursor.status().message;
    return std::nullopt;
  }
  SourceColumns out;
  out.values.resize(table.columns.size());
  std::vector<jet::Value> values;
  while ((*cursor)->next(values)) {
    ++out.rows;
    for (std::size_t i = 0; i < table.columns.size(); ++i)
      out.values[i].push_back(plain(table.columns[i], values[table.columns[i].position]));
  }
  if (!(*cursor)->status()) {
    ADD_FAILURE() << what << " " << table.name << ": " << (*cursor)->status().message;
    return std::nullopt;
  }
  return out;
}

// One column's values on the target against the engine's, as sorted
// lists: the row order is the target's business.
inline void ExpectSameValues(std::vector<std::string> target, std::vector<std::string> source, const std::string& what) {
  std::sort(target.begin(), target.end());
  std::sort(source.begin(), source.end());
  EXPECT_EQ(target, source) << what;
}

// A query's rows (one a line), sorted: the order is the server's business.
inline std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The files of the corpus with an attachment column: Table1's
// [attach-data], three files in all, tied to the rows by their key `id`.
inline constexpr const char* kAttachmentFiles[] = {"mdb/accdb/V2007/complexDataTestV2007.accdb",
                                                   "mdb/accdb/V2010/complexDataTestV2010.accdb"};

// Their files as mdb-reader unwraps them: "id\tname\ttype\tHEX" lines,
// sorted; a failure of the reader is the test's.
inline std::vector<std::string> AttachmentsByMdbReader(const std::filesystem::path& file) {
  const auto read = RunCommand("cd '" + (SourceDir() / "tests/node").string() + "' && node attachments.mjs '" +
                               file.string() + "' Table1 id attach-data");
  EXPECT_EQ(read.status, 0) << file << ": " << read.err;
  return SortedLines(read.out);
}

// A table our engine writes with every value another exporter gets wrong:
// [Değerler 'x] (No, Metin, Notlar, Para, Tarih, Ikili, Kisa, Ondalik,
// Cift, Tek). Rows 0.. hold `texts` in Metin and Notlar ("\x01" stands for
// Null); rows 100 to 102 the extremes of the other types, row 101 the
// megabyte in Ikili.
struct AwkwardTable {
  static constexpr const char* kName = "Değerler 'x";
  std::vector<std::string> texts;
  std::string megabyte;
  // `withNul`: a text with a NUL byte among them (a server that holds none leaves it out).
  explicit AwkwardTable(bool withNul = true) {
    texts = {"O'Reilly", "a\\b", "\\'", "x\r\ny", "sekme\there", std::string("a\0b", 3), "", "\x01",
             "é € ß 😀", "ĞÜŞİÖÇ ğüşıöç", "\\", "'", "\x1A", "satır\nsonu\n"};
    if (!withNul) texts.erase(texts.begin() + 5);
    megabyte.assign(1 << 20, '\0');
    for (std::size_t i = 0; i < megabyte.size(); ++i) megabyte[i] = static_cast<char>((i * 2654435761u) >> 13);
  }
  ::testing::AssertionResult Write(const std::filesystem::path& file) const {
    if (auto made = MakeAccessFile(file, {"CREATE TABLE [Değerler 'x] (No LONG PRIMARY KEY, Metin TEXT(255), Notlar MEMO, "
                                          "Para CURRENCY, Tarih DATE, Ikili LONGBINARY, Kisa BINARY(4), "
                                          "Ondalik DECIMAL(28,10), Cift DOUBLE, Tek SINGLE)"});
        !made)
      return made;
    auto db = jet::JetDatabase::Open(file, true);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const jet::Value text = texts[i] == "\x01" ? jet::Value(jet::Null{}) : jet::Value(texts[i]);
      db->insertRow(kName, {std::int64_t(i), text, text, jet::Null{}, jet::Null{}, jet::Null{}, jet::Null{},
                            jet::Null{}, jet::Null{}, jet::Null{}});
    }
    jet::Decimal big;
    big.scale = 10;
    big.negative = true;
    big.magnitude = {0x0FFFFFFFu, 0x3E250261u, 0x204FCE5Eu};  // 10^28 - 1: 28 nines
    jet::Decimal small;
    small.scale = 10;
    small.magnitude = {1, 0, 0};
    db->insertRow(kName, {std::int64_t(100), jet::Null{}, jet::Null{},
                          jet::Currency{std::numeric_limits<std::int64_t>::min()}, jet::DateTime{0}, jet::Bytes{},
                          jet::Bytes{0, '\'', '\\', 0xFF}, big, 0.1, 0.1f});
    db->insertRow(kName, {std::int64_t(101), jet::Null{}, jet::Null{},
                          jet::Currency{std::numeric_limits<std::int64_t>::max()}, jet::DateTime{-53688},
                          jet::Bytes(megabyte.begin(), megabyte.end()), jet::Null{}, small, 1e300, 3.4028235e38f});
    db->insertRow(kName, {std::int64_t(102), jet::Null{}, jet::Null{}, jet::Currency{-1}, jet::DateTime{-1.25},
                          jet::Null{}, jet::Null{}, jet::Null{}, -0.0, 1e-45f});
    db->close();
    return ::testing::AssertionSuccess();
  }
};

}  // namespace tezgah::test
