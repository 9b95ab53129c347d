#pragma once
// The ASP page set over one Access table: insert, listing, delete, entry
// form, validation script, update, home, survey and survey insert pages.
// Pure functions from the window's boxes to lines; the window (or the
// command line) does the showing, copying and the nested dispatch.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/common/kept_data.h"
#include "base/settings.h"
#include "base/line_list.h"
#include "base/outcome.h"
#include "base/status.h"

namespace tezgah::asp {

// The parameter boxes as the user typed them, with the window's defaults.
struct AspParams {
  std::string prefix = "adres";      // Text2: field-name prefix
  std::string first = "1";           // Text3: first field number
  std::string last = "15";           // Text4: last field number
  std::string dbFile = "adres.mdb";  // Text5: database file; its part before "." names the table
  std::string width = "50";          // Text6: read by no page
  // Not a box: the setting setting::ReadPassword, which oku.asp asks for.
  std::string readPassword = std::string(DefaultReadPassword);
};

// The page list in its order (index 0..8); an entry's text is also the file
// name that save-all writes the page under.
const std::vector<std::string>& AspPageNames();
// The index of a page-list entry ("oku.asp"), or none.
std::optional<int> AspPageIndex(std::string_view name);

enum AspPage : int {
  kEkle = 0, kOku = 1, kDel = 2, kForm = 3, kKontrol = 4,
  kUpdate = 5, kDefault = 6, kAnket = 7, kEkleAnket = 8
};

// The boxes a generator may write a fallback into.
enum class AspBox { Prefix, First, Last };

// ekle.asp and ekle_anket.asp write fallbacks into empty boxes before they
// read them: Text2 "T", Text3 "1", Text4 "15" (in that order); the other
// pages write none. Changes `params` and returns the boxes it wrote, in
// order, so the window can write them (each write is a change of that box,
// which runs the page dispatch again from inside the running one).
std::vector<AspBox> ApplyAspFallbacks(int pageIndex, AspParams& params);

// What Text5 becomes when a key is released in Text2.
std::string DbFileForPrefix(std::string_view prefix);

// dbFile up to, not including, its first "."; the whole of it without one.
std::string TableName(std::string_view dbFile);

// A page, or why it could not be made (Turkish, naming the page).
using AspPageResult = Result<LineList>;

// Runs the generator of the page at `pageIndex` (0..8) on `params` as they
// stand after ApplyAspFallbacks (a generator that has fallbacks applies them
// to its own copy as well, so empty boxes never reach its reading).
// default.asp, form.asp and anket.asp read Text3 and Text4 strictly and fail
// on an empty or non-numeric text; the window then keeps its previous Text1.
// A field range too large to generate fails on every page that loops. A
// prefix or database file name that would not stand as code where the page
// writes it fails that page (see CheckPrefix, CheckDatabaseFile).
AspPageResult GenerateAspPage(int pageIndex, const AspParams& params);

// The single generators, for callers that know which page they want.
AspPageResult EKLE(const AspParams& params);         // ekle.asp
AspPageResult oku(const AspParams& params);          // oku.asp
AspPageResult del(const AspParams& params);          // del.asp
AspPageResult Form(const AspParams& params);         // form.asp
AspPageResult denetim(const AspParams& params);      // kontrol.asp
AspPageResult update(const AspParams& params);       // update.asp
AspPageResult default_asp(const AspParams& params);  // default.asp
AspPageResult indexanket(const AspParams& params);   // anket.asp
AspPageResult ekle_anket(const AspParams& params);   // ekle_anket.asp

// The CREATE TABLE statement of the set's table: kimlik as counter key, one
// text column of `width` per field, then yorum and zaman.
std::string CreateTableSql(const AspParams& params, int width = 50);

// workspace/asp/<table>/; fails (Turkish message) when the database file
// name is not one the pages can use or would lead out of that folder.
Result<std::filesystem::path> AspSetFolder(const std::filesystem::path& workspaceFolder, std::string_view dbFile);

// Written: the pages in list order, then the database. A failure that
// stops the save (the folder, a page) leaves nothing written; once the
// pages are written, the failures are those of their database.
struct AspSaveResult : Outcome {
  std::filesystem::path folder;     // the set's folder, once known
  AspParams params;                 // the boxes after the fallbacks of ekle.asp
  std::string text1;                // what Text1 shows afterwards (the last page)
  std::optional<HeldRecords> kept;  // the database, kept for its records
};

// The set's database when it is there and holds records (or cannot be
// read, so that nobody can tell it does not).
std::optional<HeldRecords> AspHeldRecords(const AspParams& params, const std::filesystem::path& workspaceFolder);

// Writes the nine pages (each regenerated, as Text1 would hold it, plus one
// CR LF) into workspace/asp/<table>/, then creates <dbFile> there anew with
// the set's table; a database there that holds records is replaced only
// when `existing` says Replace. A page whose generator fails is written
// with the text of the page before it. The pages go in through one
// WorkspaceWriter: refused (a link on the way, a name it cannot take) or
// failed, none is written; database failures are collected, not fatal.
// Opening the folder is the caller's.
AspSaveResult SaveAllAsp(const AspParams& params, const std::filesystem::path& workspaceFolder,
                         ExistingData existing = ExistingData::Keep);

// The database step alone (the hidden button Command1): makes the folder,
// deletes folder/<dbFile> (refusing a link there), creates it and its
// table. Written: the database.
Outcome mdb_tablo_yap(const std::filesystem::path& folder, const AspParams& params, int width = 50);

}  // namespace tezgah::asp
