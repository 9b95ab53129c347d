#pragma once
// The form files of the code library: the file and folder chooser
// (DOSYASEC.FRM), the database chooser (MDBSEC.FRM), the print settings
// dialog (YAZDIR.FRM) and the data browsing form of the database project.
#include <filesystem>
#include <string_view>

#include "base/line_list.h"
#include "base/status.h"

namespace tezgah::vblib {

LineList DosyasecFrmLines();
LineList MdbsecFrmLines();
LineList YazdirFrmLines();
// The data form named `formName` over `table` of the database file
// `databaseFile` (as the form's Form_Load names it).
LineList VerilerFrmLines(std::string_view formName, std::string_view databaseFile, std::string_view table);

// Each writes its file by WriteFrmFile: missing folders are made.
Status YAZ_DOSYASEC(const std::filesystem::path& path);
Status YAZ_MDBSEC_FRM(const std::filesystem::path& path);
Status YAZ_YAZDIR_FRM(const std::filesystem::path& path);
Status YAZ_VERILER_FRM(const std::filesystem::path& path, std::string_view formName, std::string_view databaseFile,
                       std::string_view table);

}  // namespace tezgah::vblib
