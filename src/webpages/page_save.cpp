#include "webpages/page_save.h"

#include <algorithm>
#include <cctype>

#include "access/make_mdb.h"
#include "gen/common/name_guard.h"
#include "access/table_reading.h"
#include "base/private_file.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"
#include "webpages/read_insert_pages.h"
#include "webpages/sql_name.h"
#include "webpages/table_pages.h"

namespace tezgah::webpages {
namespace fs = std::filesystem;
namespace {

bool HasTable(const fs::path& db, std::string_view table) {
  if (!fs::exists(db)) return false;
  auto names = MYSQL_TABLO_LISTESI(db);
  if (!names) return false;
  for (const std::string& n : *names)
    if (n.size() == table.size() && std::equal(n.begin(), n.end(), table.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return true;
  return false;
}

}  // namespace

std::string PagesFolderName(Backend backend, std::string_view mdbFileName, std::string_view database) {
  if (backend == Backend::SqlServer) return "SQL" + DatabaseBaseName(mdbFileName);
  return DatabaseBaseName(database) + "_MDB";
}

std::string SavedDatabaseName(Backend backend, std::string database) {
  if (backend != Backend::Access) return database;
  std::string upper = database;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper.find(".MDB") == std::string::npos) database += ".mdb";
  return database;
}

SaveOutcome SaveAllPages(const fs::path& workspace, Backend backend, const fs::path& mdb, std::string_view table,
                         const PageInputs& in) {
  SaveOutcome out;
  const std::string folderName = PagesFolderName(backend, PathToUtf8(mdb.filename()), in.database);
  Status names = CheckNameStaysBelow(folderName, "Klasör adı");
  if (names) names = CheckNameStaysBelow(in.table, "Tablo adı (TABLO)");
  if (names && backend == Backend::Access) names = CheckNameStaysBelow(in.database, "Veri tabanı (VERİ TABANI)");
  if (names) names = CheckPageNames(backend, in);
  if (!out.Record(names)) return out;
  // Every page but OKU.ASP needs the catalogue, and its field names must
  // stand as code: read and checked before anything is made.
  auto alanlar = MSQL03_TABLO_VE_ALANLAR(mdb, table);
  if (!out.Record(alanlar.status())) return out;
  if (!out.Record(CheckPageNames(backend, in, &*alanlar))) return out;
  out.folder = workspace / PathFromUtf8(folderName) / PathFromUtf8(in.table);
  struct File {
    const char* name;
    std::string text;
  };
  const File files[] = {
      {"SQLTABLO.TXT", SERVER_COL_SQL(*alanlar, in.table)},
      {"index.html", SERVER_COL_HTML(*alanlar, in.preview)},
      {"oku.asp", SERVER_OKU(backend, in)},
      {"ekleform.asp", SERVER_EKLE_FORM(*alanlar, backend, in)},
  };
  // The query, the pages and the database are one set, checked whole
  // before anything is written.
  WorkspaceWriter writer(workspace);
  for (const File& f : files) out.Record(writer.AddText(out.folder / f.name, f.text));
  const fs::path db = out.folder / PathFromUtf8(in.database);
  // A new database is built beside its place and goes in with the pages;
  // one that is there is changed in place afterwards.
  std::error_code ec;
  const bool fresh = backend == Backend::Access && out.ok() && !fs::exists(fs::symlink_status(db, ec));
  Status freshMade;
  if (backend == Backend::Access && !fresh) out.Record(writer.AddReserved(db));
  if (fresh) {
    if (auto place = writer.AddBuilt(db); !place) {
      out.Record(place.status());
    } else {
      freshMade = MAKE_MDB(*place, SqlName(in.table), TABLO_SQL(*alanlar));
      freshMade.message = NamingTarget(freshMade.message, *place, db);
      // The system refused a write (a full disk): nothing is put in place.
      if (freshMade.Is(ErrorKind::IoFailure)) out.Record(freshMade.Within(in.database + " yapılamadı"));
    }
  }
  if (out.ok()) out.Record(writer.Commit());
  if (!out) return out;  // refused or not written: nothing changed
  for (const File& f : files) out.Wrote(out.folder / f.name);
  if (fresh) {
    if (fs::is_regular_file(db, ec)) out.Wrote(db);
    out.Record(freshMade.Within(in.database + " yapılamadı"));
  } else if (backend == Backend::Access) {
    Status made = MAKE_MDB(db, SqlName(in.table), TABLO_SQL(*alanlar));
    if (made) {
      out.Wrote(db);
    } else if (!HasTable(db, in.table)) {  // a second save keeps the database and its table
      out.Record(made.Within(in.database + " yapılamadı"));
    }
  }
  return out;
}

}  // namespace tezgah::webpages
