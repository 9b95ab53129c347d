// The keys our encoder makes, compared with the index entries Access wrote
// into real files: every entry of every index whose columns we can read
// must carry exactly the key encoded from its row's values. Access 2000 and
// 2003 files for Jet 4's General order; Access 2010 files for the newer
// General order, whose text keys are known for fewer characters.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "engine/jet/access_file_reader.h"
#include "engine/jet/index_key.h"
#include "engine/jet/index_sort_codes_2010.h"
#include "engine/jet/index_tree.h"
#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

using namespace tezgah::test;

std::string Hex(const Bytes& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (std::uint8_t c : b) s += d[c >> 4], s += d[c & 15];
  return s;
}

struct Tally {
  std::size_t indexes = 0, entries = 0, textEntries = 0, mismatches = 0, unsupported = 0;
  std::map<std::uint8_t, std::size_t> byType;
  std::set<char32_t> matchedCharacters;  // of the text values whose keys matched
};

// Which indexes of a file are compared: those of Jet 4's General order
// (sort version 0), or those with a text column in Access 2010's (version
// 1), whose other columns are keyed as ACE keys them.
void CompareFile(const std::filesystem::path& path, Tally& tally, std::uint8_t sortVersion = 0) {
  FilePageStore file(path.string());
  for (PageNumber p = 1; p < file.pageCount(); ++p) {
    if (file.page(p)[0] != 0x02 || file.page(p)[1] != 0x01) continue;
    std::optional<AccessTable> table = ReadTableDefinition(file, p);
    if (!table || table->indexes.empty()) continue;
    // A continuation page of a definition is not a definition of its own.
    if (table->columns.empty()) continue;
    std::map<RowPointer, std::vector<std::uint8_t>> rows;
    bool rowsRead = false;
    for (const AccessIndex& ix : table->indexes) {
      std::vector<const AccessColumn*> cols;
      std::vector<IndexColumn> keyCols;
      bool readable = !ix.columns.empty(), inOrder = sortVersion == 0;
      for (auto [number, asc] : ix.columns) {
        const AccessColumn* c = nullptr;
        for (const AccessColumn& x : table->columns)
          if (x.number == number) c = &x;
        if (!c || c->type == 0x0B || c->type == 0x0C) readable = false;
        if (c && c->type == 0x0A && (c->sortOrder != 1033 || c->sortVersion != sortVersion)) readable = false;
        if (!readable) break;
        inOrder = inOrder || c->type == 0x0A;
        cols.push_back(c);
        keyCols.push_back({static_cast<ColumnType>(c->type), asc, c->scale, c->sortOrder, c->sortVersion, false,
                           sortVersion == 0});
      }
      if (!readable || !inOrder) continue;
      if (!rowsRead) rows = ReadRows(file, table->tdef), rowsRead = true;

      IndexTree tree(file, table->tdef, ix.root);
      std::vector<IndexEntry> entries;
      try {
        entries = tree.Scan();
      } catch (const JetError& e) {
        FAIL() << path.filename() << " page " << ix.root << ": " << e.what();
      }
      ++tally.indexes;
      for (const IndexEntry& e : entries) {
        auto row = rows.find(e.row);
        ASSERT_NE(row, rows.end()) << path.filename() << ": entry points at no row";
        std::vector<Value> values;
        for (const AccessColumn* c : cols) {
          std::optional<Value> v = ColumnValue(*table, *c, row->second);
          ASSERT_TRUE(v.has_value()) << path.filename() << " column " << c->name;
          values.push_back(*v);
        }
        Bytes key;
        std::string refused;
        try {
          key = EncodeIndexKey(values, keyCols);
        } catch (const JetError& e) {
          refused = e.what();
        }
        ++tally.entries;
        for (const AccessColumn* c : cols) {
          ++tally.byType[c->type];
          if (c->type == 0x0A) ++tally.textEntries;
        }
        if (refused.find("karakter") != std::string::npos) {
          // Greek, Cyrillic and CJK letters are outside our code table;
          // so is much more outside the newer order's.
          ++tally.unsupported;
          continue;
        }
        if (key == e.key) {
          for (const Value& v : values)
            if (auto* text = std::get_if<std::string>(&v))
              for (char32_t ch : utf8::ToU32(*text)) tally.matchedCharacters.insert(ch);
        }
        if (!refused.empty() || key != e.key) {
          ++tally.mismatches;
          ADD_FAILURE() << path.filename() << " table page " << table->tdef << " column " << cols[0]->name
                        << " (type " << int(cols[0]->type) << (keyCols[0].ascending ? " asc" : " desc")
                        << "): Access " << Hex(e.key) << " ours " << Hex(key) << " " << refused;
        }
      }
    }
  }
}

TEST(IndexAccessCorpus, OurKeysEqualTheKeysAccessWrote) {
  TEZGAH_NEED_DATA("mdb/access/V2003");
  std::filesystem::path root = SharedTestData() / "mdb" / "access";
  Tally tally;
  for (const char* dir : {"V2000", "V2003"})
    for (const auto& f : std::filesystem::directory_iterator(root / dir))
      if (f.path().extension() == ".mdb") CompareFile(f.path(), tally);
  std::printf("%zu indexes, %zu entries (%zu text), %zu mismatches, %zu outside the code table; by column type:",
              tally.indexes, tally.entries, tally.textEntries, tally.mismatches, tally.unsupported);
  for (auto [type, n] : tally.byType) std::printf(" %d:%zu", type, n);
  std::printf("\n");
  EXPECT_GT(tally.entries, 1000u);
  EXPECT_GT(tally.textEntries, 100u);
  EXPECT_EQ(tally.mismatches, 0u);
  EXPECT_LE(tally.unsupported, 3u);
}

// Access 2010's General order: every key Access wrote whose text our codes
// cover is ours byte for byte, the texts they do not cover are only those
// of the one file of emoticons (characters beyond U+FFFF), and every code
// of ours is seen in some matching key (in one case or the other): the
// table claims nothing the files do not show.
TEST(IndexAccessCorpus, OurKeysInTheNewerGeneralOrderEqualTheKeysAccessWrote) {
  TEZGAH_NEED_DATA("mdb/accdb/V2010");
  const std::filesystem::path root = SharedTestData() / "mdb" / "accdb";
  Tally tally;
  for (const char* dir : {"V2007", "V2010", "V2019", "other"})
    for (const auto& f : std::filesystem::directory_iterator(root / dir))
      if (f.path().extension() == ".accdb") {
        SCOPED_TRACE(f.path().filename().string());
        CompareFile(f.path(), tally, kGeneral2010SortVersion);
      }
  std::printf("%zu indexes, %zu entries (%zu text), %zu mismatches, %zu outside the code table\n", tally.indexes,
              tally.entries, tally.textEntries, tally.mismatches, tally.unsupported);
  EXPECT_GE(tally.indexes, 140u);
  EXPECT_GE(tally.textEntries, 1200u);
  EXPECT_EQ(tally.mismatches, 0u);
  EXPECT_LE(tally.unsupported, 80u);
  for (char32_t ch = 0; ch < 0x3000; ++ch) {
    if (!FindGeneral2010SortCode(ch)) continue;
    const char32_t other = ch < 0x80 ? static_cast<char32_t>(std::isupper(static_cast<int>(ch))
                                                                 ? std::tolower(static_cast<int>(ch))
                                                                 : std::toupper(static_cast<int>(ch)))
                                     : ch;
    EXPECT_TRUE(tally.matchedCharacters.count(ch) || tally.matchedCharacters.count(other))
        << "U+" << std::hex << static_cast<unsigned>(ch) << " is in the table but in no key Access wrote";
  }
}

}  // namespace
}  // namespace tezgah::jet
