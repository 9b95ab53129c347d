/*
 * Makes one table in an Access file, creating the file first when it is missing. Both MAKE_MDB
 * forms choose an engine class and options, build the CREATE TABLE text and pass them to
 * OpenWithNewTable, then close the database it hands back. The options matter only for a new file;
 * the engine class is also used to open an existing one.
 */
#include "access/make_mdb.h"

#include <string>
#include <system_error>

#include "engine/access_engine.h"
#include "base/text_file.h"

namespace tezgah {

namespace fs = std::filesystem;

namespace {

// "T1" with "(NO LONG)" becomes "CREATE TABLE T1(NO LONG)". Neither part is quoted or checked
// here.
std::string CreateTable(std::string_view table, std::string_view columnList) {
  std::string sql = "CREATE TABLE ";
  sql += table;
  sql += columnList;  // no blank between: the statement as the windows have always built it
  return sql;
}

}  // namespace

Status CheckBeforeCreating(std::string_view sql) { return CheckStatement(sql); }

Result<std::unique_ptr<Database>> OpenWithNewTable(const fs::path& file, NewDatabaseKind kind,
                                                    std::string_view createTable) {
  AccessEngine engine(kind.engineClass);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    // Runs only for a missing file, before CreateDatabase, so a refused statement leaves no empty
    // database behind. With an existing file, Execute gives the verdict.
    if (Status refused = CheckBeforeCreating(createTable); !refused) return refused;
    if (Status s = engine.CreateDatabase(file, GeneralLocale, kind.options); !s)
      return s.Within(PathToUtf8(file) + " veri tabanı oluşturulamadı");
  }
  auto opened = engine.OpenDatabase(file);
  if (!opened) return opened.status().Within(PathToUtf8(file) + " veri tabanı açılamadı");
  std::unique_ptr<Database> db = std::move(*opened);
  if (Status created = db->Execute(createTable); !created) {
    // The table is not there; closing commits nothing else.
    (void)db->Close();
    return created;
  }
  return db;
}

NewDatabaseKind EncryptedKindFor(int dosyaTuru) {
  if (dosyaTuru == static_cast<int>(MdbKind::Access97)) return {EngineClass35, dbopt::Encrypt};
  return {EngineClass36, dbopt::Encrypt};
}

NewDatabaseKind NewKindFor(int dosyaTuru, const fs::path& file) {
  // "All files" under a name that is not .accdb falls through to the encrypted kind.
  if (dosyaTuru == static_cast<int>(MdbKind::Access2007) ||
      (dosyaTuru == static_cast<int>(MdbKind::AllFiles) && HasAccdbName(file)))
    return {EngineClass36, dbopt::Version120};
  return EncryptedKindFor(dosyaTuru);
}

namespace {

// A new file bears the name of its format; an existing one is opened as it is.
Status RefuseNewFileOfOtherName(const fs::path& file, NewDatabaseKind kind) {
  std::error_code ec;
  if (fs::exists(file, ec)) return Status::Ok();
  return RefuseNameOfOtherFormat(file, kind.options);
}

}  // namespace

Status MAKE_MDB(const fs::path& dosyaAdi, std::string_view tabloAdi, int dosyaTuru,
                std::string_view tabloYapisi) {
  const NewDatabaseKind kind = NewKindFor(dosyaTuru, dosyaAdi);
  if (Status refused = RefuseNewFileOfOtherName(dosyaAdi, kind); !refused) return refused;
  auto db = OpenWithNewTable(dosyaAdi, kind, CreateTable(tabloAdi, tabloYapisi));
  if (!db) return db.status();
  // The result of Close is the result of the whole call, so a failure while closing is not lost.
  return (*db)->Close();
}

Status MAKE_MDB(const fs::path& path, std::string_view tablo1, std::string_view columnList) {
  // The format is taken from the name itself, so the check for a name of another format is not
  // made here.
  const NewDatabaseKind kind{EngineClass36, HasAccdbName(path) ? dbopt::Version120 : dbopt::Version40};
  auto db = OpenWithNewTable(path, kind, CreateTable(tablo1, columnList));
  if (!db) return db.status();
  return (*db)->Close();
}

}  // namespace tezgah
