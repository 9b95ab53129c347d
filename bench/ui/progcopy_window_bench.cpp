// How much memory PROGRAM OLUŞTURUCU takes for a 50 MB text file, as the
// user meets it: the window shown (offscreen), a click on the file, and
// TÜMÜNÜ KOPYALA. Each step runs in a child process of its own so that its
// peak is its own; printed beside the window's peak before the step.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/settings.h"
#include "textcode/ui/progcopy_window.h"

using namespace tezgah;
namespace fs = std::filesystem;

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const fs::path dir = fs::temp_directory_path() / "tezgah-progcopy-bench";
  fs::create_directories(dir);
  {
    // Web-page-like lines: indents, quotes, Turkish letters, blank lines.
    std::ofstream out(dir / "BUYUK.HTM", std::ios::binary);
    std::size_t written = 0;
    for (std::size_t k = 0; written < 50u * 1024 * 1024; ++k) {
      std::string line = std::string(k % 8, ' ') + "<td class=\"h\">\xDE" "ehir \xE7i\xE7" "ek " +
                         std::string(k % 60, 'x') + " \"" + std::to_string(k) + "\"</td>";
      if (k % 10 == 0) line.clear();
      line += "\r\n";
      out << line;
      written += line.size();
    }
  }
  const double fileMb = fs::file_size(dir / "BUYUK.HTM") / 1048576.0;
  std::printf("file: %.1f MB\n", fileMb);
  const char* steps[] = {"click", "copy all"};
  for (int step = 0; step < 2; ++step) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      QApplication app(argc, argv);
      MemorySettings settings;
      settings.set(setting::WorkspaceFolder, dir.string());
      ProgCopyWindow window(settings);
      window.showModally();
      QTest::qWaitForWindowExposed(&window);
      window.SetFolder(dir);
      const long before = PeakKilobytes();
      QElapsedTimer clock;
      clock.start();
      if (step == 0) {
        window.File1->setCurrentRow(0);  // the highlight converts
      } else {
        window.TUMUNUKOPYALA->trigger();
      }
      const long peak = PeakKilobytes();
      std::printf("  %-9s %6lld ms  window before %.0f MB, peak %.0f MB (%.1fx the file)\n", steps[step],
                  static_cast<long long>(clock.elapsed()), before / 1024.0, peak / 1024.0, peak / 1024.0 / fileMb);
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  fs::remove_all(dir);
}
