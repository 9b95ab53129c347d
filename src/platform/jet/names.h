#pragma once
// How Jet matches table and column names: without regard to case, for the
// ASCII and Latin-1 letters and the Turkish Ğ and Ş, so that the names a
// statement types and the names the catalogue holds compare alike
// everywhere.
#include <string_view>

namespace tezgah::jet {

bool SameName(std::string_view a, std::string_view b);

}  // namespace tezgah::jet
