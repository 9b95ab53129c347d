#pragma once
#include "base/cli.h"

namespace tezgah {

// `tezgah code ...` (progcopy) and `tezgah dizi ...` (DIZI) without their windows.
void InstallTextCodeCommands(CLI::App& app, CliContext& context);

}  // namespace tezgah
