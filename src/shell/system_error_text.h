#pragma once
// The reason of a failed system call, in Turkish for the failures a user can
// act on (a full disk, a protected folder); the system's own text otherwise.
#include <string>

namespace tezgah {

std::string SystemErrorText(int error);

}  // namespace tezgah
