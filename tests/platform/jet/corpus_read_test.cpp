// Every database of the shared corpus (written by Access 97, 2000 and 2003)
// read by our engine gives the same user tables, columns and rows as
// mdb-export of Debian's mdbtools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/access_engine.h"
#include "platform/jet/bytes.h"
#include "platform/jet/jet_database.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

// Holds the engine's reading of real Access files against that of mdbtools, and checks that
// dropping one table leaves the others whole. One function collects the files. The read test turns
// the rows of both sides into lists of text cells, sorts them and compares them cell by cell,
// allowing for known differences in how mdb-export writes a value. The drop test works on a fresh
// copy for each table and reads the result back with both readers. Both tests skip when the shared
// files are not there.
enum class Versions { Jet4, Jet3AndJet4 };

std::vector<fs::path> CorpusFiles(Versions versions = Versions::Jet4) {
  std::vector<fs::path> files;
  fs::path root = test::SharedTestData();
  // An empty list is the sign on which the callers skip their test.
  if (root.empty()) return files;
  std::vector<const char*> folders = {"mdb/access/V2000", "mdb/access/V2003"};
  std::vector<const char*> singles = {"mdb/access/adox_jet4.mdb", "mdb/access/emptyJet4.mdb", "mdb/encrypted/db-enc.mdb"};
  if (versions == Versions::Jet3AndJet4) {
    folders.push_back("mdb/access/V1997");
    singles.push_back("mdb/encrypted/db97-enc.mdb");
  }
  for (const char* sub : folders) {
    std::error_code ec;
    // With the error code passed in, a folder that is absent gives an empty iteration and no
    // exception.
    for (const auto& e : fs::directory_iterator(root / sub, ec))
      if (e.path().extension() == ".mdb") files.push_back(e.path());
  }
  for (const char* f : singles)
    if (fs::exists(root / f)) files.push_back(root / f);
  // The order of a directory listing is not defined, so sorting keeps the runs and their messages
  // alike.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Empty pieces are kept, the last one included: "a,b," split at "," gives "a", "b" and "". Empty
// cells depend on this, and callers drop the last piece where it means nothing. The separator must
// not be empty, or the loop would not advance.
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
  // The value counts days, and day 25569 is 1 January 1970, so 25569.5 gives 1970-01-01 12:00:00.
  // A time of day is seldom exact as a fraction, and cutting instead of rounding could lose a
  // second.
  double secs = std::round(days * 86400.0);
  std::int64_t total = static_cast<std::int64_t>(secs) - 25569LL * 86400;
  std::time_t t = static_cast<std::time_t>(total);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Our value in mdb-export's text form (dates as -T below, binary -b hex).
std::string Text(const Value& v) {
  return std::visit(
      [](auto&& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        // The same text is given to mdb-export as its null marker, so nulls match while empty
        // strings stay apart from them.
        if constexpr (std::is_same_v<T, Null>) return "<NULL>";
        if constexpr (std::is_same_v<T, bool>) return x ? "1" : "0";
        if constexpr (std::is_same_v<T, std::int64_t>) return std::to_string(x);
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          std::ostringstream o;
          // Seventeen digits show a double in full. A single such as 0.1 then prints as
          // 0.10000000149011612, which SameCell accepts against a shorter form.
          o.precision(17);
          o << x;
          return o.str();
        }
        if constexpr (std::is_same_v<T, Currency>) {
          std::ostringstream o;
          o.precision(17);
          // The stored integer counts ten-thousandths: 123400 is 12.34.
          o << static_cast<double>(x.tenThousandths) / 10000.0;
          return o.str();
        }
        if constexpr (std::is_same_v<T, DateTime>) return DateText(x.days);
        if constexpr (std::is_same_v<T, std::string>) return x;
        if constexpr (std::is_same_v<T, Bytes>) return Hex(x);
        if constexpr (std::is_same_v<T, Guid>) {
          // The first three groups are stored lowest byte first, so their bytes are printed in
          // reverse; the last eight are printed as they lie.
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
          // Divides the 96-bit number by ten again and again, from the highest word down, carrying
          // each remainder into the next word. The final remainder is the lowest digit, so digits
          // go in at the front: 123 gives "3", "23", "123".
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
          // The zeros added above leave at least one digit before the point: 5 with scale 2
          // becomes "005" and then "0.05", and a magnitude of zero with scale 0 becomes "0".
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
  }
  return "?";
}

// Where mdb-export cannot show a value of an Access 97 file, it shows a
// stand-in: '?' for a byte that code page 1252 leaves unassigned (which we
// read as the C1 control of that number, as Windows does), a date before
// 1900 as day 0 of 1900, and a replication id (GUID) as the hex of its
// text, in which mdbtools leaves out the last dash.
bool MdbExportStandIn(const std::string& ours, const std::string& theirs) {
  // Dates begin with the year, so comparing text compares dates: "1899-12-30 00:00:00" sorts
  // before "1900", and a date within 1900 does not.
  if (theirs == "1900-01-00 00:00:00") return ours < "1900";
  if (!ours.empty() && ours.front() == '{' && theirs.find_first_not_of("0123456789ABCDEF") == std::string::npos) {
    std::string text;
    // Two hex digits make one character of the text that mdb-export printed.
    for (std::size_t i = 0; i + 1 < theirs.size(); i += 2)
      text += static_cast<char>(std::stoi(theirs.substr(i, 2), nullptr, 16));
    std::string plain = ours;
    // Dashes are taken out of both sides, since one is lost on theirs; the braces stay and must
    // match. If the texts still differ, the rule below gets its turn.
    std::erase(plain, '-');
    std::erase(text, '-');
    if (plain == text) return true;
  }
  std::string unassignedAsQuestionMark;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(ours[i]);
    // UTF-8 writes U+0080 to U+009F as C2 followed by 80 to 9F, and the mask accepts just those
    // second bytes. C2 A0 and above are ordinary characters and stay as they are.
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
  // Both texts must be numbers to their last character. The empty ones are ruled out because
  // strtod reads nothing from them and yet stops at their end, as it would after a full number.
  if (ours.empty() || theirs.empty() || *e1 || *e2) return false;
  // The tolerance is relative for large values and absolute for those below 1, wide enough for a
  // single printed with fewer digits on one side.
  return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

TEST(CorpusRead, EveryJet3AndJet4FileReadsAsMdbExportReadsIt) {
  auto files = CorpusFiles(Versions::Jet3AndJet4);
  if (files.empty()) GTEST_SKIP() << "shared test data (mdb/access) is not present";
  TEZGAH_NEED(test::ProgramMissing("mdb-export"));
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    std::unique_ptr<JetDatabase> db;
    ASSERT_NO_THROW(db = JetDatabase::Open(file, false));
    auto listed = test::RunCommand("mdb-tables -1 " + Quote(file));
    ASSERT_EQ(listed.status, 0);
    std::vector<std::string> theirs;
    for (auto& n : Split(listed.out, "\n"))
      if (!n.empty()) theirs.push_back(n);
    std::vector<std::string> ours;
    // Leaves out tables with either of these flag bits set and those whose name begins with MSys,
    // so that the list matches what mdb-tables prints.
    for (const auto& t : db->tables())
      if (!(t.flags & static_cast<std::int32_t>(0x80000002u)) && t.name.rfind("MSys", 0) != 0) ours.push_back(t.name);
    std::sort(theirs.begin(), theirs.end());
    std::sort(ours.begin(), ours.end());
    // Stops this test on a difference, because the loops below look up each table by name in both
    // readers.
    ASSERT_EQ(ours, theirs);
    // Column types and sizes as mdb-schema gives them.
    test::MdbDump tools = test::ReadWithMdbTools(file);
    if (tools.ok()) {
      EXPECT_EQ(tools.tables.size(), ours.size());
    }
    for (const auto& t : tools.tables) {
      SCOPED_TRACE(t.name);
      TableDefinition def = db->table(t.name);
      ASSERT_EQ(def.columns.size(), t.columns.size());
      for (std::size_t i = 0; i < t.columns.size(); ++i) {
        EXPECT_EQ(TypeName(def.columns[i].type), t.columns[i].type) << t.columns[i].name;
        // A text column's length is held at two bytes a character, so 100 becomes 50. Binary is
        // compared in bytes, and the other types are expected to have size 0.
        int size = def.columns[i].type == ColumnType::Text ? def.columns[i].length / 2
                   : def.columns[i].type == ColumnType::Binary ? def.columns[i].length : 0;
        EXPECT_EQ(size, t.columns[i].size) << t.columns[i].name;
      }
    }
    for (const auto& name : ours) {
      SCOPED_TRACE(name);
      // The long separators and the lack of quoting let cells hold commas, quotes and line breaks
      // without upsetting the split.
      auto out = test::RunCommand("mdb-export -d '<~C~>' -R '<~R~>' -Q -0 '<NULL>' -b hex -T '%Y-%m-%d %H:%M:%S' " +
                                  Quote(file) + " '" + name + "'");
      ASSERT_EQ(out.status, 0) << out.err;
      auto lines = Split(out.out, "<~R~>");
      // The output ends with a row separator, which leaves one empty piece at the end.
      if (!lines.empty() && lines.back().empty()) lines.pop_back();
      ASSERT_FALSE(lines.empty());
      auto header = Split(lines[0], "<~C~>");
      auto cursor = db->scan(name);
      std::vector<std::string> columns;
      for (const auto& c : cursor->def().columns) columns.push_back(c.name);
      // The order counts here too: cells are compared by position, so the columns must stand alike
      // on both sides.
      ASSERT_EQ(columns, header);
      std::vector<std::vector<std::string>> expected, actual;
      for (std::size_t i = 1; i < lines.size(); ++i) expected.push_back(Split(lines[i], "<~C~>"));
      std::vector<Value> v;
      while (cursor->next(v)) {
        std::vector<std::string> row;
        for (const auto& x : v) row.push_back(Text(x));
        actual.push_back(std::move(row));
      }
      ASSERT_EQ(actual.size(), expected.size());
      // The two readers need not return rows in the same order, so both sides are sorted before
      // rows are paired.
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
}

// Dropping any one table of a file Access (97, 2000 or 2003) wrote leaves
// every other table reading exactly as before, for mdbtools and for our reader.
TEST(CorpusWrite, DroppingEachTableKeepsTheOthers) {
  const auto files = CorpusFiles(Versions::Jet3AndJet4);
  if (files.empty()) GTEST_SKIP() << "shared test data (mdb/access) is not present";
  TEZGAH_NEED(test::ProgramMissing("mdb-export"));
  const fs::path dir = test::FreshTempDir("jet-corpus-drop");
  int drops = 0;
  for (const fs::path& source : files) {
    if (source.filename() == "db-enc.mdb" || source.filename() == "db97-enc.mdb") continue;
    const test::MdbDump before = test::ReadWithMdbTools(source);
    // A file with a single table has no other table that the drop could harm.
    if (!before.ok() || before.tables.size() < 2) continue;
    for (const auto& victim : before.tables) {
      SCOPED_TRACE(source.filename().string() + ": DROP TABLE " + victim.name);
      const fs::path file = dir / "copy.mdb";
      // Each drop starts from the untouched source, so the effects do not add up. The old copy has
      // to go first, because copy_file fails when the target exists.
      fs::remove(file);
      fs::copy_file(source, file);
      // copy_file also copies the permissions, so a read-only source would give a copy that cannot
      // be changed.
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      {
        // The block ends the engine's hold on the file before mdbtools and the second reader open
        // it.
        auto db = AccessEngine().OpenDatabase(file, nullptr);
        ASSERT_TRUE(db);
        const Status dropped = db->Execute("DROP TABLE [" + victim.name + "]");
        ASSERT_TRUE(dropped.ok) << dropped.message;
        ASSERT_TRUE(db->Close().ok);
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
        // The contents are compared through mdbtools; our own reader is checked below by walking
        // all rows and counting them.
        EXPECT_EQ(now->rows, t.rows) << t.name;
        auto cursor = ours->scan(t.name);
        std::vector<Value> row;
        std::size_t count = 0;
        while (cursor->next(row)) ++count;
        EXPECT_EQ(count, t.rows.size()) << t.name;
      }
    }
  }
  // Files are passed over in several places above, so this makes sure that a fair number of drops
  // was really tried.
  EXPECT_GT(drops, 10);
}

}  // namespace
}  // namespace tezgah::jet
