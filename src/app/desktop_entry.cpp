// The entry points of libtezgah-desktop.so: the main menu over the tool
// windows, and the keyring for the command line.
#include "desktop_library.h"
#include "engine/locale_format.h"
#include "secrets/ui/qt_keyring.h"
#include "desktop/qt_settings.h"
#include "desktop/desktop_app.h"
#include "desktop/tool_window_registry.h"

#define TEZGAH_EXPORT __attribute__((visibility("default")))

extern "C" TEZGAH_EXPORT int tezgah_desktop_run(int argc, char** argv) {
  // The windows' values convert in the locale the settings choose, as the command line's do.
  tezgah::QtSettings settings;
  tezgah::SetProgramLocaleFromSettings(settings);
  tezgah::ToolWindowRegistry windows;
  tezgah::RegisterToolWindows(windows);
  return tezgah::RunDesktop(argc, argv, windows);
}

extern "C" TEZGAH_EXPORT tezgah::KeyStore* tezgah_desktop_new_keyring() { return new tezgah::QtKeyring(); }
