#pragma once
// The table and field names of the converter's pages, place by place:
//   - a field name N is a JavaScript identifier in index.htm (dosya.N.value,
//     var N), so it must be one; elsewhere it is a literal (the form's
//     name="N", PHP's $_POST['N'], MySQL's `N`);
//   - the MySQL table name T is a literal everywhere: MySQL's `T` (a back
//     quote doubled), a PHP string (\ " $ or \ ' escaped), HTML text in the
//     title; as a folder and file name it stays below the working folder.
// What cannot be written that way is refused before anything is written.
#include <string>
#include <string_view>
#include <vector>

#include "access/table_reading.h"
#include "base/status.h"

namespace tezgah::mysql {

// Every field name an identifier, and T free of control characters (a line
// break would end the generated line and the folder's name).
Status CheckPageNames(const TabloAlanlari& alanlar, std::string_view T);

// The MySQL table name Text7 gets for a listed table: UCASETABLO of its
// name, with "_2", "_3" where an earlier table of the list already has that
// name ("a/b" and "a\b" both give A_B): tables never share a folder or a
// MySQL table, and a table keeps its name as long as the list keeps its
// order.
std::string DefaultTableName(const std::vector<std::string>& tables, std::string_view table);

// L, the field's label in the form and in ekleform.php's messages: the name
// with every "_" a space.
std::string FieldLabel(std::string_view name);

// A PHP single-quoted string that means exactly `text` (\ and ' escaped).
std::string PhpSingleQuoted(std::string_view text);

}  // namespace tezgah::mysql
