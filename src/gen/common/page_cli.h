#pragma once
// Pieces shared by the page generators' commands (tezgah asp|php show|save).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gen/common/kept_data.h"
#include "base/cli.h"
#include "base/line_list.h"

namespace tezgah {

// The text Text1 would show for `lines` (every line + CR LF), in
// Windows-1254, or in UTF-8 when `utf8`; a character that Windows-1254 has no
// byte for is a CliError.
std::string PageTextForOutput(const LineList& lines, bool utf8);

// The folder given with --workspace, or the current folder; made absolute so
// that the printed paths say where the files are.
std::filesystem::path WorkspaceFromOption(const std::string& option);

// Prints each path on its own line, as UTF-8.
void PrintPaths(std::ostream& out, const std::vector<std::filesystem::path>& paths);

// The --replace-data flag of a save command: a data file or database that
// holds records is replaced only with it.
inline constexpr const char* kReplaceDataFlag = "--replace-data";
inline constexpr const char* kReplaceDataHelp =
    "Kayıt içeren veri dosyasını / veri tabanını da boş olanıyla değiştirir (yoksa korunur)";
// Says on standard error that such a file was kept, and how to replace it.
void TellKept(std::ostream& err, const std::optional<HeldRecords>& kept);

// Opens the folder in the file browser; a CliError when no browser starts.
void OpenFolderOrFail(const std::filesystem::path& folder);

}  // namespace tezgah
