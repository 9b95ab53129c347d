#pragma once
// tezgah html|js|calc: the snippet boards and the example pages headless.
#include "base/cli.h"

namespace tezgah {

void InstallSnippetCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
