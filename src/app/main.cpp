// tezgah: with no arguments the main menu opens; otherwise one tool command
// runs headless. A build without the desktop has the command line only.
#include <csignal>
#include <cstdio>
#include <memory>

#include "cli_commands.h"
#include "platform/locale_format.h"
#ifdef TEZGAH_GUI
#include "platform/ui/qt_settings.h"
#include "platform/ui/user_secrets.h"
#include "shell/ui/desktop_app.h"
#include "shell/ui/tool_window_registry.h"
#else
#include "platform/ini_settings.h"
#include "platform/key_file_secrets.h"
#endif

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG, which the writers
  // report and clean up after, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#ifdef TEZGAH_GUI
  tezgah::QtSettings settings;
  if (argc <= 1) {
    // The windows' values convert in the locale the settings choose, as the command line's do.
    tezgah::SetProgramLocaleFromSettings(settings);
    tezgah::ToolWindowRegistry windows;
    tezgah::RegisterToolWindows(windows);
    return tezgah::RunDesktop(argc, argv, windows);
  }
  // The same key as the windows': the keyring is asked only by the commands
  // that seal or open a secret.
  const auto secrets = tezgah::UserSecrets();
#else
  tezgah::IniSettings settings;
  if (argc <= 1) {
    std::fputs("tezgah: bu kurulumda masaüstü yok, yalnız komut satırı var. Araçlar için: tezgah --help\n", stderr);
    return 1;
  }
  const auto secrets = std::make_unique<tezgah::KeyFileSecrets>(tezgah::DefaultSecretKeyFile());
#endif
  return tezgah::RunCommandLine(argc, argv, settings, *secrets);
}
