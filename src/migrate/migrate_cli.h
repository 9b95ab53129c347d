#pragma once
#include "base/cli.h"

namespace tezgah {

// `tezgah migrate FILE --to mysql ...`: a whole Access database onto another server.
void InstallMigrateCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
