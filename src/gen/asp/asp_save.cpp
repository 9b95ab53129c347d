// Save-all: the nine pages and, beside them, a new empty database with the
// table the pages use.
#include <system_error>

#include "access/make_mdb.h"
#include "gen/asp/asp_pages.h"
#include "gen/asp/asp_reading.h"
#include "gen/common/field_loop.h"
#include "gen/common/name_guard.h"
#include "engine/access_engine.h"
#include "base/private_file.h"
#include "base/text_file.h"
#include "base/workspace_writer.h"

namespace tezgah::asp {
namespace fs = std::filesystem;

namespace {

Status CheckNames(std::string_view dbFile) {
  if (Status s = CheckNameStaysBelow(dbFile, "Veri tabanı dosyasının adı"); !s) return s;
  if (Status s = CheckNameStaysBelow(TableName(dbFile), "Tablo adı"); !s) return s;
  return CheckDatabaseFile(dbFile);
}

}  // namespace

std::string CreateTableSql(const AspParams& params, int width) {
  const FieldRange range = LeadingRange(params);
  const std::string type = " VARCHAR(" + std::to_string(width) + ")";
  std::string columns = "(kimlik COUNTER  NOT NULL PRIMARY KEY,";
  ForEachField(range.first, range.last,
               [&](const std::string& i) { columns += params.prefix + i + type + ","; });
  // ekle_anket.asp stores the survey's comment in yorum.
  columns += "yorum" + type + ",zaman" + type + ")";
  return "CREATE TABLE " + TableName(params.dbFile) + columns;
}

Result<fs::path> AspSetFolder(const fs::path& workspaceFolder, std::string_view dbFile) {
  if (Status s = CheckNames(dbFile); !s) return s;
  return workspaceFolder / "asp" / PathFromUtf8(TableName(dbFile));
}

Outcome mdb_tablo_yap(const fs::path& folder, const AspParams& params, int width) {
  Outcome outcome;
  if (!outcome.Record(CheckNames(params.dbFile))) return outcome;
  if (!outcome.Record(CheckPrefix(params.prefix))) return outcome;
  const fs::path file = folder / PathFromUtf8(params.dbFile);
  // The folder is made, and a link where the database goes refused, as
  // for any file the program writes.
  WorkspaceWriter place(folder);
  Status placed = place.AddReserved(file);
  if (placed) placed = place.Commit();
  if (!outcome.Record(placed)) return outcome;
  std::error_code ec;
  if (fs::exists(file, ec) && !fs::remove(file, ec)) {
    outcome.Record(Status::IoFailure("Eski veri tabanı silinemedi: " + PathToUtf8(file) + ": " + ec.message()));
  }

  auto db = OpenWithNewTable(file, {EngineClass36, dbopt::Version40}, CreateTableSql(params, width));
  if (!outcome.Record(db.status().Within("Veri tabanı oluşturulamadı: " + PathToUtf8(file)))) return outcome;
  if (outcome.Record((*db)->Close())) outcome.Wrote(file);
  return outcome;
}

std::optional<HeldRecords> AspHeldRecords(const AspParams& typed, const fs::path& workspaceFolder) {
  AspParams params = typed;
  ApplyAspFallbacks(kEkle, params);
  const auto folder = AspSetFolder(workspaceFolder, params.dbFile);
  if (!folder) return std::nullopt;
  const fs::path file = *folder / PathFromUtf8(params.dbFile);
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
  auto opened = AccessEngine(EngineClass36).OpenDatabase(file, /*readOnly=*/true);
  if (!opened) return HeldRecords{file, -1};
  Database& db = **opened;
  auto names = UserTableNames(db);
  if (!names) return HeldRecords{file, -1};
  std::int64_t rows = 0;
  for (const std::string& table : *names) {
    auto rs = db.OpenRows(table);
    if (!rs) return HeldRecords{file, -1};
    for (std::vector<jet::Value> values; (*rs)->Next(values);) ++rows;
    if (!(*rs)->ReadStatus()) return HeldRecords{file, -1};
  }
  (void)db.Close();  // only read: nothing to commit
  if (rows == 0) return std::nullopt;
  return HeldRecords{file, rows};
}

AspSaveResult SaveAllAsp(const AspParams& typed, const fs::path& workspaceFolder, ExistingData existing) {
  AspSaveResult result;
  result.params = typed;
  // Generating ekle.asp first fills the empty boxes; the later pages use them.
  ApplyAspFallbacks(kEkle, result.params);
  const AspParams& params = result.params;

  const auto folder = AspSetFolder(workspaceFolder, params.dbFile);
  if (!result.Record(folder.status())) return result;
  if (!result.Record(CheckPrefix(params.prefix))) return result;
  result.folder = *folder;
  const FieldRange range = LeadingRange(params);
  if (std::string problem = FieldRangeProblem(range.first, range.last); !problem.empty()) {
    result.Record(Status::Invalid(problem));
    return result;
  }
  const auto& names = AspPageNames();
  const fs::path database = result.folder / PathFromUtf8(params.dbFile);
  WorkspaceWriter writer(workspaceFolder);
  for (std::size_t k = 0; k < names.size(); ++k) {
    // A page that cannot be generated leaves Text1 as the page before had it.
    AspPageResult page = GenerateAspPage(static_cast<int>(k), params);
    if (page.ok()) result.text1 = COL_TEXTBOX(*page);
    if (!result.Record(writer.AddText(result.folder / names[k], result.text1))) return result;
  }
  // The database starts empty; one that holds records stays unless the
  // user chose to replace it. The new one is built beside its place and
  // goes in with the pages: a disk that fills up leaves the old set whole.
  if (existing == ExistingData::Keep) result.kept = AspHeldRecords(params, workspaceFolder);
  bool built = false;
  Status made;
  if (result.kept) {
    if (!result.Record(writer.AddReserved(database))) return result;
  } else {
    const auto place = writer.AddBuilt(database);
    if (!result.Record(place.status())) return result;
    if (auto db = OpenWithNewTable(*place, {EngineClass36, dbopt::Version40}, CreateTableSql(params, 50)); !db) {
      made = db.status();
    } else {
      made = (*db)->Close();
    }
    made.message = NamingTarget(made.message, *place, database);
    // The system refused a write (a full disk): the set stays as it was.
    // A refusal of the engine's (a table name it cannot take) is reported
    // beside the pages, with the database as far as it was made.
    if (made.Is(ErrorKind::IoFailure)) {
      result.Record(made.Within(PathToUtf8(database) + " oluşturulamadı"));
      return result;
    }
    std::error_code ec;
    built = fs::is_regular_file(*place, ec);
  }
  if (!result.Record(writer.Commit())) return result;
  for (const auto& name : names) result.Wrote(result.folder / name);
  if (built) result.Wrote(database);
  result.Record(made.Within("Veri tabanı oluşturulamadı: " + PathToUtf8(database)));
  return result;
}

}  // namespace tezgah::asp
