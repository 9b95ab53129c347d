#pragma once
// The command line's frame, written in Turkish and said in English through
// the catalogue when the program speaks English: the help layout's words
// (usage, option and command headings, value kinds), the help and version
// flags, and the parser's own error messages. Set on the program's top
// command before any tool adds its commands, so that every command inherits
// it.
#include <ostream>
#include <string>

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace tezgah {

// Exit status of a command line the parser rejects (a missing, unknown or
// malformed argument).
inline constexpr int kUsageExitCode = 2;

void UseTurkishFrame(CLI::App& app, const std::string& versionLine);

// In English, every command's and option's description replaced by its
// English, so that the help, the manual page and the completion say it so.
// Called once the tools have added their commands.
void LocalizeCommandTree(CLI::App& app);

// Parses the arguments and runs the command they name, giving the exit
// status: 0 done (help and version too), 2 a command line the parser
// rejects, a CliError's own status, and 1 with "beklenmeyen hata" on `err`
// for anything else a command lets out, so that no failure ends as success.
int RunCliCommand(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The Turkish sentence for a parser error, without the program's prefix.
std::string TurkishParseError(const CLI::Error& error);

// The name an argument is shown under in help and error messages: Turkish,
// or the code's own English name.
std::string TurkishArgumentName(const std::string& name);

}  // namespace tezgah
