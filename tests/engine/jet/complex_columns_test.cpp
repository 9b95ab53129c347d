// The complex columns of the corpus' .accdb files (attachments, multi-valued
// fields, version history) as the engine's recordsets show them: each row's
// values from the hidden flat table, "; " between them, exactly what
// mdb-export gives for that table's rows carrying the row's key.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/access_engine.h"
#include "engine/jet/complex_columns.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;

// mdb-export's rows of a table as name → value maps (Null absent).
std::vector<std::map<std::string, std::string>> ExportRows(const fs::path& file, const std::string& table) {
  const auto out = test::RunCommand("mdb-export -d '<~C~>' -R '<~R~>' -Q -b strip " + test::ShellQuote(file.string()) +
                                    " " + test::ShellQuote(table));
  EXPECT_EQ(out.status, 0) << out.err;
  auto split = [](const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
      parts.push_back(s.substr(from, at - from));
    parts.push_back(s.substr(from));
    return parts;
  };
  auto lines = split(out.out, "<~R~>");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<std::map<std::string, std::string>> rows;
  if (lines.empty()) return rows;
  const auto header = split(lines[0], "<~C~>");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = split(lines[i], "<~C~>");
    std::map<std::string, std::string> row;
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c)
      if (!cells[c].empty()) row[header[c]] = cells[c];
    rows.push_back(std::move(row));
  }
  return rows;
}

TEST(ComplexColumns, RowsShowTheValuesOfTheHiddenTables) {
  TEZGAH_NEED_DATA("mdb/accdb");
  const fs::path root = test::SharedTestData();
  TEZGAH_NEED(test::ProgramMissing("mdb-export"));
  struct Expected {
    const char* column;
    int daoType;
    const char* shownColumn;  // of the hidden table
  };
  const Expected columns[] = {
      {"attach-data", dao::Attachment, "FileName"},
      {"multi-value-data", dao::ComplexText, "Value"},
      {"VersionHistory_F5F8918F-0A3F-4DA9-AE71-184EE5012880", dao::ComplexText, "append-memo-data"},
  };
  for (const char* name : {"mdb/accdb/V2007/complexDataTestV2007.accdb", "mdb/accdb/V2010/complexDataTestV2010.accdb"}) {
    const fs::path file = root / name;
    SCOPED_TRACE(file.string());
    // Hidden table of each column: MSysComplexColumns → MSysObjects.
    std::map<std::string, std::string> flatOf;
    std::map<std::string, std::string> objectName;
    for (const auto& o : ExportRows(file, "MSysObjects"))
      if (o.count("Id") && o.count("Name")) objectName[o.at("Id")] = o.at("Name");
    for (const auto& c : ExportRows(file, "MSysComplexColumns")) flatOf[c.at("ColumnName")] = objectName[c.at("FlatTableID")];

    Status opened;
    auto db = tezgah::test::OrNull(AccessEngine().OpenDatabase(file), &opened);
    ASSERT_TRUE(db) << opened.message;
    auto rs = tezgah::test::OrNull(db->OpenRecordset("Table1"), &opened);
    ASSERT_TRUE(rs) << opened.message;
    const auto& fields = rs->Fields();
    // The key each row holds, as mdb-export shows the complex column.
    std::vector<std::map<std::string, std::string>> keys = ExportRows(file, "Table1");
    std::size_t row = 0;
    int nonEmpty = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++row) {
      ASSERT_LT(row, keys.size());
      for (const Expected& e : columns) {
        SCOPED_TRACE(e.column);
        std::size_t at = fields.size();
        for (std::size_t i = 0; i < fields.size(); ++i)
          if (fields[i].Name == e.column) at = i;
        ASSERT_LT(at, fields.size());
        EXPECT_EQ(fields[at].Type, e.daoType);
        std::string expected;
        for (const auto& flat : ExportRows(file, flatOf[e.column])) {
          auto key = flat.find(std::string("_") + e.column);
          if (key == flat.end() || key->second != keys[row][e.column] || !flat.count(e.shownColumn)) continue;
          expected += (expected.empty() ? "" : "; ") + flat.at(e.shownColumn);
        }
        EXPECT_EQ(fields[at].Value, expected) << "row " << row;
        nonEmpty += !expected.empty();
      }
    }
    EXPECT_EQ(row, keys.size());
    EXPECT_GT(nonEmpty, 6);
    rs->Close();
    EXPECT_TRUE(db->Close().ok);
  }
}

}  // namespace
}  // namespace tezgah

namespace tezgah::jet {
namespace {

// The key column of a flat table, found from its template's columns: a
// column renamed after it was made keeps its key column's first name (an
// Access 2016 attachment column "Attachments" made as "Field1").
TEST(ComplexColumns, TheKeyColumnIsTheOneTheTemplateLacks) {
  auto column = [](const char* name, ColumnType type, bool counter = false) {
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.flags = counter ? colflag::AutoLong : 0;
    return c;
  };
  const std::vector<std::string> attachment = {"FileURL", "FileName", "FileType", "FileData", "FileTimeStamp", "FileFlags"};
  TableDefinition renamed;
  renamed.columns = {column("FileData", ColumnType::OLE), column("FileFlags", ColumnType::Long),
                     column("FileName", ColumnType::Memo), column("FileTimeStamp", ColumnType::DateTime),
                     column("FileType", ColumnType::Text), column("FileURL", ColumnType::Memo),
                     column("Table1_Field1", ColumnType::Long, true), column("_Field1", ColumnType::Long)};
  TableDefinition values;
  values.columns = {column("Value", ColumnType::Long), column("Tablo_Renk", ColumnType::Long, true),
                    column("_Renk", ColumnType::Long)};
  TableDefinition twoKeys;
  twoKeys.columns = {column("Value", ColumnType::Long), column("_A", ColumnType::Long), column("_B", ColumnType::Long)};
  struct Case {
    const char* what;
    const TableDefinition& flat;
    std::vector<std::string> templateColumns;
    const char* column;
    std::string key;  // empty: none
  };
  const Case cases[] = {
      {"renamed attachment column, template known", renamed, attachment, "Attachments", "_Field1"},
      {"renamed attachment column, no template", renamed, {}, "Attachments", "_Field1"},
      {"the column's own name", renamed, attachment, "Field1", "_Field1"},
      {"multi-valued Long: its Value is in the template", values, {"Value"}, "Renk", "_Renk"},
      {"multi-valued Long renamed, template known", values, {"Value"}, "Renkler", "_Renk"},
      {"two candidates, the name decides", twoKeys, {"Value"}, "B", "_B"},
      {"two candidates and no name", twoKeys, {"Value"}, "C", ""},
  };
  for (const Case& c : cases) {
    const std::size_t at = FlatKeyColumn(c.flat, c.templateColumns, c.column);
    EXPECT_EQ(at < c.flat.columns.size() ? c.flat.columns[at].name : std::string(), c.key) << c.what;
  }
}

}  // namespace
}  // namespace tezgah::jet

namespace tezgah::jet {
namespace {

std::string Hex(const Bytes& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::uint8_t b : bytes) out += {kDigits[b >> 4], kDigits[b & 15]};
  return out;
}

// The attachments Access keeps in its own MSysResources (themes, images,
// deflated) unwrapped to the bytes mdb-reader gives for them.
TEST(ComplexColumns, AttachmentBytesAreTheFilesOwn) {
  TEZGAH_NEED(test::MdbReaderMissing());
  for (const char* name : {"mdb/accdb/V2007/odbcLinkerTestV2007.accdb", "mdb/accdb/V2010/complexDataTestV2010.accdb"}) {
    TEZGAH_NEED_DATA(name);
    const std::filesystem::path file = test::SharedTestData() / name;
    const auto read = test::RunCommand("cd " + test::ShellQuote((test::SourceDir() / "tests/node").string()) +
                                       " && node attachments.mjs " + test::ShellQuote(file.string()) +
                                       " MSysResources Id Data");
    ASSERT_EQ(read.status, 0) << read.err;
    std::multiset<std::string> expected;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) expected.insert(line.substr(line.find('\t') + 1));
    ASSERT_FALSE(expected.empty()) << name;

    auto db = JetDatabase::Open(file, false);
    const TableDefinition& table = db->definition("MSysResources");
    const ColumnDef* data = table.column("Data");
    ASSERT_TRUE(data);
    const ComplexColumnValues values = ReadComplexColumn(*db, table, *data, ComplexRead::Whole);
    ASSERT_EQ(values.kind, ComplexKind::Attachment);
    ASSERT_EQ(values.columns.size(), 3u);
    EXPECT_EQ(values.columns[2].type, ColumnType::OLE);
    std::multiset<std::string> got;
    for (const auto& [key, files] : values.wholeByKey)
      for (const auto& f : files)
        got.insert(std::get<std::string>(f[0]) + "\t" + std::get<std::string>(f[1]) + "\t" + Hex(std::get<Bytes>(f[2])));
    EXPECT_EQ(got, expected) << name;
  }
}

// Stored bytes that do not hold together are a damaged file, never a crash
// or a huge allocation; bytes kept as they are (flag 0) come out as well.
TEST(ComplexColumns, AttachmentWrappersAreChecked) {
  auto wrapped = [](std::uint32_t flag, std::uint32_t length, Bytes rest) {
    Bytes b = {static_cast<std::uint8_t>(flag), 0, 0, 0, static_cast<std::uint8_t>(length & 0xFF),
               static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length >> 16),
               static_cast<std::uint8_t>(length >> 24)};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
  };
  // Header: its length (8), 4 bytes of its own, then the file "ab".
  const Bytes raw = {8, 0, 0, 0, 1, 0, 0, 0, 'a', 'b'};
  EXPECT_EQ(UnwrapAttachment(wrapped(0, 10, raw)), (Bytes{'a', 'b'}));
  const Bytes damaged[] = {
      Bytes{1, 0, 0},                                   // shorter than its header
      wrapped(2, 10, raw),                              // a flag Access does not write
      wrapped(0, 10, {40, 0, 0, 0, 1, 0, 0, 0, 'a'}),   // a header longer than the bytes
      wrapped(1, 10, {0x78, 0x5E, 1, 2, 3, 4}),         // deflate that is not
      wrapped(1, 0xFFFFFFF0u, {0x78, 0x5E, 1, 2}),      // a length far beyond what deflate gives
  };
  for (const Bytes& b : damaged) EXPECT_THROW(UnwrapAttachment(b), JetError) << Hex(b);
}

}  // namespace
}  // namespace tezgah::jet
