#include "gen/common/name_guard.h"

#include <string>

namespace tezgah {

Status CheckNameStaysBelow(std::string_view name, std::string_view what) {
  const std::string subject(what);
  if (name.empty()) return Status::Invalid(subject + " boş olamaz.");
  if (name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos) {
    return Status::Invalid(subject + " \"" + std::string(name) +
                        "\" olamaz: dosyalar çalışma klasörünün altında kalsın diye ad \"/\", \"\\\" "
                        "ya da \"..\" içeremez.");
  }
  return Status::Ok();
}

}  // namespace tezgah
