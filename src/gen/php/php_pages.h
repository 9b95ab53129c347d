#pragma once
// The PHP page set: an insert page, a listing page, a home page with the
// entry form, a survey page and a survey insert page, all over one
// tab-separated data file. Pure functions from the window's boxes to lines;
// the window (or the command line) does the showing, copying and saving.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/common/kept_data.h"
#include "gen/php/php_data_file.h"
#include "base/line_list.h"
#include "base/outcome.h"
#include "base/status.h"

namespace tezgah::php {

// The parameter boxes as the user typed them, with the window's defaults.
struct PhpParams {
  std::string prefix = "adres";    // Text2: field-name prefix
  std::string first = "1";         // Text3: first field number (strict value)
  std::string last = "5";          // Text4: last field number (strict value)
  std::string dataName = "adres";  // Text5: base name of the data file
};

// The most a posted field may hold (bytes, which are the letters of the
// pages' code page): an Access text column's width. A survey comment may be
// longer. The insert pages refuse a longer value.
inline constexpr int kMaxFieldBytes = 255;
inline constexpr int kMaxCommentBytes = 1000;

// The page list in its order; an entry's text is also the file name that
// save-all writes the page under.
inline constexpr std::array<std::string_view, 5> kPhpPageNames = {
    "ekle.php", "oku.php", "index.php", "indexanket.php", "ekle_anket.php"};

// The index of a page-list entry ("oku.php"), or none.
std::optional<int> PhpPageIndex(std::string_view name);

enum PhpPage : int { kEkle = 0, kOku = 1, kIndex = 2, kIndexAnket = 3, kEkleAnket = 4 };

// The boxes a generator may write a fallback into.
enum class PhpBox { Prefix, First, Last, DataName };

// The PHP pages write no fallbacks: an emptied box stays empty (the field
// names then are bare numbers). Always returns an empty list and leaves
// `params` alone; it keeps the window's dispatch the same shape as the ASP
// window's, whose generators do write fallbacks.
std::vector<PhpBox> ApplyPhpFallbacks(int pageIndex, PhpParams& params);

// What Text5 becomes when a key is released in Text2: the prefix unchanged.
std::string DataNameForPrefix(std::string_view prefix);

// A page, or why it could not be made (Turkish).
using PhpPageResult = Result<LineList>;

// Runs the generator of the page at `pageIndex` (0..4). Every page but
// oku.php reads Text3 and Text4 strictly and fails on an empty or
// non-numeric text; the window then keeps its previous Text1. A page also
// fails on a typed name that it cannot write as code meaning that name:
// the data name, a file name and the home page's form name, must be an
// identifier; so must the prefix in the two forms, whose checks address
// the fields by name (an empty prefix gives names that start with a
// digit). The insert pages take any prefix, as a PHP string literal.
PhpPageResult GeneratePhpPage(int pageIndex, const PhpParams& params);

// The single generators, for callers that know which page they want.
PhpPageResult EKLE(const PhpParams& params);
LineList oku(const PhpParams& params);
PhpPageResult indexphp(const PhpParams& params);
PhpPageResult indexanket(const PhpParams& params);
PhpPageResult ekle_anket(const PhpParams& params);

// workspace/php/<dataName>/
std::filesystem::path PhpSetFolder(const std::filesystem::path& workspaceFolder,
                                   std::string_view dataName);

// Written: the pages, then the data file. A failure's message names the
// path and the reason.
struct PhpSaveResult : Outcome {
  std::filesystem::path folder;     // the set's folder, once known
  std::optional<HeldRecords> kept;  // the data file, kept for its records
  std::vector<std::string> notes;   // what became of a public data file (Turkish)
};

// The set's data file when it is there and holds records (or, when it does
// not, the public data file of a set saved before).
std::optional<HeldRecords> PhpHeldRecords(const PhpParams& params, const std::filesystem::path& workspaceFolder);

// Writes the five pages (each as Text1 would hold it, plus one CR LF) and a
// data file without records into workspace/php/<dataName>/; a data file
// that holds records is emptied only when `existing` says Replace. The
// records of a public data file that an earlier save left are moved into
// the data file and that file is removed (PrepareDataFile). Before writing
// anything it refuses a dataName that is empty or would lead out of that
// folder and a page that does not generate; the files go in through one
// WorkspaceWriter, all or none. Opening the folder in the file browser is
// the caller's.
PhpSaveResult SaveAllPhp(const PhpParams& params, const std::filesystem::path& workspaceFolder,
                         ExistingData existing = ExistingData::Keep);

}  // namespace tezgah::php
