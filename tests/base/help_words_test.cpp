// The command line's help speaks of what a user sees in the windows (a
// box's label, a check box's caption) or of what a value is for, never of
// the names the windows' code gives its widgets.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace tezgah::test {
namespace {

std::string Help(const std::string& command) {
  const auto run = RunCommand("TEZGAH_SETTINGS_FILE=/nonexistent/settings.ini '" + TezgahBinary().string() + "' " +
                              command + " --help");
  EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
  return run.out;
}

// The names under "Komutlar:" of one help text.
std::vector<std::string> Subcommands(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream lines(help);
  bool listing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Komutlar:")) {
      listing = true;
    } else if (listing && line.starts_with("  ") && line.size() > 2 && line[2] != ' ') {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    } else if (listing && !line.starts_with("  ")) {
      listing = false;
    }
  }
  return names;
}

TEST(HelpWords, NoWidgetNamesAnywhereInTheHelpTree) {
  const std::regex widget(R"(\b(Text|Check|Command|Option|Combo|List|File|Label|Frame)[0-9]+|\bB_[A-Z]+|MDB_TABLOLAR)");
  std::vector<std::string> pending = {""};
  std::size_t seen = 0;
  while (!pending.empty()) {
    const std::string command = pending.back();
    pending.pop_back();
    const std::string help = Help(command);
    ++seen;
    std::smatch found;
    EXPECT_FALSE(std::regex_search(help, found, widget)) << "tezgah " << command << " --help: " << found.str();
    for (const std::string& sub : Subcommands(help)) pending.push_back(command.empty() ? sub : command + " " + sub);
  }
  EXPECT_GT(seen, 40u);  // every tool and its commands were read
}

}  // namespace
}  // namespace tezgah::test
