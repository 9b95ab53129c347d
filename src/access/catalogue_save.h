#pragma once
// What the creation window's KAYDET does once the user has chosen the file,
// the file kind and the table name: the definition text becomes one table
// in a new or existing .mdb file.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace tezgah {

// The definition as the chosen kind stores it: the Access 97 kind (1) takes
// every "NOT NULL PRIMARY KEY" out, so that table has no key.
std::string DefinitionForKind(std::string_view tableDefText, int kind);

// Creates the table `tableName` from `tableDefText` in `file` (created when
// missing, as an Access 97 file for kind 1). Fails without touching
// anything for an empty table name or a definition without any line, and
// for a file a WorkspaceWriter guarding GuardedFolderFor(workingFolder,
// file) would refuse; otherwise as the engine does.
Status SaveTableDefinition(const std::filesystem::path& file, std::string_view tableName, int kind,
                           std::string_view tableDefText, const std::filesystem::path& workingFolder = {});

// The confirmation shown once the table is in the file.
std::string SavedMessage(std::string_view DOSYA_DIZIN_AD_TUR);

}  // namespace tezgah
