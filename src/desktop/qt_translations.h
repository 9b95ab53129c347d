#pragma once
// The windows' language: Qt's own texts (the buttons of its standard
// dialogs, the context menu of text boxes) and the program's, chosen at the
// start from the setting ui/language or, by default, the system's.
#include "base/ui_language.h"

class QCoreApplication;

namespace tezgah {

class Settings;

// The setting's language, or the environment's where it leaves the choice
// to the system.
UiLanguage WindowsLanguage(const Settings& settings);

// Makes `language` the program's: Turkish (the texts as written, Qt's
// Turkish translations) or English (the program's English catalogue; Qt's
// own texts are English already). False when a catalogue it needs is
// missing (Debian: qt6-translations-l10n for Qt's Turkish).
bool InstallLanguage(QCoreApplication& app, UiLanguage language);

// Installs Qt's Turkish translations into `app`; false when they are not
// installed. The program's own boxes do not depend on them.
bool InstallQtTurkish(QCoreApplication& app);

}  // namespace tezgah
