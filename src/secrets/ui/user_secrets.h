#pragma once
// The protection of the user's secrets the windows and, in the desktop
// build, the command line use: the key in the desktop's keyring, else the
// key file (see secrets/keyring_secrets.h for the rule). TEZGAH_KEYRING=0
// in the environment leaves the keyring alone and uses the key file only,
// as the tests do.
#include <memory>

#include "base/secret_protection.h"

namespace tezgah {

std::unique_ptr<SecretProtection> UserSecrets();

}  // namespace tezgah
