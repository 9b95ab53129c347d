// Every database of the shared corpus (written by Access 97, 2000 and 2003,
// and the .accdb files of Access 2007, 2010 and 2019) read by our engine
// gives the same user tables, columns and rows as mdb-export of Debian's
// mdbtools (and, for .accdb files, as the npm package mdb-reader).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/access_engine.h"
#include "engine/jet/bytes.h"
#include "engine/jet/jet_database.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

enum class Versions { Jet4, Jet3AndJet4 };

std::vector<fs::path> CorpusFiles(Versions versions = Versions::Jet4) {
  std::vector<fs::path> files;
  fs::path root = test::SharedTestData();
  if (root.empty()) return files;
  std::vector<const char*> folders = {"mdb/access/V2000", "mdb/access/V2003"};
  std::vector<const char*> singles = {"mdb/access/adox_jet4.mdb", "mdb/access/emptyJet4.mdb", "mdb/encrypted/db-enc.mdb"};
  if (versions == Versions::Jet3AndJet4) {
    folders.push_back("mdb/access/V1997");
    singles.push_back("mdb/encrypted/db97-enc.mdb");
  }
  for (const char* sub : folders) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / sub, ec))
      if (e.path().extension() == ".mdb") files.push_back(e.path());
  }
  for (const char* f : singles)
    if (fs::exists(root / f)) files.push_back(root / f);
  std::sort(files.begin(), files.end());
  return files;
}

// The .accdb files of the corpus (Access 2007, 2010, 2019 and the empty
// databases of every ACE version).
std::vector<fs::path> AccdbFiles() {
  std::vector<fs::path> files;
  fs::path root = test::SharedTestData();
  if (root.empty()) return files;
  for (const char* sub : {"mdb/accdb/V2007", "mdb/accdb/V2010", "mdb/accdb/V2019", "mdb/accdb/other"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / sub, ec))
      if (e.path().extension() == ".accdb") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::vector<std::string> Split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
    out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

std::string Hex(const Bytes& b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (auto x : b) {
    s += d[x >> 4];
    s += d[x & 15];
  }
  return s;
}

std::string DateText(double days) {
  double secs = std::round(days * 86400.0);
  std::int64_t total = static_cast<std::int64_t>(secs) - 25569LL * 86400;
  std::time_t t = static_cast<std::time_t>(total);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return buf;
}

// Our value in mdb-export's text form (dates as -T below, binary -b hex).
std::string Text(const Value& v) {
  return std::visit(
      [](auto&& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Null>) return "<NULL>";
        if constexpr (std::is_same_v<T, bool>) return x ? "1" : "0";
        if constexpr (std::is_same_v<T, std::int64_t>) return std::to_string(x);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          std::ostringstream o;
          o.precision(17);
          o << x;
          return o.str();
        }
        if constexpr (std::is_same_v<T, Currency>) {
          std::ostringstream o;
          o.precision(17);
          o << static_cast<double>(x.tenThousandths) / 10000.0;
          return o.str();
        }
        if constexpr (std::is_same_v<T, DateTime>) return DateText(x.days);
        if constexpr (std::is_same_v<T, std::string>) return x;
        if constexpr (std::is_same_v<T, Bytes>) return Hex(x);
        if constexpr (std::is_same_v<T, Guid>) {
          const auto& b = x.bytes;
          char buf[40];
          std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3],
                        b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
          return buf;
        }
        if constexpr (std::is_same_v<T, Decimal>) {
          // magnitude as a decimal integer, then the point.
          std::array<std::uint32_t, 3> m = x.magnitude;
          std::string digits;
          while (m[0] || m[1] || m[2]) {
            std::uint64_t rem = 0;
            for (int w = 2; w >= 0; --w) {
              std::uint64_t cur = (rem << 32) | m[static_cast<std::size_t>(w)];
              m[static_cast<std::size_t>(w)] = static_cast<std::uint32_t>(cur / 10);
              rem = cur % 10;
            }
            digits.insert(digits.begin(), static_cast<char>('0' + rem));
          }
          while (digits.size() <= x.scale) digits.insert(digits.begin(), '0');
          if (x.scale) digits.insert(digits.end() - x.scale, '.');
          return (x.negative ? "-" : "") + digits;
        }
        return "?";
      },
      v);
}

// mdbtools' name of a column type (as the test readers give it).
std::string TypeName(ColumnType t) {
  switch (t) {
    case ColumnType::Boolean: return "boolean";
    case ColumnType::Byte: return "byte";
    case ColumnType::Integer: return "integer";
    case ColumnType::Long: return "long";
    case ColumnType::Currency: return "currency";
    case ColumnType::Single: return "float";
    case ColumnType::Double: return "double";
    case ColumnType::DateTime: return "datetime";
    case ColumnType::Binary: return "binary";
    case ColumnType::Text: return "text";
    case ColumnType::OLE: return "ole";
    case ColumnType::Memo: return "memo";
    case ColumnType::Guid: return "repid";
    case ColumnType::Numeric: return "numeric";
    default: break;
  }
  // mdb-schema names the types it does not know by their code.
  char code[32];
  std::snprintf(code, sizeof code, "unknown:Unknown_%04X", static_cast<unsigned>(t));
  return code;
}

// mdb-reader's name of a column type.
std::string ReaderTypeName(const ColumnDef& c) {
  switch (c.type) {
    case ColumnType::BigInt: return "bigint";
    case ColumnType::DateTimeExtended: return "datetimextended";
    case ColumnType::Complex: return "complex";
    default: return TypeName(c.type);
  }
}

// Where mdb-export cannot show a value of an Access 97 file, it shows a
// stand-in: '?' for a byte that code page 1252 leaves unassigned (which we
// read as the C1 control of that number, as Windows does), a date before
// 1900 as day 0 of 1900, and a replication id (GUID) as the hex of its
// text, in which mdbtools leaves out the last dash.
// mdb-export also writes a zero-length binary as Null, and each UTF-16
// unit of a character beyond the Basic Multilingual Plane (an emoticon)
// as '?'.
bool MdbExportStandIn(const std::string& ours, const std::string& theirs) {
  if (theirs == "1900-01-00 00:00:00") return ours < "1900";
  if (theirs == "<NULL>") return ours.empty();
  if (std::string outsideBmp; ours.find_first_of("\xF0\xF1\xF2\xF3\xF4") != std::string::npos) {
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if ((static_cast<unsigned char>(ours[i]) & 0xF8) == 0xF0 && i + 3 < ours.size()) {
        outsideBmp += "??";
        i += 3;
      } else {
        outsideBmp += ours[i];
      }
    }
    return outsideBmp == theirs;
  }
  if (!ours.empty() && ours.front() == '{' && theirs.find_first_not_of("0123456789ABCDEF") == std::string::npos) {
    std::string text;
    for (std::size_t i = 0; i + 1 < theirs.size(); i += 2)
      text += static_cast<char>(std::stoi(theirs.substr(i, 2), nullptr, 16));
    std::string plain = ours;
    std::erase(plain, '-');
    std::erase(text, '-');
    if (plain == text) return true;
  }
  std::string unassignedAsQuestionMark;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(ours[i]);
    if (ch == 0xC2 && i + 1 < ours.size() && (static_cast<unsigned char>(ours[i + 1]) & 0xE0) == 0x80) {
      unassignedAsQuestionMark += '?';  // U+0080..U+009F
      ++i;
    } else {
      unassignedAsQuestionMark += ours[i];
    }
  }
  return unassignedAsQuestionMark == theirs;
}

bool SameCell(const std::string& ours, const std::string& theirs) {
  if (ours == theirs || MdbExportStandIn(ours, theirs)) return true;
  char* e1 = nullptr;
  char* e2 = nullptr;
  double a = std::strtod(ours.c_str(), &e1), b = std::strtod(theirs.c_str(), &e2);
  if (ours.empty() || theirs.empty() || *e1 || *e2) return false;
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Tables, columns and rows of `file` as mdb-tables, mdb-schema and
// mdb-export give them. mdb-export shows an extended date/time, and a
// column of a type it does not know, as an empty text; a calculated
// column's stored envelope it shows undecoded (CalculatedColumns checks
// those).
void ExpectReadsAsMdbExport(const fs::path& file) {
    SCOPED_TRACE(file.string());
    std::unique_ptr<JetDatabase> db;
    ASSERT_NO_THROW(db = JetDatabase::Open(file, false));
    auto listed = test::RunCommand("mdb-tables -1 " + Quote(file));
    ASSERT_EQ(listed.status, 0);
    std::vector<std::string> theirs;
    // Tables named MSys... that Access leaves unflagged (MSysCompactError)
    // are its own too: the program lists neither.
    for (auto& n : Split(listed.out, "\n"))
      if (!n.empty() && n.rfind("MSys", 0) != 0) theirs.push_back(n);
    std::vector<std::string> ours;
    for (const auto& t : db->tables())
      if (!(t.flags & static_cast<std::int32_t>(0x80000002u)) && t.name.rfind("MSys", 0) != 0) ours.push_back(t.name);
    std::sort(theirs.begin(), theirs.end());
    std::sort(ours.begin(), ours.end());
    ASSERT_EQ(ours, theirs);
    // Column types and sizes as mdb-schema gives them.
    test::MdbDump tools = test::ReadWithMdbTools(file);
    std::erase_if(tools.tables, [](const test::MdbTable& t) { return t.name.rfind("MSys", 0) == 0; });
    if (tools.ok()) {
      EXPECT_EQ(tools.tables.size(), ours.size());
    }
    for (const auto& t : tools.tables) {
      SCOPED_TRACE(t.name);
      TableDefinition def = db->table(t.name);
      ASSERT_EQ(def.columns.size(), t.columns.size());
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        EXPECT_EQ(TypeName(def.columns[i].type), t.columns[i].type) << t.columns[i].name;
        int size = def.columns[i].type == ColumnType::Text ? def.columns[i].length / 2
                   : def.columns[i].type == ColumnType::Binary ? def.columns[i].length : 0;
        // mdbtools shows no binary size, and a calculated memo result as Text (255).
        if (t.columns[i].size >= 0 && !def.columns[i].calculated()) {
          EXPECT_EQ(size, t.columns[i].size) << t.columns[i].name;
        }
      }
    }
    for (const auto& name : ours) {
      SCOPED_TRACE(name);
      auto out = test::RunCommand("mdb-export -d '<~C~>' -R '<~R~>' -Q -0 '<NULL>' -b hex -T '%Y-%m-%d %H:%M:%S' " +
                                  Quote(file) + " '" + name + "'");
      ASSERT_EQ(out.status, 0) << out.err;
      auto lines = Split(out.out, "<~R~>");
      if (!lines.empty() && lines.back().empty()) lines.pop_back();
      ASSERT_FALSE(lines.empty());
      auto header = Split(lines[0], "<~C~>");
      auto cursor = db->scan(name);
      std::vector<std::string> columns;
      std::vector<bool> shownEmpty, undecoded;
      for (const auto& c : cursor->def().columns) {
        columns.push_back(c.name);
        shownEmpty.push_back(c.type == ColumnType::DateTimeExtended || TypeName(c.type).rfind("unknown:", 0) == 0);
        undecoded.push_back(c.calculated());
      }
      ASSERT_EQ(columns, header);
      std::vector<std::vector<std::string>> expected, actual;
      for (std::size_t i = 1; i < lines.size(); ++i) expected.push_back(Split(lines[i], "<~C~>"));
      std::vector<Value> v;
      while (cursor->next(v)) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < v.size(); ++c) row.push_back(shownEmpty[c] || undecoded[c] ? "" : Text(v[c]));
        actual.push_back(std::move(row));
      }
      ASSERT_EQ(actual.size(), expected.size());
      for (auto& row : expected)
        for (std::size_t c = 0; c < row.size() && c < shownEmpty.size(); ++c)
          if (shownEmpty[c] || undecoded[c]) row[c] = "";
      std::sort(expected.begin(), expected.end());
      std::sort(actual.begin(), actual.end());
      for (std::size_t r = 0; r < actual.size(); ++r) {
        ASSERT_EQ(actual[r].size(), expected[r].size());
        for (std::size_t c = 0; c < actual[r].size(); ++c)
          EXPECT_TRUE(SameCell(actual[r][c], expected[r][c]))
              << "row " << r << " column " << header[c] << ": ours '" << actual[r][c] << "' mdb-export '"
              << expected[r][c] << "'";
      }
    }
}

TEST(CorpusRead, EveryJet3AndJet4FileReadsAsMdbExportReadsIt) {
  TEZGAH_NEED_DATA("mdb/access");
  auto files = CorpusFiles(Versions::Jet3AndJet4);
  ASSERT_FALSE(files.empty());
  TEZGAH_NEED(test::ProgramMissing("mdb-export"));
  for (const auto& file : files) ExpectReadsAsMdbExport(file);
}

// mdb-reader's extended date/time "YYYY.MM.DD HH:MM:SS.fffffffff" as the
// engine writes it: "YYYY-MM-DD HH:MM:SS[.fffffff]".
std::string ReaderExtendedDate(std::string s) {
  if (s.size() < 19) return s;
  s[4] = s[7] = '-';
  while (s.size() > 19 && (s.back() == '0' || s.back() == '.')) {
    const bool point = s.back() == '.';
    s.pop_back();
    if (point) break;
  }
  return s;
}

TEST(CorpusRead, EveryAccdbFileReadsAsMdbExportReadsIt) {
  TEZGAH_NEED_DATA("mdb/accdb");
  const auto files = AccdbFiles();
  ASSERT_FALSE(files.empty());
  TEZGAH_NEED(test::ProgramMissing("mdb-export"));
  for (const auto& file : files) ExpectReadsAsMdbExport(file);
}

// mdb-reader 3.2 gives up on a whole file when it meets a complex column
// that is not an attachment, or a column type it does not know; every
// other .accdb file reads the same: tables, types, sizes and values.
TEST(CorpusRead, EveryAccdbFileReadsAsMdbReaderReadsIt) {
  TEZGAH_NEED_DATA("mdb/accdb");
  const auto files = AccdbFiles();
  ASSERT_FALSE(files.empty());
  TEZGAH_NEED(test::MdbReaderMissing());
  int compared = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const test::MdbDump theirs = test::ReadWithMdbReader(file);
    auto db = JetDatabase::Open(file, false);
    if (!theirs.ok()) {
      bool complex = false, unknown = false;
      for (const auto& t : db->tables()) {
        if (t.flags & static_cast<std::int32_t>(0x80000002u)) continue;
        for (const auto& c : db->table(t.name).columns) {
          complex = complex || c.type == ColumnType::Complex;
          unknown = unknown || (TypeName(c.type).rfind("unknown:", 0) == 0 && c.type != ColumnType::Complex);
        }
      }
      EXPECT_TRUE((complex && theirs.error.find("complex") != std::string::npos) ||
                  (unknown && theirs.error.find("Unsupported column type") != std::string::npos))
          << theirs.error;
      continue;
    }
    for (const auto& t : theirs.tables) {
      if (t.name.rfind("MSys", 0) == 0) continue;
      SCOPED_TRACE(t.name);
      const TableDefinition def = db->table(t.name);
      ASSERT_EQ(def.columns.size(), t.columns.size());
      std::vector<std::size_t> order;  // mdb-reader lists columns in definition order too
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnDef& c = def.columns[i];
        EXPECT_EQ(c.name, t.columns[i].name);
        EXPECT_EQ(ReaderTypeName(c), t.columns[i].type) << c.name;
        const int size = c.type == ColumnType::Text ? c.length / 2 : c.type == ColumnType::Binary ? c.length : 0;
        if (!c.calculated()) {
          EXPECT_EQ(size, t.columns[i].size) << c.name;
        }
      }
      auto cursor = db->scan(t.name);
      std::vector<test::MdbRow> ours;
      std::vector<Value> v;
      while (cursor->next(v)) {
        test::MdbRow row;
        for (std::size_t i = 0; i < v.size(); ++i) {
          if (IsNull(v[i])) {
            row.push_back(std::nullopt);
            continue;
          }
          row.push_back(test::CanonicalValue(t.columns[i].type, Text(v[i])));
        }
        ours.push_back(std::move(row));
      }
      ASSERT_EQ(ours.size(), t.rows.size());
      // The calculated columns' envelopes aside, the same rows (mdb-reader
      // may list a page's rows in another order).
      std::vector<test::MdbRow> read = t.rows;
      for (auto* rows : {&ours, &read})
        for (auto& row : *rows)
          for (std::size_t i = 0; i < def.columns.size() && i < row.size(); ++i) {
            if (def.columns[i].calculated()) row[i] = std::nullopt;
            else if (row[i] && t.columns[i].type == "datetimextended" && rows == &read) row[i] = ReaderExtendedDate(*row[i]);
          }
      std::sort(ours.begin(), ours.end());
      std::sort(read.begin(), read.end());
      for (std::size_t r = 0; r < ours.size(); ++r)
        for (std::size_t i = 0; i < def.columns.size(); ++i)
          EXPECT_EQ(ours[r][i], read[r][i]) << "row " << r << " column " << def.columns[i].name;
      ++compared;
    }
  }
  EXPECT_GT(compared, 30);
}

// No file of the corpus has a Large Number column; a copy of one whose
// Currency column (8 bytes, like a Large Number) is declared Large Number
// instead reads as mdb-reader reads it: the stored 64-bit integers.
TEST(CorpusRead, LargeNumberReadsAsMdbReaderReadsIt) {
  TEZGAH_NEED_DATA("mdb/accdb/V2010/testV2010.accdb");
  const fs::path source = test::SharedTestData() / "mdb/accdb/V2010/testV2010.accdb";
  TEZGAH_NEED(test::MdbReaderMissing());
  const fs::path file = test::FreshTempDir("accdb-bigint") / "bigint.accdb";
  fs::copy_file(source, file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::int64_t> stored;
  {
    auto db = JetDatabase::Open(file, false);
    const TableDefinition def = db->table("Table1");
    const ColumnDef* money = def.column("H");
    ASSERT_TRUE(money && money->type == ColumnType::Currency);
    auto cursor = db->scan("Table1");
    std::vector<Value> v;
    const std::size_t at = static_cast<std::size_t>(money - def.columns.data());
    while (cursor->next(v)) stored.push_back(std::get<Currency>(v[at]).tenThousandths);
    // The column block whose number is H's, on the definition's first page.
    const std::size_t blocks = def.format->tdef.headerSize + def.realIndexes.size() * def.format->tdef.realIndexStatsSize;
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    bool patched = false;
    for (std::size_t k = 0; k < def.columns.size() && !patched; ++k) {
      const std::uint64_t o = static_cast<std::uint64_t>(def.page) * def.format->pageSize + blocks + k * def.format->column.size;
      std::uint8_t block[25];
      f.seekg(static_cast<std::streamoff>(o));
      f.read(reinterpret_cast<char*>(block), sizeof block);
      if (block[0] == 0x05 && (block[5] | (block[6] << 8)) == money->number) {
        f.seekp(static_cast<std::streamoff>(o));
        f.put(0x13);
        patched = true;
      }
    }
    ASSERT_TRUE(patched);
  }
  auto db = JetDatabase::Open(file, false);
  const TableDefinition def = db->table("Table1");
  const ColumnDef* big = def.column("H");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->type, ColumnType::BigInt);
  const test::MdbDump theirs = test::ReadWithMdbReader(file);
  ASSERT_TRUE(theirs.ok()) << theirs.error;
  const test::MdbTable* table = theirs.Table("Table1");
  ASSERT_TRUE(table);
  const std::size_t at = static_cast<std::size_t>(big - def.columns.data());
  EXPECT_EQ(table->columns[at].type, "bigint");
  auto cursor = db->scan("Table1");
  std::vector<Value> v;
  std::vector<std::string> ours, read;
  for (std::size_t r = 0; cursor->next(v); ++r) {
    ASSERT_LT(r, stored.size());
    EXPECT_EQ(std::get<std::int64_t>(v[at]), stored[r]);
    ours.push_back(Text(v[at]));
  }
  for (const auto& row : table->rows) read.push_back(row[at].value_or("<NULL>"));
  std::sort(ours.begin(), ours.end());
  std::sort(read.begin(), read.end());
  EXPECT_EQ(ours, read);
  EXPECT_GT(ours.size(), 1u);
}

// Access keeps the result of a calculated column inside an envelope, in
// the type of its expression; both outside readers show the envelope as
// it is, so the results are checked against the columns they come from.
TEST(CorpusRead, CalculatedColumnsGiveTheirResults) {
  TEZGAH_NEED_DATA("mdb/accdb/V2010/calcFieldTestV2010.accdb");
  const fs::path file = test::SharedTestData() / "mdb/accdb/V2010/calcFieldTestV2010.accdb";
  auto db = JetDatabase::Open(file, false);
  auto cursor = db->scan("Table1");
  const auto& def = cursor->def();
  auto at = [&](const char* name) {
    for (std::size_t i = 0; i < def.columns.size(); ++i)
      if (def.columns[i].name == name) return i;
    ADD_FAILURE() << name;
    return std::size_t{0};
  };
  const std::size_t first = at("FirstName"), last = at("LastName"), lastFirst = at("LastFirst"),
                    length = at("LastFirstLen"), salary = at("Salary"), monthly = at("MonthlySalary"),
                    allNames = at("AllNames"), popularity = at("Popularity"), decimal = at("DecimalTest");
  EXPECT_TRUE(def.columns[lastFirst].calculated());
  EXPECT_FALSE(def.columns[first].calculated());
  std::vector<Value> v;
  int rows = 0;
  while (cursor->next(v)) {
    ++rows;
    const std::string expected = Text(v[last]) + ", " + Text(v[first]);
    EXPECT_EQ(Text(v[lastFirst]), expected);
    EXPECT_EQ(Text(v[allNames]), expected + "=" + expected);
    EXPECT_EQ(Text(v[length]), std::to_string(expected.size()));
    // Salary / 12 in currency (four decimals, truncated toward zero).
    const auto* pay = std::get_if<Currency>(&v[salary]);
    const auto* month = std::get_if<Currency>(&v[monthly]);
    ASSERT_TRUE(pay && month);
    EXPECT_EQ(month->tenThousandths, pay->tenThousandths / 12);
    EXPECT_EQ(Text(v[decimal]), Text(v[popularity]));
  }
  EXPECT_EQ(rows, 4);
}

// The tables MSysRelationships names on either side, as mdbtools exports it.
std::set<std::string> RelatedTables(const fs::path& file) {
  const auto run = test::RunCommand("mdb-export " + test::ShellQuote(file.string()) + " MSysRelationships");
  std::set<std::string> names;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the header: szRelationship,grbit,ccolumn,icolumn,szObject,szColumn,szReferencedObject,...
  while (std::getline(lines, line)) {
    std::vector<std::string> fields{""};
    for (char c : line)
      if (c == ',')
        fields.emplace_back();
      else if (c != '"')
        fields.back() += c;
    if (fields.size() >= 7) names.insert({fields[4], fields[6]});
  }
  return names;
}

// Dropping any one table of a file Access (97, 2000 or 2003) wrote leaves
// every other table reading exactly as before, for mdbtools and for our
// reader; a table in a relationship is refused, as Access refuses it, and
// the file stays as it was.
TEST(CorpusWrite, DroppingEachTableKeepsTheOthers) {
  TEZGAH_NEED_DATA("mdb/access");
  const auto files = CorpusFiles(Versions::Jet3AndJet4);
  ASSERT_FALSE(files.empty());
  TEZGAH_NEED(test::ProgramMissing("mdb-export"));
  const fs::path dir = test::FreshTempDir("jet-corpus-drop");
  int drops = 0, refusals = 0;
  for (const fs::path& source : files) {
    if (source.filename() == "db-enc.mdb" || source.filename() == "db97-enc.mdb") continue;
    const test::MdbDump before = test::ReadWithMdbTools(source);
    if (!before.ok() || before.tables.size() < 2) continue;
    const std::set<std::string> related = RelatedTables(source);
    for (const auto& victim : before.tables) {
      SCOPED_TRACE(source.filename().string() + ": DROP TABLE " + victim.name);
      const fs::path file = dir / "copy.mdb";
      fs::remove(file);
      fs::copy_file(source, file);
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      {
        auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file));
        ASSERT_TRUE(db);
        const Status dropped = db->Execute("DROP TABLE [" + victim.name + "]");
        ASSERT_TRUE(db->Close().ok);
        if (related.count(victim.name)) {
          EXPECT_FALSE(dropped.ok);
          EXPECT_NE(dropped.message.find("tablosu bir ilişkide yer alıyor"), std::string::npos) << dropped.message;
          EXPECT_TRUE(test::ReadFileBytes(file) == test::ReadFileBytes(source)) << "the file was changed";
          ++refusals;
          continue;
        }
        ASSERT_TRUE(dropped.ok) << dropped.message;
      }
      ++drops;
      const test::MdbDump after = test::ReadWithMdbTools(file);
      ASSERT_TRUE(after.ok()) << after.error;
      EXPECT_FALSE(after.Table(victim.name));
      auto ours = JetDatabase::Open(file, false);
      for (const auto& t : before.tables) {
        if (t.name == victim.name) continue;
        const test::MdbTable* now = after.Table(t.name);
        ASSERT_TRUE(now) << t.name;
        EXPECT_EQ(now->rows, t.rows) << t.name;
        auto cursor = ours->scan(t.name);
        std::vector<Value> row;
        std::size_t count = 0;
        while (cursor->next(row)) ++count;
        EXPECT_EQ(count, t.rows.size()) << t.name;
      }
    }
  }
  EXPECT_GT(drops, 10);
  EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace tezgah::jet
