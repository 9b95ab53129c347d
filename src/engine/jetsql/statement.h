#pragma once
// The Jet SQL statements the program runs, as the parser hands them to the
// engine: CREATE TABLE, INSERT INTO and DROP TABLE.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/jet/schema.h"

namespace tezgah::jetsql {

// One value of an INSERT, still as written; ConvertLiteral (convert.h) turns
// it into a value of the target column's type.
struct Literal {
  enum class Kind : std::uint8_t {
    Text,     // 'it''s' or "it""s": text holds the value without quotes
    Number,   // 12, -3.5, 1E3: text holds it as written (always "." decimal)
    Date,     // #12/22/2026 10:30#: text holds what stands between the #s
    Boolean,  // TRUE / FALSE (also YES / NO, ON / OFF): see boolean
    Null,     // NULL
  };
  Kind kind = Kind::Null;
  std::string text;
  bool boolean = false;
};

struct CreateTable {
  // Columns in order; the indexes that PRIMARY KEY / UNIQUE clauses ask for
  // ("PrimaryKey" for an unnamed primary key, the column's name for an
  // unnamed one-column unique index, as Access names them).
  jet::TableSpec table;
};

struct Insert {
  std::string table;
  std::vector<std::string> columns;  // empty: every column, in table order
  std::vector<Literal> values;       // as many as columns when columns is not empty
  // The statement's text up to the "(" of its values. The next statement
  // parsed into the same Insert that starts with exactly these bytes has the
  // same table and columns, so only its values are read.
  std::string head;
};

struct DropTable {
  std::string table;
};

using Statement = std::variant<CreateTable, Insert, DropTable>;

}  // namespace tezgah::jetsql
