#pragma once
#include "base/cli.h"

namespace tezgah {

// `tezgah web ...`: the SQL Server and Access web-page windows without them.
void InstallWebCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
