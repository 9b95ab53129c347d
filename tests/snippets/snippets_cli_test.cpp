// tezgah html|js|calc: bytes, encodings and refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "snippets/calc_pages.h"
#include "snippets/html_board.h"
#include "snippets/js_board.h"
#include "base/cp1254.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {
namespace fs = std::filesystem;

std::string Tezgah(const std::string& args) { return "'" + TezgahBinary().string() + "' " + args; }

TEST(SnippetsCli, BoxesAreWindows1254UnlessUtf8) {
  const auto box = RunCommand(Tezgah("html box 3"));
  ASSERT_EQ(box.status, 0) << box.err;
  EXPECT_EQ(box.out, *cp1254::Encode(snippets::HtmlBoxText(3)));
  const auto utf8 = RunCommand(Tezgah("js box 2 --utf8"));
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(utf8.out, snippets::JsBoxText(2));
  const auto chr = RunCommand(Tezgah("js chr 'aş'"));
  EXPECT_EQ(chr.out, "chr(97).chr(254)\n");
}

TEST(SnippetsCli, BadRequestsFailWithAMessage) {
  for (const char* args : {"html box 15", "js box -1", "calc page 7", "html select", "js chr '中'",
                           "html select --values-left /nonexistent/lines.txt",
                           "html select --values-left --values-right /dev/null"}) {
    SCOPED_TRACE(args);
    const auto r = RunCommand(Tezgah(args) + " < /dev/null");
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(SnippetsCli, SavedPageIsThePageAndOneMoreLineEnd) {
  const fs::path dir = FreshTempDir("snippets-cli");
  const fs::path file = dir / "DİK ÜÇGEN HESAPLAMA.htm";
  const auto r = RunCommand(Tezgah("calc page 0 --save '" + file.string() + "'"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFileBytes(file), *cp1254::Encode(snippets::CalcPageText(0)) + "\r\n");
  const auto shown = RunCommand(Tezgah("calc page 0"));
  EXPECT_EQ(shown.out, *cp1254::Encode(snippets::CalcPageText(0)));
}

}  // namespace
}  // namespace tezgah::test
