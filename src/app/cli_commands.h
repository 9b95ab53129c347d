#pragma once
#include <array>
#include <span>
#include <string_view>

#include "base/cli.h"

namespace tezgah {

// One installer and the tools (top-level commands) it adds; unused places
// are empty.
struct ToolInstaller {
  std::array<std::string_view, 3> tools;
  CliInstaller install;
};
// Every installer, in the order `tezgah --help` lists the tools.
std::span<const ToolInstaller> ToolInstallers();

// The program's command line: the Turkish frame and the tools' commands;
// every tool's, or only those of `tool` when it names one exactly.
void BuildCommandLine(CLI::App& app, CliContext& context, std::string_view tool = {});

// Runs `tezgah <tool> <command> ...`; returns the exit status.
int RunCommandLine(int argc, char** argv, Settings& settings, SecretProtection& secrets);
}  // namespace tezgah
