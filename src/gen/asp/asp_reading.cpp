/*
 * Reads the number boxes into a FieldRange and checks the names before a generator writes them
 * into code. A generator takes its range from LeadingRange or StrictRange, passes it to
 * RangeTooLarge, then asks NamesRefused about the names its page uses. The last two return nothing
 * when the page may go on, and otherwise a finished failure that the generator returns as it is.
 */
#include "gen/asp/asp_reading.h"

#include "gen/common/field_loop.h"
#include "gen/common/name_guard.h"
#include "base/numbers.h"

namespace tezgah::asp {
namespace {

// Why a box's text is not a strict number, or empty when it is one.
std::string StrictProblem(std::string_view what, std::string_view text) {
  // Called only for text that StrictNumber refused, so this just picks the wording: spaces and
  // tabs alone count as empty, other text is quoted back.
  if (text.find_first_not_of(" \t") == std::string_view::npos) return std::string(what) + " boş.";
  return std::string(what) + " \"" + std::string(text) + "\" bir sayı değil.";
}

}  // namespace

FieldRange LeadingRange(const AspParams& params) {
  return {LeadingNumber(params.first), LeadingNumber(params.last)};
}

Result<FieldRange> StrictRange(const AspParams& params, std::string_view page) {
  const auto first = StrictNumber(params.first);
  const auto last = StrictNumber(params.last);
  // When both boxes are bad, only the first field number is reported. Both tests must stay ahead
  // of the dereferences below.
  if (!first) return Failed(page, StrictProblem("İlk alan numarası", params.first)).status();
  if (!last) return Failed(page, StrictProblem("Son alan numarası", params.last)).status();
  return FieldRange{*first, *last};
}

AspPageResult Failed(std::string_view page, std::string_view reason) {
  return Status::Invalid(std::string(page) + " üretilemedi: " + std::string(reason));
}

std::optional<AspPageResult> RangeTooLarge(std::string_view page, const FieldRange& range) {
  const std::string problem = FieldRangeProblem(range.first, range.last);
  if (problem.empty()) return std::nullopt;
  return Failed(page, problem);
}

Status CheckPrefix(std::string_view prefix) { return CheckCodeIdentifier(prefix, "Alan adı öneki"); }

Status CheckDatabaseFile(std::string_view dbFile) {
  const std::string what = "Veri tabanı dosyasının adı";
  if (dbFile.empty()) return Status::Invalid(what + " boş olamaz.");
  const std::string table = TableName(dbFile);
  if (!IsCodeIdentifier(table)) {
    return Status::Invalid(what + " \"" + std::string(dbFile) + "\" olamaz: ilk \".\" işaretine kadarki kısmı " +
                           "tablonun adıdır ve yalnız harf, rakam ve \"_\" içerebilir, rakamla başlayamaz.");
  }
  // After the table: letters, digits and "_" between the dots, a digit
  // first too ("kayit.2024.mdb"), hence the letter put before them.
  std::string rest = "a";
  // The table is the start of dbFile, so this walks what follows it. For "kayit.2024.mdb" the
  // table is "kayit" and rest becomes "a2024mdb"; for a name without a dot rest stays "a".
  for (char c : dbFile.substr(table.size()))
    if (c != '.') rest += c;
  if (!IsCodeIdentifier(rest)) {
    return Status::Invalid(what + " \"" + std::string(dbFile) +
                           "\" olamaz: yalnız harf, rakam, \"_\" ve \".\" içerebilir.");
  }
  return Status::Ok();
}

std::optional<AspPageResult> NamesRefused(std::string_view page, const AspParams& params, bool usesPrefix,
                                          bool usesDatabase) {
  Status named = usesPrefix ? CheckPrefix(params.prefix) : Status::Ok();
  // The database name is looked at only when the prefix passed, so the message names one problem
  // at a time.
  if (named && usesDatabase) named = CheckDatabaseFile(params.dbFile);
  if (named) return std::nullopt;
  return Failed(page, named.message);
}

}  // namespace tezgah::asp
