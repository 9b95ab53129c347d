#pragma once
// The file of a save-all that holds what a site's visitors entered (the PHP
// data file, the ASP database). A save-all writes its pages anew, but such
// a file that holds records is replaced by an empty one only when the user
// says so.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tezgah {

enum class ExistingData { Keep, Replace };

struct HeldRecords {
  std::filesystem::path file;
  std::int64_t count = 0;  // -1: the file is there but could not be read
};

// "… N kayıt içeriyor; boş olanıyla değiştirilsin mi?"
std::string ReplaceQuestion(const HeldRecords& held);
// What a save-all that kept the file says about it.
std::string KeptNote(const HeldRecords& held);

}  // namespace tezgah
