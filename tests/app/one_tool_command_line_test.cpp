// The program builds only the commands of the tool a call names. Whatever
// the narrowed tree says (help, every parser failure) must be what the
// whole tree says, in either language; and the installers' list of the
// tools each adds must match what it adds.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "cli_commands.h"
#include "base/cli_frame.h"
#include "base/localized_stream.h"
#include "base/settings.h"
#include "base/ui_language.h"
#include "secrets/key_file_secrets.h"

namespace tezgah::test {
namespace {

struct Printed {
  int status;
  std::string out, err;
  bool operator==(const Printed&) const = default;
};

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

// One call of the program, parsed by the tree built for it: the whole one,
// or the one of the tool its first word names.
Printed Parse(const std::vector<std::string>& args, bool narrowed) {
  MemorySettings settings;
  KeyFileSecrets secrets{std::filesystem::path{}};
  std::ostringstream out, errText;
  LocalizedStream localizedErr(errText);
  std::ostream& err = SpeaksEnglish() ? static_cast<std::ostream&>(localizedErr) : errText;
  CliContext context{out, err, settings, secrets};
  CLI::App app;
  BuildCommandLine(app, context, narrowed && !args.empty() ? std::string_view(args.front()) : std::string_view());
  // No command may run here: once the parser is through, the call ends as
  // help does, before any command's own work.
  app.parse_complete_callback([] { throw CLI::Success(); });
  std::vector<const char*> argv = {"tezgah"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  const int status = RunCliCommand(app, static_cast<int>(argv.size()), argv.data(), out, err);
  err.flush();
  return {status, out.str(), errText.str()};
}

// Every command path of the whole tree below the top: {"mdb"}, {"mdb", "tables"}, ...
void CollectPaths(const CLI::App& app, std::vector<std::string> path, std::vector<std::vector<std::string>>& paths) {
  for (const CLI::App* sub : app.get_subcommands({})) {
    std::vector<std::string> next = path;
    next.push_back(sub->get_name());
    paths.push_back(next);
    CollectPaths(*sub, next, paths);
  }
}

std::vector<std::vector<std::string>> CommandPaths() {
  MemorySettings settings;
  KeyFileSecrets secrets{std::filesystem::path{}};
  CliContext context{std::cout, std::cerr, settings, secrets};
  CLI::App app;
  BuildCommandLine(app, context);
  std::vector<std::vector<std::string>> paths;
  CollectPaths(app, {}, paths);
  return paths;
}

class OneToolCommandLine : public ::testing::Test {
 protected:
  void TearDown() override { SetProgramLanguage(UiLanguage::Turkish); }
};

TEST_F(OneToolCommandLine, SaysWhatTheWholeTreeSaysForEveryCommand) {
  const auto paths = CommandPaths();
  ASSERT_GT(paths.size(), 40u);
  // After each command's words: help, nothing more, an unknown option, a
  // stray word, another tool's name, a value in place of a missing option's.
  const std::vector<std::vector<std::string>> tails = {
      {"--help"}, {}, {"--no-such-option"}, {"no-such-word"}, {"asp"}, {"vb", "list"}, {"x", "y", "z", "--version"},
      {"-h", "extra"}, {"--", "-x"},
  };
  std::vector<std::vector<std::string>> calls = {
      {}, {"--help"}, {"--version"}, {"mbd", "tables"}, {"MDB"}, {"--help", "mdb"}, {""},
  };
  for (const auto& path : paths) {
    for (const auto& tail : tails) {
      std::vector<std::string> call = path;
      call.insert(call.end(), tail.begin(), tail.end());
      calls.push_back(call);
    }
  }
  for (const UiLanguage language : {UiLanguage::Turkish, UiLanguage::English}) {
    SetProgramLanguage(language);
    for (const auto& call : calls) {
      const Printed whole = Parse(call, false);
      const Printed narrowed = Parse(call, true);
      EXPECT_EQ(narrowed, whole) << "tezgah " << Joined(call) << "\nnarrowed:\n"
                                 << narrowed.out << narrowed.err << "\nwhole:\n"
                                 << whole.out << whole.err;
      // The help was printed indeed, and the parser refused what it should:
      // not the same failure twice, nor two silences.
      if (call.size() > 1 && call.back() == "--help") {
        EXPECT_EQ(whole.status, 0) << Joined(call);
        EXPECT_NE(whole.out.find(" tezgah " + Joined({call.begin(), call.end() - 1})), std::string::npos)
            << whole.out;
      }
      if (!call.empty() && call.back() == "--no-such-option") {
        EXPECT_EQ(whole.status, 2) << Joined(call);
        EXPECT_NE(whole.err.find("tezgah: "), std::string::npos) << Joined(call) << "\n" << whole.err;
      }
    }
  }
}

TEST_F(OneToolCommandLine, EachInstallerAddsTheToolsItIsListedWith) {
  MemorySettings settings;
  KeyFileSecrets secrets{std::filesystem::path{}};
  CliContext context{std::cout, std::cerr, settings, secrets};
  std::set<std::string> listed;
  for (const ToolInstaller& installer : ToolInstallers()) {
    CLI::App app;
    installer.install(app, context);
    std::set<std::string> added, named;
    for (const CLI::App* sub : app.get_subcommands({})) added.insert(sub->get_name());
    for (std::string_view tool : installer.tools) {
      if (!tool.empty()) named.emplace(tool), listed.emplace(tool);
    }
    EXPECT_EQ(added, named);
  }
  // Together they are the whole tree's tools.
  std::set<std::string> whole;
  for (const auto& path : CommandPaths()) {
    if (path.size() == 1) whole.insert(path[0]);
  }
  EXPECT_EQ(whole, listed);
}

}  // namespace
}  // namespace tezgah::test
