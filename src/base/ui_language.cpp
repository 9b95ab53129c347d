/*
 * Works out the program's language and holds it in one process-wide atomic. The environment and
 * setting lookups only return an answer; it takes effect when a caller hands it to
 * SetProgramLanguage.
 */
#include "base/ui_language.h"

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace tezgah {
namespace {

std::atomic<UiLanguage> programLanguage{UiLanguage::Turkish};

// The language a locale or LANGUAGE entry names ("en_GB.UTF-8" -> English),
// or none for one the program has no texts for.
std::optional<UiLanguage> Spoken(std::string_view name) {
  // Without a separator find_first_of gives npos and substr keeps the whole name: "tr_TR.UTF-8"
  // becomes "tr", "en" stays "en".
  const std::string_view language = name.substr(0, name.find_first_of("_.@"));
  if (language == "en") return UiLanguage::English;
  if (language == "tr") return UiLanguage::Turkish;
  return std::nullopt;
}

}  // namespace

UiLanguage LanguageFromEnvironment(const EnvironmentReader& environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    // A variable set to an empty text counts as not set, and the next name is tried.
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // The untranslated locale: the program's own language, whatever LANGUAGE says.
  if (locale.empty() || locale == "C" || locale == "POSIX") return UiLanguage::Turkish;
  if (const char* list = environment("LANGUAGE")) {
    std::istringstream entries(list);
    for (std::string entry; std::getline(entries, entry, ':');) {
      // With LANGUAGE "de:en" the entry de gives nothing and en decides, even when the locale is
      // tr_TR.
      if (const auto spoken = Spoken(entry)) return *spoken;
    }
  }
  return Spoken(locale).value_or(UiLanguage::Turkish);
}

UiLanguage LanguageFromEnvironment() {
  return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::optional<UiLanguage> LanguageFromSetting(const std::string& value) {
  if (value == "tr") return UiLanguage::Turkish;
  if (value == "en") return UiLanguage::English;
  return std::nullopt;
}

// Relaxed order is enough because the value stands alone: no other data is published through it.
UiLanguage ProgramLanguage() { return programLanguage.load(std::memory_order_relaxed); }

void SetProgramLanguage(UiLanguage language) { programLanguage.store(language, std::memory_order_relaxed); }

}  // namespace tezgah
