#pragma once
// The program's version, as the build's project version sets it.
#include <string_view>

namespace tezgah {

std::string_view ProgramVersion();

}  // namespace tezgah
