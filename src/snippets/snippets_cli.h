#pragma once
// tezgah html|js|calc: the snippet boards and the example pages headless.
#include "shell/cli.h"

namespace tezgah {

void InstallSnippetCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
