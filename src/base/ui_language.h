#pragma once
// The language the program speaks to its user: Turkish, its own, or
// English. The texts the program writes for the user's projects never
// follow it; only what the program itself says does.
#include <functional>
#include <optional>
#include <string>

namespace tezgah {

enum class UiLanguage { Turkish, English };

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The language as gettext chooses a message catalogue: the locale for
// messages is the first set of LC_ALL, LC_MESSAGES and LANG; unless that
// is "C" or "POSIX" (or none), the LANGUAGE list is tried first, each
// language in turn until one the program speaks; then the locale itself.
// "en..." is English, anything else (Turkish, a language the program has
// no texts for, no locale at all) Turkish.
UiLanguage LanguageFromEnvironment(const EnvironmentReader& environment);
UiLanguage LanguageFromEnvironment();  // the process's own environment

// The setting that chooses the windows' language at the next start:
// "tr", "en", or "system" (and anything else) for the environment's.
inline constexpr const char* kLanguageSettingKey = "ui/language";
std::optional<UiLanguage> LanguageFromSetting(const std::string& value);

// The language of this run, chosen once at start; Turkish until then.
UiLanguage ProgramLanguage();
void SetProgramLanguage(UiLanguage language);
inline bool SpeaksEnglish() { return ProgramLanguage() == UiLanguage::English; }

}  // namespace tezgah
