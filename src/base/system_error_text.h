#pragma once
// The reason of a failed system call, in Turkish for the failures a user can
// act on (a full disk, a size limit, a protected or read-only folder); the
// system's own text otherwise.
#include <string>

namespace tezgah {

std::string SystemErrorText(int error);

}  // namespace tezgah
