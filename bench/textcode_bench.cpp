// How long progcopy takes to convert a 10 MB text file, and how much memory
// the conversion (file, lines and the box's text) takes beyond the program's
// own, per conversion. Each conversion runs in a child process so that its
// peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/line_list.h"
#include "textcode/file_to_code.h"

using namespace tezgah;
using namespace tezgah::textcode;
namespace fs = std::filesystem;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int main() {
  const fs::path dir = fs::temp_directory_path() / "tezgah-textcode-bench";
  fs::create_directories(dir);
  const std::size_t target = 10u * 1024 * 1024;
  {
    // Web-page-like lines of mixed length: indents, quotes, Turkish letters
    // (Windows-1254 bytes), blank lines.
    std::ofstream out(dir / "big.htm", std::ios::binary);
    std::size_t written = 0;
    for (std::size_t k = 0; written < target; ++k) {
      std::string line = std::string(k % 8, ' ') + "<td class=\"h\">" + "\xDE" "ehir \xE7" "i\xE7" "ek " +
                         std::string(k % 60, 'x') + " \"" + std::to_string(k) + "\"</td>";
      if (k % 10 == 0) line.clear();
      line += "\r\n";
      out << line;
      written += line.size();
    }
  }
  const std::uintmax_t size = fs::file_size(dir / "big.htm");
  std::printf("file: %.1f MB\n", size / 1048576.0);
  const struct {
    const char* name;
    Conversion conversion;
  } conversions[] = {{"writer", Conversion::Writer},   {"collection", Conversion::Collection},
                     {"content", Conversion::Content}, {"hooks", Conversion::Hooks},
                     {"textbox", Conversion::TextBox}};
  for (const auto& c : conversions) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      const long before = PeakKilobytes();
      const auto start = std::chrono::steady_clock::now();
      const auto lines = ConvertListedFile(c.conversion, dir, {"big.htm"}, 0);
      const std::string box = COL_TEXTBOX(*lines);
      const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
      const long peak = PeakKilobytes() - before;
      std::printf("  %-10s %7.1f ms  %6.1f MB output  peak +%.1f MB (%.1fx the file)\n", c.name, spent.count(),
                  box.size() / 1048576.0, peak / 1024.0, peak * 1024.0 / size);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  fs::remove_all(dir);
}
