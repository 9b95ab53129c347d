#include "platform/ini_settings.h"

#include <cstdlib>
#include <fstream>

namespace tezgah {

namespace {

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A value as the INI writer stores it: plain, or in double quotes with
// backslash escapes.
std::string Unquoted(const std::string& raw) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return raw;
  std::string out;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 2 < raw.size()) {
      const char c = raw[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      out += raw[i];
    }
  }
  return out;
}

}  // namespace

std::filesystem::path IniSettings::DefaultFile() {
  if (const char* file = std::getenv("TEZGAH_SETTINGS_FILE"); file && *file) return file;
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::filesystem::path(home) / ".config";
  }
  return config / "Tezgah" / "Tezgah.conf";
}

IniSettings::IniSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);  // no file: every setting has its default
  std::string line, group;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      if (group == "General") group.clear();
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, eq));
    values_[group.empty() ? key : group + "/" + key] = Unquoted(Trimmed(line.substr(eq + 1)));
  }
}

std::string IniSettings::get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(std::string(key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

void IniSettings::set(std::string_view key, std::string_view value) { values_[std::string(key)] = value; }

}  // namespace tezgah
