#pragma once
namespace tezgah {
class ToolWindowRegistry;
// Opens the main menu over the program's windows and runs until the program
// ends; returns the exit status.
int RunDesktop(int argc, char** argv, const ToolWindowRegistry& windows);
}  // namespace tezgah
