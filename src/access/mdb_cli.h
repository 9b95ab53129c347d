#pragma once
// tezgah mdb tables|fields|rows|exec|create: Access files without a window.
#include "base/cli.h"

namespace tezgah {
void InstallMdbCommands(CLI::App& app, CliContext& context);
}  // namespace tezgah
