#pragma once
#include "base/cli.h"

namespace tezgah {

// `tezgah mysql ...`: the Access-to-MySQL converter without its window.
void InstallMysqlCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
