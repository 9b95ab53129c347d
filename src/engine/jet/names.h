#pragma once
// How Jet matches table and column names: without regard to case, for the
// ASCII and Latin-1 letters and the Turkish Ğ and Ş, so that the names a
// statement types and the names the catalogue holds compare alike
// everywhere.
#include <string>
#include <string_view>

namespace tezgah::jet {

bool SameName(std::string_view a, std::string_view b);

// Names beginning with MSys (any case) belong to the engine's own tables:
// the catalogue and its companions. Access reserves the prefix.
bool IsSystemTableName(std::string_view name);

// Why a statement may not change or create such a table (Turkish).
std::string SystemTableRefusal(std::string_view name);

}  // namespace tezgah::jet
