#include "access/sample_rows.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>

#include "access/make_mdb.h"
#include "access/sample_values.h"
#include "engine/access_engine.h"
#include "engine/locale_format.h"
#include "base/numbers.h"
#include "base/private_file.h"
#include "engine/working_files.h"
#include "base/system_error_text.h"
#include "base/text_file.h"

namespace tezgah {
namespace fs = std::filesystem;

NamePool::NamePool() : tree_(sample::kNamePoolSize + 1, 0), remaining_(sample::kNamePoolSize) {
  // Every entry present: node i covers lowbit(i) entries.
  for (std::size_t i = 1; i < tree_.size(); ++i) tree_[i] = static_cast<std::uint32_t>(i & (~i + 1));
}

std::string NamePool::Take(std::size_t j) {
  // Descend to the smallest position whose prefix count reaches j.
  std::size_t pos = 0;
  std::size_t step = 1;
  while (step * 2 < tree_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    if (pos + step < tree_.size() && tree_[pos + step] < j) {
      pos += step;
      j -= tree_[pos];
    }
  }
  const std::size_t found = pos + 1;  // 1-based pool position
  for (std::size_t i = found; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
  --remaining_;
  return sample::PoolName(found - 1);
}

namespace {
int Draw(VbRnd& rnd, double times) { return static_cast<int>(std::floor(rnd.Next() * times)); }
}  // namespace

SampleRow DrawSampleRow(NamePool& pool, VbRnd& rnd, std::string& lastName) {
  SampleRow row;
  const std::size_t j = static_cast<std::size_t>(Draw(rnd, static_cast<double>(pool.size()))) + 1;
  if (pool.size() > 0) lastName = pool.Take(j);
  row.name = lastName;
  row.city = std::string(sample::kCities[static_cast<std::size_t>(Draw(rnd, 83))]);
  const int d1 = Draw(rnd, 9), d2 = Draw(rnd, 9) + 1, d3 = Draw(rnd, 9), d4 = Draw(rnd, 9);
  row.telephone = "212 ";
  row.telephone += static_cast<char>('0' + d1);
  row.telephone += static_cast<char>('0' + d2);
  row.telephone += ' ';
  row.telephone += static_cast<char>('0' + d3);
  row.telephone += static_cast<char>('0' + d4);
  row.age = Draw(rnd, 20) + 16;
  row.salary = Draw(rnd, 10000) + 600;
  const int r1 = Draw(rnd, 365);
  const int r2 = Draw(rnd, 20);
  row.daysBack = r1 * r2;
  return row;
}

std::string SampleTableSql(std::string_view table) {
  return "CREATE TABLE " + std::string(table) +
         "(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE)";
}

std::string SampleInsertSql(std::string_view table, const SampleRow& row, std::string_view date) {
  std::string sql = "INSERT INTO ";
  sql.reserve(128);
  sql.append(table).append("(ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS)VALUES('");
  sql.append(row.name).append("','").append(row.city).append("','").append(row.telephone);
  sql.append("','").append(std::to_string(row.age)).append("','").append(std::to_string(row.salary));
  sql.append("','").append(date).append("')");
  return sql;
}

namespace {

std::chrono::sys_days LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::sys_days(std::chrono::year(local.tm_year + 1900) /
                               std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                               std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

std::string ShortDate(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd(day);
  const auto value = MakeDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                              static_cast<int>(unsigned(ymd.day())));
  return value ? FormatDate(*value, ProgramLocale()) : std::string();
}

// The temporary file the rows are written to, hidden beside the target,
// under a name of its own; what a killed run left there goes first.
fs::path TemporaryBeside(const fs::path& target) {
  RemoveLeftoversBeside(target);
  return PrivateFileName(target.parent_path(), SampleRowsStem(target));
}

SampleDatabaseOutcome Failed(Status failure) {
  SampleDatabaseOutcome outcome;
  outcome.Record(std::move(failure));
  return outcome;
}

// A step on the temporary file that failed, of the same kind: `what` goes
// before the reason, which names the target in place of the temporary file.
Status Said(const Status& failure, std::string_view what, const fs::path& temporary, const fs::path& target) {
  return Status::Fail(failure.kind, std::string(what) + NamingTarget(failure.message, temporary, target));
}

}  // namespace

std::string ShortDateDaysBack(int daysBack) { return ShortDate(LocalToday() - std::chrono::days(daysBack)); }

SampleDatabaseOutcome MAKE_FABRIKA_MDB(const fs::path& DOSYA_ADI, std::string_view TABLO_ADI,
                                       std::string_view KAYIT_SAYISI, int KAYIT_TURU,
                                       const SampleProgress& progress, VbRnd& rnd) {
  const auto count = StrictNumber(KAYIT_SAYISI);
  if (!count || !std::isfinite(*count)) {
    return Failed(Status::Invalid("KAYIT SAYISI BİR SAYI OLMALIDIR: \"" + std::string(KAYIT_SAYISI) + "\""));
  }
  if (TABLO_ADI.find_first_not_of(' ') == std::string_view::npos) {
    return Failed(Status::Invalid("TABLO ADI BOŞ OLAMAZ; HİÇBİR DOSYA YAZILMADI."));
  }
  std::error_code ec;
  if (DOSYA_ADI.empty() || fs::is_directory(DOSYA_ADI, ec)) {
    return Failed(Status::Invalid("GEÇERLİ BİR DOSYA ADI VERİLMEDİ: " + PathToUtf8(DOSYA_ADI)));
  }
  // A For loop up to a fractional bound stops below it.
  const std::int64_t total = *count < 1 ? 0 : static_cast<std::int64_t>(std::floor(*count));

  // Built under a working name: the final one must suit the format.
  const NewDatabaseKind kind = NewKindFor(KAYIT_TURU, DOSYA_ADI);
  if (Status refused = RefuseNameOfOtherFormat(DOSYA_ADI, kind.options); !refused) return Failed(refused);
  const fs::path temporary = TemporaryBeside(DOSYA_ADI);
  auto discard = [&](Status failure) {
    fs::remove(temporary, ec);
    return Failed(std::move(failure));
  };
  const std::string table(TABLO_ADI);
  auto made = OpenWithNewTable(temporary, kind, SampleTableSql(table));
  if (!made) return discard(Said(made.status(), "VERİ TABANI OLUŞTURULAMADI: ", temporary, DOSYA_ADI));
  Database* db = made->get();
  Status status;

  NamePool pool;
  std::string lastName;
  // Many rows share a date; the text of each distinct day is made once.
  std::vector<std::string> dateTexts(365 * 20);
  const auto today = LocalToday();
  constexpr std::int64_t kProgressEvery = 200;
  for (std::int64_t k = 1; k <= total; ++k) {
    const SampleRow row = DrawSampleRow(pool, rnd, lastName);
    std::string& date = dateTexts[static_cast<std::size_t>(row.daysBack)];
    if (date.empty()) date = ShortDate(today - std::chrono::days(row.daysBack));
    status = db->Execute(SampleInsertSql(table, row, date));
    if (!status) {
      (void)db->Close();  // the temporary file goes anyway
      return discard(Said(status, std::to_string(k) + ". KAYIT EKLENEMEDİ: ", temporary, DOSYA_ADI));
    }
    if (progress && (k % kProgressEvery == 0 || k == total) && !progress(k, total)) {
      (void)db->Close();  // the temporary file goes anyway
      fs::remove(temporary, ec);
      SampleDatabaseOutcome cancelled;
      cancelled.Cancel("İŞLEM İPTAL EDİLDİ; HİÇBİR DOSYA YAZILMADI.");
      return cancelled;
    }
  }
  if (Status closed = db->Close(); !closed)
    return discard(Said(closed, "KAYITLAR DOSYAYA YAZILAMADI: ", temporary, DOSYA_ADI));

  fs::rename(temporary, DOSYA_ADI, ec);
  if (ec)
    return discard(Status::IoFailure("DOSYA YERİNE YAZILAMADI: " + PathToUtf8(DOSYA_ADI) + " (" +
                                     SystemErrorText(ec.value()) + ")"));

  SampleDatabaseOutcome outcome;
  outcome.Wrote(DOSYA_ADI);
  outcome.rows = total;
  outcome.message = std::string(KAYIT_SAYISI) + " KAYITLI " + PathToUtf8(DOSYA_ADI) + " OLUŞTURULDU";
  return outcome;
}

}  // namespace tezgah
