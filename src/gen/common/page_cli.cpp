#include "gen/common/page_cli.h"

#include <ostream>

#include "base/file_browser.h"
#include "base/cp1254.h"
#include "base/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

std::string PageTextForOutput(const LineList& lines, bool utf8) {
  std::string text = COL_TEXTBOX(lines);
  if (utf8) return text;
  cp1254::Unencodable problem;
  auto bytes = cp1254::Encode(text, &problem);
  if (!bytes) throw CliError(Status::Invalid("Sayfa Windows-1254 ile yazılamıyor: " + problem.describe() + " (--utf8 ile yazılabilir)"));
  return *bytes;
}

fs::path WorkspaceFromOption(const std::string& option) {
  std::error_code ec;
  const fs::path given = option.empty() ? fs::current_path(ec) : PathFromUtf8(option);
  if (ec) throw CliError(Status::NotFound("Çalışma klasörü bulunamadı: " + ec.message()));
  const fs::path absolute = fs::absolute(given, ec);
  return ec ? given : absolute.lexically_normal();
}

void PrintPaths(std::ostream& out, const std::vector<fs::path>& paths) {
  for (const auto& p : paths) out << PathToUtf8(p) << "\n";
}

void OpenFolderOrFail(const fs::path& folder) {
  if (Status opened = OpenFolderInFileBrowser(folder); !opened) throw CliError(opened);
}

void TellKept(std::ostream& err, const std::optional<HeldRecords>& kept) {
  if (kept) err << KeptNote(*kept) << " (değiştirmek için " << kReplaceDataFlag << ")\n";
}

}  // namespace tezgah
