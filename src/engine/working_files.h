#pragma once
// The files the engine and its callers work in beside a database: the
// working copy of a change (<name>.tezgah-new-<pid>-<random>), the file a
// creation builds it in (<name>.tezgah-create-...) and the one sample rows
// are written to (.<name>.tezgah-yeni-...). A caller that builds a database
// under such a name before putting it in place names it with these stems,
// so that what a killed run leaves behind is found and removed.
#include <filesystem>
#include <string>
#include <vector>

namespace tezgah {

std::string CreationStem(const std::filesystem::path& database);
std::string SampleRowsStem(const std::filesystem::path& database);
// Every such file there is now, live or left by a killed run.
std::vector<std::filesystem::path> WorkingFilesBeside(const std::filesystem::path& database);
// Removes those whose owner is gone; a file that cannot be removed stays.
void RemoveLeftoversBeside(const std::filesystem::path& database);

}  // namespace tezgah
