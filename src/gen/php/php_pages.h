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
#include "shell/line_list.h"
#include "shell/status.h"

namespace tezgah::php {

// The parameter boxes as the user typed them, with the window's defaults.
struct PhpParams {
  std::string prefix = "adres";    // Text2: field-name prefix
  std::string first = "1";         // Text3: first field number (strict value)
  std::string last = "5";          // Text4: last field number (strict value)
  std::string dataName = "adres";  // Text5: base name of the data file
};

// Text6 shows this beside Text5; no page reads the box.
inline constexpr std::string_view kDataFileExtension = ".txt";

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

// dataName + ".txt", the file the pages append to and read.
std::string DataFileName(std::string_view dataName);

// A page, or why it could not be made (Turkish).
using PhpPageResult = Result<LineList>;

// Runs the generator of the page at `pageIndex` (0..4). Every page but
// oku.php reads Text3 and Text4 strictly and fails on an empty or
// non-numeric text; the window then keeps its previous Text1.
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

struct PhpSaveResult {
  Status status;                               // Turkish message with path and reason
  std::filesystem::path folder;                // the set's folder, once known
  std::vector<std::filesystem::path> written;  // the pages, then the data file
  std::optional<HeldRecords> kept;             // the data file, kept for its records
};

// The set's data file when it is there and holds records.
std::optional<HeldRecords> PhpHeldRecords(const PhpParams& params, const std::filesystem::path& workspaceFolder);

// Writes the five pages (each as Text1 would hold it, plus one CR LF) and an
// empty data file into workspace/php/<dataName>/; a data file that holds
// records is emptied only when `existing` says Replace. Before writing
// anything it refuses a dataName that is empty or would lead out of that
// folder and a page that does not generate; the files go in through one
// WorkspaceWriter, all or none. Opening the folder in the file browser is
// the caller's.
PhpSaveResult SaveAllPhp(const PhpParams& params, const std::filesystem::path& workspaceFolder,
                         ExistingData existing = ExistingData::Keep);

}  // namespace tezgah::php
