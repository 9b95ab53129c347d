#pragma once
// Running Jet SQL on a database file from the command line: one statement,
// or a script of many, as one change that reaches the file whole or not at
// all. A missing file is made first (Access 2000-2003 unless `kind` says
// otherwise, not encoded; see NewDatabaseKindFor for the kind a name
// calls for).
#include <filesystem>
#include <string_view>

#include "access/make_mdb.h"
#include "base/status.h"

namespace tezgah {

// One statement, as typed. A statement that does not parse makes no file.
Status ExecStatement(const std::filesystem::path& file, std::string_view sql, NewDatabaseKind kind = {});

// The kinds `mdb exec --kind` makes a missing file in.
enum class ExecKind : int { ByName = -1, Access2003 = 0, Access97 = 1, Access2007 = 3, Access2010 = 4, Access2016 = 5 };
// The file kind of a number given on the command line: ByName makes an
// .accdb name an Access 2007 file and any other an Access 2000-2003 one.
NewDatabaseKind NewDatabaseKindFor(ExecKind kind, const std::filesystem::path& file);

enum class ScriptText { Utf8, Windows1254 };

// The statements of `script` (see jetsql::ScriptReader), each turned into
// UTF-8 as it comes when the script is Windows-1254. A failing statement is
// named by its line in `source` (the script's name for the user) and leaves
// the file as it was before the script.
Status ExecScript(const std::filesystem::path& file, std::string_view script, std::string_view source,
                  ScriptText text = ScriptText::Utf8, NewDatabaseKind kind = {});

// The same with the script read from `fd` as it comes, so that memory stays
// flat however long the script is; a UTF-8 script may open with a byte
// order mark.
Status ExecScriptFrom(const std::filesystem::path& file, int fd, std::string_view source,
                      ScriptText text = ScriptText::Utf8, NewDatabaseKind kind = {});

}  // namespace tezgah
