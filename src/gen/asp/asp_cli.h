#pragma once
// tezgah asp show|save: the ASP generator without its window.
#include "base/cli.h"

namespace tezgah {
void InstallAspCommands(CLI::App& app, CliContext& context);
}  // namespace tezgah
