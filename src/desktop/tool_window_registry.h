#pragma once
// The tool windows the main menu can open, by window name ("asp", "php",
// "makemdb", ...). A menu button whose window is not registered stays
// disabled. The program adds its windows (src/app/tool_window_list.cpp).
#include <functional>
#include <map>
#include <string>

class QWidget;

namespace tezgah {

class Settings;
class ToolWindow;

// Builds a fresh window (with its layout's defaults) owned by `parent`.
using ToolWindowFactory = std::function<ToolWindow*(Settings& settings, QWidget* parent)>;

class ToolWindowRegistry {
 public:
  void add(const std::string& name, ToolWindowFactory factory);
  // Null when no such window exists yet.
  const ToolWindowFactory* find(const std::string& name) const;

 private:
  std::map<std::string, ToolWindowFactory> factories_;
};

// Registers every window the program has; the program defines it.
void RegisterToolWindows(ToolWindowRegistry& registry);

}  // namespace tezgah
