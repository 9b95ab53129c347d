#pragma once
#include "shell/cli.h"

namespace tezgah {
// Runs `tezgah <tool> <command> ...`; returns the exit status.
int RunCommandLine(int argc, char** argv, Settings& settings, SecretProtection& secrets);
}  // namespace tezgah
