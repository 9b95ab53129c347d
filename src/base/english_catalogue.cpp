#include "base/english_catalogue.h"

#include <algorithm>
#include <regex>
#include <unordered_map>
#include <vector>

#include "base/ui_language.h"

namespace tezgah {
namespace {

constexpr std::size_t kLongestPatternText = 2000;

// A pattern entry, its "{}" made into groups that take any text.
struct Pattern {
  std::regex turkish;
  std::string english;
  bool leadingValue;  // the text begins with a value
};

std::string RegexFor(std::string_view turkish) {
  static const std::string special = R"(\^$.|?*+()[]{})";
  std::string out;
  for (std::size_t i = 0; i < turkish.size(); ++i) {
    if (turkish.substr(i, 2) == "{}") {
      out += R"(([\s\S]*?))";
      ++i;
    } else if (turkish.substr(i, 3) == "{#}") {
      out += "([0-9]+)";
      i += 2;
    } else {
      if (special.find(turkish[i]) != std::string::npos) out += '\\';
      out += turkish[i];
    }
  }
  return out;
}

bool IsPattern(std::string_view turkish) {
  return turkish.find("{}") != std::string_view::npos || turkish.find("{#}") != std::string_view::npos;
}

const std::unordered_map<std::string_view, std::string_view>& ExactTexts() {
  static const auto exact = [] {
    std::unordered_map<std::string_view, std::string_view> built;
    for (const auto catalogue : {HelpCatalogue(), MessageCatalogue()}) {
      for (const CatalogueEntry& entry : catalogue) {
        if (!IsPattern(entry.turkish)) built.emplace(entry.turkish, entry.english);
      }
    }
    return built;
  }();
  return exact;
}

// Made on the first text that is no exact entry: the help finds all of its
// texts above, so a command line that succeeds compiles none of them.
const std::vector<Pattern>& Patterns() {
  static const auto patterns = [] {
    std::vector<Pattern> built;  // in the catalogue's order, which breaks ties
    for (const auto catalogue : {HelpCatalogue(), MessageCatalogue()}) {
      for (const CatalogueEntry& entry : catalogue) {
        const std::string_view turkish = entry.turkish;
        if (IsPattern(turkish)) built.push_back({std::regex(RegexFor(turkish)), entry.english, turkish.front() == '{'});
      }
    }
    return built;
  }();
  return patterns;
}

// The English pattern with the values put in: "{}" the next one, "{N}" the Nth.
std::string Filled(std::string_view english, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < english.size(); ++i) {
    if (english[i] == '{') {
      const std::size_t close = english.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view inside = english.substr(i + 1, close - i - 1);
        std::size_t index = next;
        bool placeholder = inside.empty();
        if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos) {
          index = static_cast<std::size_t>(std::stoul(std::string(inside))) - 1;
          placeholder = true;
        }
        if (placeholder && index < values.size()) {
          out += values[index];
          if (inside.empty()) ++next;
          i = close;
          continue;
        }
      }
    }
    out += english[i];
  }
  return out;
}

// The English of an entry that matches the whole text.
std::optional<std::string> EntryFor(std::string_view turkish) {
  if (const auto found = ExactTexts().find(turkish); found != ExactTexts().end()) {
    return std::string(found->second);
  }
  // Nothing to say, or a message longer than a line or two: a longer text (a statement, a file's line
  // quoted whole) is left as it is rather than matched at length.
  if (turkish.empty() || turkish.size() > kLongestPatternText) return std::nullopt;
  // Of the patterns that match, the one whose own words come first in the
  // text: "A okunamadı: B dosyası okunamadı: C" is A's failure, with B's inside.
  const std::string text(turkish);
  const Pattern* best = nullptr;
  std::smatch bestMatch;
  for (const Pattern& pattern : Patterns()) {
    std::smatch match;
    try {
      if (!std::regex_match(text, match, pattern.turkish)) continue;
    } catch (const std::regex_error&) {
      continue;  // too complex to match: no English rather than no message
    }
    const auto lead = [](const Pattern& p, const std::smatch& m) { return p.leadingValue ? m.length(1) : 0; };
    if (!best || lead(pattern, match) < lead(*best, bestMatch)) {
      best = &pattern;
      bestMatch = std::move(match);
    }
  }
  if (best) {
    std::vector<std::string> values;
    for (std::size_t i = 1; i < bestMatch.size(); ++i) {
      const std::string value = bestMatch[i].str();
      values.push_back(EnglishFor(value).value_or(value));
    }
    return Filled(best->english, values);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EnglishFor(std::string_view turkish) {
  if (auto whole = EntryFor(turkish)) return whole;
  if (turkish.size() > kLongestPatternText) return std::nullopt;
  // "what: reason" where the reason is an entry, as the system's word for a
  // failure after a file's name: the reason in English, and what failed too
  // where it is an entry of its own (a box's name).
  for (std::size_t colon = turkish.find(": "); colon != std::string_view::npos; colon = turkish.find(": ", colon + 1)) {
    if (auto reason = EntryFor(turkish.substr(colon + 2))) {
      const std::string_view what = turkish.substr(0, colon);
      return EntryFor(what).value_or(std::string(what)) + ": " + *reason;
    }
  }
  return std::nullopt;
}

std::string Localized(std::string_view turkish) {
  if (!SpeaksEnglish()) return std::string(turkish);
  return EnglishFor(turkish).value_or(std::string(turkish));
}

namespace {

// Whether a text leaves a double quote or a parenthesis open, as a message
// does whose value (a name with a line break in it, a server's reason of
// several lines) goes on in the next line.
bool LeavesOpen(std::string_view text) {
  return std::count(text.begin(), text.end(), '"') % 2 == 1 ||
         std::count(text.begin(), text.end(), '(') > std::count(text.begin(), text.end(), ')');
}

constexpr std::size_t kMostLinesOfOneMessage = 6;

}  // namespace

std::string LocalizedLines(std::string_view text) {
  if (!SpeaksEnglish()) return std::string(text);
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    // An indented line (a part of a list) keeps its indent.
    const std::size_t indent = std::min(lines[i].find_first_not_of(' '), lines[i].size());
    out += lines[i].substr(0, indent);
    const std::string_view line = lines[i].substr(indent);
    // A message that goes on in the lines below is read whole, where it has an entry.
    if (LeavesOpen(line)) {
      std::string message(line);
      for (std::size_t next = i + 1; next < lines.size() && next - i < kMostLinesOfOneMessage; ++next) {
        message += '\n';
        message += lines[next];
        if (LeavesOpen(message)) continue;
        if (const std::string whole = Localized(message); whole != message) {
          out += whole;
          i = next;
          message.clear();
        }
        break;
      }
      if (message.empty()) continue;
    }
    out += Localized(line);
  }
  return out;
}

}  // namespace tezgah
