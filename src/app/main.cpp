// tezgah: with no arguments the main menu opens; otherwise one tool command
// runs headless. A build without the desktop has the command line only.
// The command line reads the settings file without Qt and loads the
// desktop's library only for the keyring (see desktop_library.h).
#include <csignal>
#include <cstdio>
#include <memory>

#include "cli_commands.h"
#include "base/english_catalogue.h"
#include "base/ini_settings.h"
#include "base/ui_language.h"
#ifdef TEZGAH_GUI
#include "desktop_library.h"
#else
#include "secrets/key_file_secrets.h"
#endif

int main(int argc, char** argv) {
  // Past a file-size limit a write fails with EFBIG, which the writers
  // report and clean up after, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  tezgah::SetProgramLanguage(tezgah::LanguageFromEnvironment());
  if (argc <= 1) {
#ifdef TEZGAH_GUI
    return tezgah::RunDesktopFromLibrary(argc, argv);
#else
    std::fputs(
        tezgah::LocalizedLines("tezgah: bu kurulumda masaüstü yok, yalnız komut satırı var. Araçlar için: tezgah --help\n")
            .c_str(),
        stderr);
    return 1;
#endif
  }
  tezgah::IniSettings settings;
#ifdef TEZGAH_GUI
  // The same key as the windows': the keyring is asked only by the commands
  // that seal or open a secret.
  const auto secrets = tezgah::UserSecretsOver(tezgah::DesktopKeyringFromLibrary());
#else
  const auto secrets = std::make_unique<tezgah::KeyFileSecrets>(tezgah::DefaultSecretKeyFile());
#endif
  return tezgah::RunCommandLine(argc, argv, settings, *secrets);
}
