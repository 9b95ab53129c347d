// A database our engine creates has the system catalogue of one the Access
// engine creates: the same system tables, each with the same columns (name,
// type, length, flags, position, sort order) and indexes, compared field by
// field with emptyJet4.mdb, and for Access 97 with the engine's tables of an
// Access 97 file (the tables Access itself adds, MSysModules and the like,
// aside). Bytes Access leaves uninitialised (the fixed offset of a variable
// column) are not compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/jet/jet_database.h"
#include "support/test_paths.h"

namespace tezgah::jet {
namespace {

namespace fs = std::filesystem;

// One line per table, column and index: everything of its shape.
const std::set<std::string> kEngineTables = {"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"};

std::vector<std::string> Shape(const fs::path& file) {
  auto db = JetDatabase::Open(file, false);
  std::vector<std::string> lines;
  for (const auto& t : db->tables()) {
    if (!kEngineTables.count(t.name)) continue;
    const TableDefinition& def = db->definition(t.name);
    std::ostringstream o;
    o << "table " << t.name << " at " << def.page << " type " << int(def.tableType) << " flags " << std::hex << t.flags
      << std::dec << " columns " << def.maxColumns << " variable " << def.variableColumns << " long-value maps "
      << def.longValueMaps.size();
    lines.push_back(o.str());
    for (const auto& c : def.columns) {
      std::ostringstream l;
      l << "  column " << c.name << " type " << int(c.type) << " number " << c.number << " var " << c.varIndex
        << " id " << c.id << " length " << c.length << " flags " << int(c.flags) << " ext " << int(c.extFlags)
        << " sort " << c.sortOrder << "/" << int(c.sortVersion);
      if (c.fixed()) l << " at " << c.fixedOffset;
      if (c.type == ColumnType::Numeric) l << " precision " << int(c.precision) << " scale " << int(c.scale);
      lines.push_back(l.str());
    }
    for (const auto& ri : def.realIndexes) {
      std::ostringstream l;
      l << "  real index flags " << int(ri.flags) << " on";
      for (const auto& k : ri.columns) l << " " << k.columnNumber << (k.ascending ? "+" : "-");
      lines.push_back(l.str());
    }
    for (const auto& li : def.indexes) {
      std::ostringstream l;
      l << "  index " << li.name << " number " << li.number << " real " << li.realIndex << " type "
        << int(li.indexType) << " related " << int(li.relTableType) << "/" << li.relIndexNumber << "/"
        << li.relTablePage << " cascade " << int(li.cascadeUpdates) << "/" << int(li.cascadeDeletes);
      lines.push_back(l.str());
    }
  }
  return lines;
}

struct Reference {
  const char* file;  // below the shared test data
  const JetFormat* format;
};

TEST(CatalogueShape, NewDatabasesHaveTheCatalogueAccessGivesThem) {
  for (const Reference& r : {Reference{"mdb/access/emptyJet4.mdb", &kJet4}, Reference{"mdb/access/V1997/delTestV1997.mdb", &kJet3}}) {
    SCOPED_TRACE(r.file);
    TEZGAH_NEED_DATA(r.file);
    const fs::path access = test::SharedTestData() / r.file;
    const fs::path ours = test::FreshTempDir("catalogue-shape") / "new.mdb";
    NewDatabaseOptions options;
    options.format = r.format;
    JetDatabase::Create(ours, options);
    const auto theirs = Shape(access), mine = Shape(ours);
    ASSERT_FALSE(theirs.empty());
    for (std::size_t i = 0; i < std::max(theirs.size(), mine.size()); ++i)
      EXPECT_EQ(i < mine.size() ? mine[i] : "(none)", i < theirs.size() ? theirs[i] : "(none)") << "line " << i;
  }
}

}  // namespace
}  // namespace tezgah::jet
