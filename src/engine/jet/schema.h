#pragma once
// What a table is made of, as CREATE TABLE describes it and as the engine
// reads it back from a table definition.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/jet/value.h"

namespace tezgah::jet {

struct ColumnSpec {
  std::string name;
  ColumnType type = ColumnType::Text;
  // Text: maximum length in characters (1..255); Binary: bytes (1..255);
  // other types: ignored on creation (the engine stores its own size).
  int size = 0;
  bool notNull = false;
  bool autoNumber = false;  // COUNTER / AUTOINCREMENT (Long)
  std::uint8_t precision = 18, scale = 0;  // Numeric only
};

struct IndexSpec {
  std::string name;                  // "PrimaryKey" for a primary key
  std::vector<std::string> columns;  // key columns, in order (ascending)
  bool primaryKey = false;
  bool unique = false;               // implied by primaryKey
};

struct TableSpec {
  std::string name;
  std::vector<ColumnSpec> columns;
  std::vector<IndexSpec> indexes;
};

}  // namespace tezgah::jet
