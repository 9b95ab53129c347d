/*
 * Passes each call straight to the function of the same name in jet, so callers can use these
 * names without including the jet layer's own header.
 */
#include "engine/working_files.h"

#include "engine/jet/file_store.h"

namespace tezgah {

std::string CreationStem(const std::filesystem::path& database) { return jet::CreationStem(database); }

std::string SampleRowsStem(const std::filesystem::path& database) { return jet::SampleRowsStem(database); }

std::vector<std::filesystem::path> WorkingFilesBeside(const std::filesystem::path& database) {
  return jet::WorkingFilesBeside(database);
}

void RemoveLeftoversBeside(const std::filesystem::path& database) { jet::RemoveLeftoversBeside(database); }

}  // namespace tezgah
