// The text and number keys our encoder makes for Access 97 (Jet 3) files,
// compared with the index entries Access 97 wrote: every entry of every
// index of the V1997 corpus must carry exactly the key encoded from its
// row's values (testIndexCodesV1997.mdb holds every character of its code
// page, alone and between letters, ascending and descending).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/jet_database.h"
#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

std::string Hex(const Bytes& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (std::uint8_t c : b) s += d[c >> 4], s += d[c & 15];
  return s;
}

std::size_t ColumnAt(const TableDefinition& def, std::uint16_t number) {
  for (std::size_t i = 0; i < def.columns.size(); ++i)
    if (def.columns[i].number == number) return i;
  return def.columns.size();
}

TEST(IndexJet3Corpus, OurKeysEqualTheKeysAccess97Wrote) {
  TEZGAH_NEED_DATA("mdb/access/V1997");
  const fs::path dir = test::SharedTestData() / "mdb/access/V1997";
  std::size_t entries = 0, textEntries = 0;
  for (const auto& file : fs::directory_iterator(dir)) {
    auto db = JetDatabase::Open(file.path(), false);
    for (const auto& t : db->tables()) {
      SCOPED_TRACE(file.path().filename().string() + " " + t.name);
      auto cursor = db->scan(t.name);
      std::map<RowPointer, std::vector<Value>> rows;
      std::vector<Value> v;
      while (cursor->next(v)) rows[cursor->position()] = v;
      const TableDefinition& def = cursor->def();
      for (const auto& ri : def.realIndexes) {
        std::vector<IndexColumn> cols;
        std::vector<std::size_t> at;
        for (const auto& kc : ri.columns) {
          at.push_back(ColumnAt(def, kc.columnNumber));
          ASSERT_LT(at.back(), def.columns.size());
          const ColumnDef& c = def.columns[at.back()];
          cols.push_back({c.type, kc.ascending, c.scale, c.sortOrder, c.sortVersion, true});
        }
        IndexTree tree(db->store(), def.page, ri.rootPage);
        std::vector<IndexEntry> found;
        ASSERT_NO_THROW(found = tree.Scan());
        for (const auto& e : found) {
          auto row = rows.find(e.row);
          ASSERT_NE(row, rows.end()) << "entry for a row that is not there";
          std::vector<Value> keyValues;
          bool text = false;
          for (std::size_t k = 0; k < at.size(); ++k) {
            keyValues.push_back(row->second[at[k]]);
            text = text || cols[k].type == ColumnType::Text;
          }
          Bytes ours;
          ASSERT_NO_THROW(ours = EncodeIndexKey(keyValues, cols));
          std::string shown;
          if (auto* s = std::get_if<std::string>(&keyValues[0])) shown = *s;
          EXPECT_EQ(Hex(ours), Hex(e.key)) << "value '" << shown << "'";
          ++entries;
          textEntries += text ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(entries, 500u);
  EXPECT_GT(textEntries, 300u);
}

}  // namespace
}  // namespace tezgah::jet
