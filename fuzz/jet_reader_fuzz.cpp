// libFuzzer target for the Jet reader: any bytes given as a database file
// must open or fail with a JetError, and every table must read to its end
// or fail the same way, and so must the hidden tables of the complex
// columns of .accdb files: no crash, hang or runaway allocation. The writes
// (CREATE, INSERT, DROP) run on the damaged file too, kept in memory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/jet/bytes.h"
#include "engine/jet/complex_columns.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/properties.h"

using namespace tezgah::jet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/jet-fuzz-" + std::to_string(::getpid()) + ".mdb";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  try {
    auto db = JetDatabase::Open(path, false);
    for (const auto& t : db->tables()) {
      try {
        auto cursor = db->scan(t.name);
        std::vector<Value> values;
        for (int rows = 0; rows < 100000 && cursor->next(values); ++rows) {
        }
        const TableDefinition& def = cursor->def();
        for (const auto& c : def.columns) {
          if (c.type != ColumnType::Complex) continue;
          try {
            (void)ReadComplexColumn(*db, def, c);
          } catch (const JetError&) {
          }
        }
        for (const auto& ri : def.realIndexes) {
          try {
            (void)IndexTree(db->store(), def.page, ri.rootPage).Scan();
          } catch (const JetError&) {
          }
        }
      } catch (const JetError&) {
      }
    }
  } catch (const JetError&) {
  }
  try {
    auto db = JetDatabase::Open(path, true);
    for (const auto& t : db->tables()) (void)RequiredColumns(t.properties);
    TableSpec spec;
    spec.name = "fuzz";
    ColumnSpec id;
    id.name = "NO";
    id.type = ColumnType::Long;
    id.autoNumber = true;
    ColumnSpec text;
    text.name = "AD";
    text.type = ColumnType::Text;
    text.size = 20;
    text.notNull = true;
    spec.columns = {id, text};
    IndexSpec pk;
    pk.name = "PrimaryKey";
    pk.columns = {"NO"};
    pk.primaryKey = pk.unique = true;
    spec.indexes = {pk};
    try {
      db->createTable(spec);
      // One value every code page holds (Access 97 files), one only UTF-16 does.
      db->insertRow("fuzz", {Null{}, std::string("deger")});
      db->insertRow("fuzz", {Null{}, std::string("değer")});
      db->dropTable("fuzz");
    } catch (const JetError&) {
    }
    for (const auto& t : db->tables()) {
      try {
        db->dropTable(t.name);
      } catch (const JetError&) {
      }
    }
  } catch (const JetError&) {
  }
  return 0;
}
