#pragma once
// Reading the program's help as a user reads it.
#include <sstream>
#include <string>
#include <vector>

namespace tezgah::test {

// The names listed under a help text's commands heading.
inline std::vector<std::string> ListedCommands(const std::string& help, const std::string& heading = "Komutlar:") {
  std::vector<std::string> names;
  std::istringstream in(help);
  bool inCommands = false;
  for (std::string line; std::getline(in, line);) {
    if (line == heading) {
      inCommands = true;
    } else if (line.empty() || line[0] != ' ') {
      inCommands = false;
    } else if (inCommands && line.size() > 2 && line[2] != ' ') {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return names;
}

}  // namespace tezgah::test
