// The complex columns of the corpus' .accdb files (attachments, multi-valued
// fields, version history) as the engine's recordsets show them: each row's
// values from the hidden flat table, "; " between them, exactly what
// mdb-export gives for that table's rows carrying the row's key.
#include <gtest/gtest.h>

#include <map>

#include "engine/access_engine.h"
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
