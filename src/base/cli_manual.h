#pragma once
// The manual page and the bash completion of the command line, written from
// its own command tree and help layout, so they say what --help says.
#include <string>

namespace CLI {
class App;
}

namespace tezgah {

// A roff manual page (section 1, UTF-8) for the top command and every
// command below it.
std::string ManualPage(const CLI::App& top, const std::string& version);

// A bash completion script: command names at each level, each command's
// options, file names elsewhere.
std::string BashCompletion(const CLI::App& top);

}  // namespace tezgah
