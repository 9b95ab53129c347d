#pragma once
#include "base/cli.h"

namespace tezgah {

// `tezgah vb ...`: the Visual Basic code library without its window.
void InstallVbCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
