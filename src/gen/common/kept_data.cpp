#include "gen/common/kept_data.h"

#include "base/text_file.h"

namespace tezgah {

namespace {

std::string Holding(const HeldRecords& held) {
  if (held.count < 0) return PathToUtf8(held.file) + " okunamadı; kayıt içeriyor olabilir";
  return PathToUtf8(held.file) + " " + std::to_string(held.count) + " kayıt içeriyor";
}

}  // namespace

std::string ReplaceQuestion(const HeldRecords& held) { return Holding(held) + "; boş olanıyla değiştirilsin mi?"; }

std::string KeptNote(const HeldRecords& held) {
  return Holding(held) + "; korundu, boş olanıyla değiştirilmedi";
}

}  // namespace tezgah
