#pragma once
// The property blocks ("MR2" in Jet 4, "KKD" with single-byte names in
// Jet 3) that Access keeps in MSysObjects.LvProp: the table's and each
// column's named properties. The engine writes and reads the one property
// DDL sets, a column's Required (NOT NULL). jet3CodePage: 0 for a Jet 4
// block, else the Jet 3 file's code page.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tezgah::jet {

// A property block giving Required = Yes to the named columns.
std::vector<std::uint8_t> RequiredColumnsBlock(const std::vector<std::string>& columns, std::uint16_t jet3CodePage = 0);

// Names of the columns whose Required property is Yes; a block that cannot
// be read gives none.
std::set<std::string> RequiredColumns(const std::vector<std::uint8_t>& block, std::uint16_t jet3CodePage = 0);

// Each column's value of a numeric property (a byte, integer or long
// entry), by column name; a block that cannot be read gives none. ACE
// keeps a calculated column's result type so ("ResultType", a DAO code),
// Access every version a column's place in its display ("ColumnOrder").
std::map<std::string, std::int64_t> ColumnNumberProperty(const std::vector<std::uint8_t>& block, const std::string& property,
                                                         std::uint16_t jet3CodePage = 0);

// Each column's value of a text property (a text or memo entry), by column
// name: Access keeps a column's DefaultValue, ValidationRule and InputMask
// so, as the expressions the user typed.
std::map<std::string, std::string> ColumnTextProperty(const std::vector<std::uint8_t>& block, const std::string& property,
                                                      std::uint16_t jet3CodePage = 0);

}  // namespace tezgah::jet
