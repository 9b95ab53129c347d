#include "base/ini_settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/utf8.h"

namespace tezgah {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// UTF-16 units (from the files' escapes) as UTF-8, pairs joined.
void AppendUtf16(std::string& out, const std::u16string& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    utf8::Append(out, c);
  }
}

// The next entry of the file from `pos`, cut where QSettings cuts it: a line
// break inside quotes or after a backslash continues it, a ";" outside
// quotes ends it (the rest of the line is a comment). `equals` is the
// position in `line` of the first "=" outside quotes, or kNone. False at the end.
bool NextLine(std::string_view data, std::size_t& pos, std::string_view& line, std::size_t& equals) {
  std::size_t start = pos;
  while (start < data.size() && IsBlank(data[start])) ++start;
  std::size_t at = kNone;
  bool inQuotes = false;
  std::size_t i = start;
  while (i < data.size()) {
    const char c = data[i++];
    if (c == '=') {
      if (!inQuotes && at == kNone) at = i - 1;
    } else if (c == '\n' || c == '\r') {
      if (!inQuotes) {
        --i;
        break;
      }
    } else if (c == '\\') {
      if (i < data.size()) {
        const char next = data[i++];
        if (i < data.size() && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n'))) ++i;
      }
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ';') {
      if (i == start + 1) {  // a comment line: the entry begins after it
        while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < data.size() && IsBlank(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  line = data.substr(start, i - start);
  equals = at == kNone ? kNone : at - start;
  return !line.empty();
}

// A key or group name: "%XX" and "%UXXXX" stand for a character, "\" for "/".
std::string UnescapedKey(std::string_view key) {
  std::u16string units;
  for (std::size_t i = 0; i < key.size();) {
    if (key[i] == '\\') {
      units += u'/';
      ++i;
      continue;
    }
    if (key[i] == '%' && i + 1 < key.size()) {
      const std::size_t first = key[i + 1] == 'U' ? i + 2 : i + 1;
      const std::size_t digits = key[i + 1] == 'U' ? 4 : 2;
      char16_t unit = 0;
      bool ok = first + digits <= key.size();
      for (std::size_t d = 0; ok && d < digits; ++d) {
        const int v = HexDigit(key[first + d]);
        ok = v >= 0;
        unit = static_cast<char16_t>(unit * 16 + v);
      }
      if (ok) {
        units += unit;
        i = first + digits;
        continue;
      }
    }
    const char32_t c = utf8::Next(key, i);
    if (c >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  std::string out;
  AppendUtf16(out, units);
  return out;
}

// A value's text: backslash escapes (C's, "\xHH..." and octal), quoted
// parts kept as they are, blanks around unquoted text dropped. A value with
// a "," outside quotes is a list, which reads as no text.
std::string UnescapedValue(std::string_view raw) {
  std::string out;
  bool inQuotes = false, quoted = false, list = false;
  std::size_t i = 0;
  std::size_t keep = 0;  // blanks at the end are dropped down to here
  const auto skipBlanks = [&] {
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    keep = out.size();
  };
  skipBlanks();
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\\') {
      if (++i >= raw.size()) break;
      const char e = raw[i++];
      static constexpr std::string_view kFrom = "abfnrtv\"?'\\", kTo = "\a\b\f\n\r\t\v\"?'\\";
      if (const auto k = kFrom.find(e); k != kNone) {
        out += kTo[k];
      } else if ((e == 'x' && i < raw.size() && HexDigit(raw[i]) >= 0) || (e >= '0' && e <= '7')) {
        const int base = e == 'x' ? 16 : 8;
        char32_t v = e == 'x' ? 0 : static_cast<char32_t>(e - '0');
        for (int d; i < raw.size() && (d = HexDigit(raw[i])) >= 0 && d < base; ++i) v = (v * base + d) & 0xFFFF;
        utf8::Append(out, v);
      } else if ((e == '\n' || e == '\r') && i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e) {
        ++i;  // a continued line
      }
      keep = out.size();
    } else if (c == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) skipBlanks();
    } else if (c == ',' && !inQuotes) {
      list = true;
      ++i;
      skipBlanks();
      quoted = false;
    } else {
      const std::size_t end = raw.find_first_of("\\\",", i + 1);
      out.append(raw.substr(i, end == kNone ? kNone : end - i));
      i = end == kNone ? raw.size() : end;
    }
  }
  if (list) return {};
  if (!quoted) {
    while (out.size() > keep && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  }
  // What the writer puts before a text that begins with "@", or before one
  // of another type; the program keeps texts only.
  if (out.rfind("@@", 0) == 0) return out.substr(1);
  if (!out.empty() && out.front() == '@' && out.back() == ')') {
    for (std::string_view text : {"@String(", "@ByteArray("}) {
      if (out.rfind(text, 0) == 0) return out.substr(text.size(), out.size() - text.size() - 1);
    }
    for (std::string_view typed : {"@Invalid(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
      if (out.rfind(typed, 0) == 0) return {};
    }
  }
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  }
  return true;
}

// Every key of one file (groups joined with "/"), the last of a key counting.
std::map<std::string, std::string> ReadFile(const std::filesystem::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file, std::ios::binary);  // no file: no values
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string_view data = text;
  if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.remove_prefix(3);
  std::string group;  // with its "/", empty for [General]
  std::string_view line;
  std::size_t pos = 0, equals = kNone;
  while (NextLine(data, pos, line, equals)) {
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      const std::string_view name = Trimmed(line.substr(1, close == kNone ? kNone : close - 1));
      if (EqualsNoCase(name, "general")) {
        group.clear();
      } else {
        group = (EqualsNoCase(name, "%general") ? std::string(name.substr(1)) : UnescapedKey(name)) + "/";
      }
    } else if (equals != kNone) {
      values[group + UnescapedKey(Trimmed(line.substr(0, equals)))] = UnescapedValue(line.substr(equals + 1));
    }
  }
  return values;
}

}  // namespace

std::vector<std::filesystem::path> IniSettings::DefaultFiles() {
  if (const char* file = std::getenv("TEZGAH_SETTINGS_FILE"); file && *file) return {file};
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    config = std::filesystem::path(home && *home ? home : "/") / ".config";
  }
  const std::filesystem::path system = "/etc/xdg";  // Debian's Qt keeps its system-wide settings here
  // Earlier command-line-only builds read Tezgah.conf; one kept by hand still serves, beneath them all.
  return {config / "Tezgah" / "Tezgah.ini", config / "Tezgah.ini", system / "Tezgah" / "Tezgah.ini",
          system / "Tezgah.ini", config / "Tezgah" / "Tezgah.conf"};
}

IniSettings::IniSettings(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) values_.merge(ReadFile(file));  // keeps the keys already there
}

std::string IniSettings::get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(std::string(key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

void IniSettings::set(std::string_view key, std::string_view value) { values_[std::string(key)] = value; }

}  // namespace tezgah
