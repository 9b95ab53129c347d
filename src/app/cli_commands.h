#pragma once
#include "base/cli.h"

namespace tezgah {
// The program's whole command line: the Turkish frame and every tool's commands.
void BuildCommandLine(CLI::App& app, CliContext& context);

// Runs `tezgah <tool> <command> ...`; returns the exit status.
int RunCommandLine(int argc, char** argv, Settings& settings, SecretProtection& secrets);
}  // namespace tezgah
