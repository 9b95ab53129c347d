#pragma once
// Creating (or opening) an .mdb file and one table in it, the two ways the
// windows do it.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/access_engine.h"
#include "base/status.h"

namespace tezgah {

// How a database that is not there yet is made: the engine class and the
// CreateDatabase options (the locale is always the general one).
struct NewDatabaseKind {
  std::string_view engineClass = EngineClass36;
  int options = dbopt::Version40;
};

// The one way the program makes a table in a file: `file` is opened, first
// created empty as `kind` says when it is not there, and `createTable` (a
// CREATE TABLE statement) runs in it. The database is handed back open, for
// rows to follow; on failure it is closed and the first failing step says why.
Result<std::unique_ptr<Database>> OpenWithNewTable(const std::filesystem::path& file, NewDatabaseKind kind,
                                                    std::string_view createTable);

// What the engine would refuse in `sql` before touching a file: a statement
// that does not parse, and a CREATE TABLE that no table can be made from
// (too many columns, a name the engine does not take). Checked before a new
// file is made, so that a refused creation leaves no file behind.
Status CheckBeforeCreating(std::string_view sql);

// The file kinds of the creation window's type list.
enum class MdbKind : int { Access2003 = 0, Access97 = 1, AllFiles = 2, Access2007 = 3 };

// The engine a file kind picks, creating encrypted files (option 2): 3.5
// (Access 97) for kind 1, 3.6 otherwise.
NewDatabaseKind EncryptedKindFor(int dosyaTuru);
// What the windows make for a kind and a name: an Access 2007 file (not
// encoded: Office encryption is a password's) for kind 3, and for "all
// files" under an .accdb name; otherwise the encrypted kind above.
NewDatabaseKind NewKindFor(int dosyaTuru, const std::filesystem::path& file);

// The creation window's way: an existing file is opened, otherwise it is
// created (encrypted, the general locale); then "CREATE TABLE " + table +
// columnList runs. The first failing step ends it and is returned. The
// Access 97 kind makes (or adds to) an Access 97 file.
Status MAKE_MDB(const std::filesystem::path& dosyaAdi, std::string_view tabloAdi, int dosyaTuru,
                std::string_view tabloYapisi);

// The converter's and page windows' way: the same with a plain Jet 4 file,
// or an Access 2007 one under an .accdb name.
Status MAKE_MDB(const std::filesystem::path& path, std::string_view tablo1, std::string_view columnList);

}  // namespace tezgah
