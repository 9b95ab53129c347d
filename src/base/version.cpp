#include "base/version.h"

namespace tezgah {

// Only this file sees the build's version, so a new version recompiles it alone.
std::string_view ProgramVersion() { return TEZGAH_VERSION; }

}  // namespace tezgah
