#pragma once
// Qt's own Turkish texts (the buttons of its standard dialogs, the context
// menu of text boxes), from the translations installed beside Qt.
class QCoreApplication;

namespace tezgah {

// Installs Qt's Turkish translations into `app`; false when they are not
// installed (Debian: qt6-translations-l10n). The program's own boxes do not
// depend on them.
bool InstallQtTurkish(QCoreApplication& app);

}  // namespace tezgah
