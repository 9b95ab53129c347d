#pragma once
#include "base/cli.h"

namespace tezgah {

// `tezgah mdb sample` and `tezgah mdb catalogue`, added to the "mdb" command.
void InstallAccessSampleCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
