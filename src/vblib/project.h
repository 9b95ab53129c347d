#pragma once
// The Visual Basic 6 database project: the data form, the database chooser,
// the print dialog, the project file, the two batch files that register the
// grid control, copies of the controls and the Access database with its
// first table.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings.h"
#include "base/line_list.h"
#include "base/status.h"

namespace tezgah::vblib {

namespace setting {
// The folder the three system controls are copied from; empty: not copied.
inline constexpr std::string_view SystemControlsFolder = "vb/systemControlsFolder";
// The web address of the HTTP_GIT snippet.
inline constexpr std::string_view HttpAddress = "vb/httpAddress";
}  // namespace setting

inline constexpr std::string_view DefaultProjectName = "VERILER";
inline constexpr std::string_view DefaultTableName = "ELEMANLAR";

// The controls the project needs, as the batch files name them.
inline constexpr std::string_view kSystemControls[] = {"MSDATGRD.OCX", "MSBIND.DLL", "msstdfmt.dll"};

LineList VbpLines(std::string_view name);
LineList RegKaldirLines();
LineList RegYukleLines();

// The table's CREATE TABLE statement.
std::string ProjectTableSql(std::string_view table);

// A name Visual Basic takes for a form: a letter, then letters, digits or
// "_", at most 40 characters.
Status CheckProjectName(std::string_view name);
// A table name Access takes and the form's code can quote: not empty, no
// blank first, no "[", "]", ".", "!", "`" or control character, at most 64
// characters.
Status CheckTableName(std::string_view table);

struct ProjectRequest {
  std::filesystem::path folder;  // F
  std::string name{DefaultProjectName};
  std::string table{DefaultTableName};
  std::filesystem::path controlsFrom;  // empty: the copies are skipped
  // The files are guarded from here when F lies below it, else from F
  // itself (see GuardedFolderFor).
  std::filesystem::path workingFolder;
};

struct ProjectWritten {
  std::vector<std::filesystem::path> files;  // in the order written
  std::vector<std::string> notes;            // copies skipped, existing table kept
};

// Writes the whole project; stops at the first failure, which says what
// was not written. Nothing is written when a name is refused.
Result<ProjectWritten> WriteDatabaseProject(const ProjectRequest& request);

}  // namespace tezgah::vblib
