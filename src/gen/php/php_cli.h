#pragma once
// tezgah php show PAGE | tezgah php save: the PHP page set without the window.
#include "base/cli.h"

namespace tezgah {

void InstallPhpCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
