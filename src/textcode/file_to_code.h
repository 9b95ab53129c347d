#pragma once
// progcopy's conversions: a text file turned into Visual Basic procedures
// that reproduce it, the combined program of a folder's files, and the
// character-conversion function of UTF8.TXT.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_list.h"
#include "base/status.h"
#include "textcode/vb_names.h"

namespace tezgah::textcode {

enum class Conversion {
  Writer,      // FORMAT_DOSYA, "DOSYAYA YAZMA"
  Collection,  // FORMAT_DIZI, "DIZI OLUŞTURMA"
  Content,     // FORMAT_İÇERİK, "İÇERİK"
  Hooks,       // FORMAT_DIZI_EKLEME, "TEK EKLEME"
  TextBox,     // FORMAT_TEXT1, "TEXT1"
};

inline constexpr std::string_view kDefaultPattern = "*.TXT;*.PHP;*.HTM;*.ASP";
inline constexpr std::string_view kDefaultPrefix = "PROG";

// The conversion of a file's bytes (Windows-1254) into UTF-8 lines.
// `name` is the file's name as listed, `names` its procedure names.
LineList ConvertText(Conversion conversion, std::string_view name, const ProcedureNames& names,
                     std::string_view bytes);

// The same, one line at a time (without its CR LF), so that a large file's
// conversion need not be held whole; the sink answers false to stop, and the
// call then answers false.
using LineSink = std::function<bool(std::string_view line)>;
bool ConvertTextLines(Conversion conversion, std::string_view name, const ProcedureNames& names,
                      std::string_view bytes, const LineSink& sink);

inline constexpr std::string_view kConversionStopped = "dönüştürme durduruldu";
inline constexpr std::string_view kCopyStopped = "kopyalama durduruldu";

// The files of `folder` that `pattern` lists ("*.TXT;*.PHP", letters in any
// case), in the order the window lists them.
std::vector<std::string> ListedFiles(const std::filesystem::path& folder, std::string_view pattern);

// Reads listed[index] from `folder` and converts it; a file that cannot be
// read is a failure that names it.
Result<LineList> ConvertListedFile(Conversion conversion, const std::filesystem::path& folder,
                                   const std::vector<std::string>& listed, std::size_t index);
// The same into a sink; a stop is a Refused failure saying kConversionStopped.
Status ConvertListedFileLines(Conversion conversion, const std::filesystem::path& folder,
                              const std::vector<std::string>& listed, std::size_t index, const LineSink& sink);

// Told before each file (its index in the list) and every kProgressLines
// lines, with the lines made so far; false stops the copy.
using CopyProgress = std::function<bool(std::size_t file, std::size_t lines)>;
inline constexpr std::size_t kProgressLines = 8192;

// "TÜMÜNÜ KOPYALA": the whole clipboard text (UTF-8) for the listed files.
// `prefix` is the folder the run block's calls write below the program's
// folder. Fails, naming the file, when a listed file cannot be read.
// A stop is a Refused failure saying kCopyStopped.
Result<std::string> CopyAllText(Conversion conversion, const std::filesystem::path& folder,
                                const std::vector<std::string>& listed, std::string_view prefix,
                                const CopyProgress& progress = {});

// The 28 lines of UTF8.TXT, and writing them (Windows-1254, CR LF) into
// `folder`, replacing the file.
LineList Utf8FunctionLines();
inline constexpr std::string_view kUtf8FileName = "UTF8.TXT";
// Guarded from `workingFolder` when the folder lies below it (see
// GuardedFolderFor), else from the folder itself.
Status WriteUtf8File(const std::filesystem::path& folder, const std::filesystem::path& workingFolder = {});

}  // namespace tezgah::textcode
