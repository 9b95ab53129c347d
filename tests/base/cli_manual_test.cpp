// The manual page and completion writers on a small command tree of their own.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fstream>

#include "base/cli_frame.h"
#include "base/cli_manual.h"
#include "support/test_paths.h"

namespace tezgah::test {
namespace {

TEST(CliManual, TextThatLooksLikeRoffIsShownAsWritten) {
  // In roff a line that begins with a dot or an apostrophe is read as a request and a backslash
  // starts an escape, so these descriptions hold all three; copied unescaped, they would vanish or
  // misprint.
  CLI::App app{"Deneme: bir araç.\n.satır başında nokta ve \\ ters bölü"};
  app.name("deneme");
  UseTurkishFrame(app, "deneme 1.2");
  CLI::App* tool = app.add_subcommand("tool", "'tırnakla başlayan açıklama");
  std::string file;
  tool->add_option("FILE", file, "Okunacak dosya; C:\\yol de olur")->required();
  bool dryRun = false;
  tool->add_flag("--dry-run", dryRun, "Hiçbir şey yazmaz");

  const std::string page = ManualPage(app, "1.2");
  EXPECT_NE(page.find(".TH DENEME 1 \"\" \"deneme 1.2\""), std::string::npos) << page;
  // A zero-width \& in front moves the dot or apostrophe off the start of the line, \e prints a
  // backslash and \- a plain minus.
  EXPECT_NE(page.find("\n\\&.satır başında"), std::string::npos) << page;
  EXPECT_NE(page.find("\n\\&'tırnakla"), std::string::npos) << page;
  EXPECT_NE(page.find("C:\\eyol"), std::string::npos) << page;
  EXPECT_NE(page.find("\\-\\-dry\\-run"), std::string::npos) << page;

  TEZGAH_NEED(ProgramMissing("man"));
  const std::filesystem::path file1 = FreshTempDir("cli-manual") / "deneme.1";
  std::ofstream(file1, std::ios::binary) << page;
  // A formatter warning would land on stderr, which must stay empty. The width of 120 leaves room
  // for the phrases searched for below, since one wrapped over two lines would not be found.
  const CommandResult shown = RunCommand("MANWIDTH=120 man --warnings -E UTF-8 -l '" + file1.string() + "'");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.err, "");
  for (const char* text : {".satır başında nokta ve \\ ters bölü", "'tırnakla başlayan açıklama",
                           "deneme tool [SEÇENEKLER] DOSYA", "C:\\yol de olur", "--dry-run"}) {
    EXPECT_NE(shown.out.find(text), std::string::npos) << text << "\n" << shown.out;
  }
}

TEST(CliManual, CompletionKnowsEachLevelsWords) {
  CLI::App app{"Deneme"};
  app.name("deneme");
  UseTurkishFrame(app, "deneme 1.2");
  CLI::App* tool = app.add_subcommand("tool", "Araç");
  bool quiet = false;
  // add_subcommand returns the new command, so --quiet belongs to run, not to tool.
  tool->add_subcommand("run", "Çalıştırır")->add_flag("-q,--quiet", quiet, "Sessiz");
  const std::string script = BashCompletion(app);
  EXPECT_NE(script.find("complete -o default -F _deneme deneme\n"), std::string::npos) << script;
  // The case label is the path of commands, a blank before each name: '' at the top, ' tool run'
  // two levels down.
  EXPECT_NE(script.find("'') commands='tool' options='-h --help --version' ;;"), std::string::npos) << script;
  EXPECT_NE(script.find("' tool run') commands='' options='-h --help -q --quiet' ;;"), std::string::npos) << script;
}

}  // namespace
}  // namespace tezgah::test
