#pragma once
// "SQL BİLGİLERİNİ OLUŞTUR": the four files of the script set below the
// working folder (the script as Base/TSQL.TXT, the three pages in Base/T/),
// and the folder the browser opens.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mysql/converter_options.h"
#include "access/table_reading.h"
#include "base/line_list.h"
#include "base/outcome.h"
#include "base/status.h"

namespace tezgah::mysql {

// The file a ScriptFile's line 1 (Base\T\name or Base\name) names below
// `workspace`.
// Every part must be a plain name: an empty part (no database chosen), a
// path separator or ".." is refused, so nothing lands outside the folder.
Result<std::filesystem::path> ScriptFilePath(const std::filesystem::path& workspace, std::string_view line1);

// Base and T must each be one plain folder name.
Status CheckSetNames(std::string_view base, std::string_view T);

// Writes a ScriptFile as Windows-1254 with CR LF through a WorkspaceWriter:
// line 1 is the path, the other lines the content. Missing folders are
// made; the file replaces an existing one only once it is complete. A
// character Windows-1254 has no byte for fails the write (the message says
// where), leaving nothing new.
Status MSQL02_DOSYAYA_YAZ(const std::filesystem::path& workspace, const LineList& SATIRLAR);

// Writes a ScriptFile that arrives line by line (the table script): the
// lines go to a temporary file beside the target, which takes the target's
// place at Commit. Characters Windows-1254 has no byte for are written "?"
// and counted. Dropped without Commit, nothing is left behind.
class StreamedScriptFile {
 public:
  explicit StreamedScriptFile(std::filesystem::path workspace);
  ~StreamedScriptFile();
  StreamedScriptFile(const StreamedScriptFile&) = delete;
  StreamedScriptFile& operator=(const StreamedScriptFile&) = delete;

  // Line 1 opens the file; false once anything failed (see status()).
  bool Add(std::string_view line);
  Status Commit();
  const Status& status() const { return status_; }
  const std::filesystem::path& target() const { return target_; }
  std::size_t replaced() const { return replaced_; }

 private:
  struct Impl;
  std::filesystem::path workspace_, target_;
  Impl* impl_ = nullptr;
  Status status_;
  std::size_t replaced_ = 0;
  bool started_ = false;
};

// Called with the rows written so far; false cancels.
using ConvertProgress = std::function<bool(std::int64_t rows)>;

// Written: the script, then the three pages.
struct ConvertOutcome : Outcome {
  std::filesystem::path folder;  // Base/T/, the pages' folder
  std::int64_t rows = 0;
  std::size_t replaced = 0;  // characters of the data written as "?"
};

// The whole command for one table: script, index.htm, ekleform.php and
// oku.php, written as one set through a WorkspaceWriter: a refused name or
// link, a cancel or a failure leaves every file as it was and nothing new.
ConvertOutcome ConvertTable(const std::filesystem::path& workspace, const std::filesystem::path& mdb,
                            std::string_view table, const ConverterOptions& options,
                            const ConvertProgress& progress = {});

// DIZINE_GÖZAT's folder: the deepest existing folder along `folder` (a
// missing part is skipped, the ones after it still tried on top).
std::filesystem::path DeepestExistingFolder(const std::filesystem::path& folder);

}  // namespace tezgah::mysql
