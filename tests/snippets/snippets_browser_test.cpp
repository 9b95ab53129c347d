// The boards' fragments and the calculation pages, written by the command
// line, run in headless Chromium (tests/node/snippet_pages.mjs holds the
// checks of each).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

std::string Tezgah(const std::string& args) { return "'" + TezgahBinary().string() + "' " + args; }

std::string BrowserMissing() {
  if (RunCommand("command -v node").status != 0) return "node yok";
  if (!fs::exists(SourceDir() / "tests/node/node_modules/playwright-core/package.json"))
    return "playwright-core kurulu değil (tests/node içinde npm ci)";
  if (!fs::exists("/usr/bin/chromium")) return "chromium yok (Debian paketi chromium)";
  return "";
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

void MustRun(const std::string& command) {
  const auto r = RunCommand(command);
  ASSERT_EQ(r.status, 0) << command << "\n" << r.err;
}

TEST(SnippetsInBrowser, EveryFragmentAndPageWorks) {
  TEZGAH_NEED(BrowserMissing());
  const fs::path dir = FreshTempDir("snippets-browser");
  const std::string d = dir.string() + "/";
  for (int k = 0; k < 15; ++k) MustRun(Tezgah("html box " + std::to_string(k) + " --utf8 > '" + d + "html_" + std::to_string(k) + ".txt'"));
  for (int k = 0; k < 22; ++k) MustRun(Tezgah("js box " + std::to_string(k) + " --utf8 > '" + d + "js_" + std::to_string(k) + ".txt'"));
  // Typed lines with quotes, "<", "&", a three-part line that is left out and
  // a blank one; read in Windows-1254 from a file, and from standard input.
  Write(dir / "lines.txt", "A;1\r\n\"q<x>\";v\r\n  \r\nx;y;z\r\n<b>&;2\r\nC;\r\n");
  MustRun(Tezgah("html select --values-left '" + d + "lines.txt' > '" + d + "select_left.txt'"));
  MustRun(Tezgah("html select --values-right < '" + d + "lines.txt' > '" + d + "select_right.txt'"));
  for (int k = 0; k < 7; ++k) MustRun(Tezgah("calc page " + std::to_string(k) + " --save '" + d + "calc_" + std::to_string(k) + ".htm'"));
  const auto checks = RunCommand("node '" + (SourceDir() / "tests/node/snippet_pages.mjs").string() + "' '" + d + "'");
  EXPECT_EQ(checks.status, 0) << checks.out << checks.err;
  EXPECT_EQ(checks.out.find("FAIL"), std::string::npos) << checks.out;
}

}  // namespace
}  // namespace tezgah::test
