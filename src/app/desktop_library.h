#pragma once
// The desktop's windows and keyring live in libtezgah-desktop.so, which the
// program loads only when it needs them: with no arguments for the main menu,
// and on the command line only when a command seals or opens a secret. So a
// command line call never loads Qt and starts as fast as the build without it.
#include <memory>

#include "secrets/keyring_secrets.h"

// The library's entry points, looked up by these names.
extern "C" {
// Opens the main menu and runs until the program ends; the exit status.
int tezgah_desktop_run(int argc, char** argv);
// A new key store over the desktop's keyring, for the caller to delete.
tezgah::KeyStore* tezgah_desktop_new_keyring();
}

namespace tezgah {

// The main menu from the library; a clear error and status 1 when it cannot be loaded.
int RunDesktopFromLibrary(int argc, char** argv);

// The desktop's keyring, loaded on its first question; without the library
// it answers as a keyring that is not there, so the key file serves.
std::unique_ptr<KeyStore> DesktopKeyringFromLibrary();

}  // namespace tezgah
