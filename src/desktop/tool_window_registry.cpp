#include "desktop/tool_window_registry.h"

namespace tezgah {

void ToolWindowRegistry::add(const std::string& name, ToolWindowFactory factory) {
  factories_[name] = std::move(factory);
}

const ToolWindowFactory* ToolWindowRegistry::find(const std::string& name) const {
  const auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace tezgah
