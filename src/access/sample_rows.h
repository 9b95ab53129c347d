#pragma once
// The sample database with generated rows: one staff table filled with
// unique Turkish full names, cities, telephones, ages, salaries and dates.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "access/vb_random.h"
#include "base/outcome.h"
#include "base/status.h"

namespace tezgah {

// The full-name pool, drawn without repeats: entry j (1-based among the
// names still in it) is taken out by position. A Fenwick tree over the
// remaining entries makes each draw O(log n) instead of a shifting array.
class NamePool {
 public:
  NamePool();
  std::size_t size() const { return remaining_; }
  // Takes out the j-th remaining name (1 <= j <= size()) and returns it.
  std::string Take(std::size_t j);

 private:
  std::vector<std::uint32_t> tree_;  // 1-based counts
  std::size_t remaining_ = 0;
};

struct SampleRow {
  std::string name, city, telephone;
  int age = 0;
  int salary = 0;
  int daysBack = 0;  // the start date is today minus this many days
};

// Draws one row in the fixed order of the draws. When the pool is empty the
// name draw still happens and the row repeats `lastName`.
SampleRow DrawSampleRow(NamePool& pool, VbRnd& rnd, std::string& lastName);

// "CREATE TABLE T(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),...)", no primary key.
std::string SampleTableSql(std::string_view table);
// One row as INSERT, every value quoted text; `date` in the short date form.
std::string SampleInsertSql(std::string_view table, const SampleRow& row, std::string_view date);

// The calendar date `daysBack` days before today (local time), in the
// program locale's short date form.
std::string ShortDateDaysBack(int daysBack);

// Called every so many rows with the count done and the total; returning
// false cancels the run.
using SampleProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Written: the file, once it is in place; otherwise the target is unchanged.
struct SampleDatabaseOutcome : Outcome {
  std::int64_t rows = 0;  // rows written
  std::string message;    // the confirmation on success
};

// Creates DOSYA_ADI with table TABLO_ADI and KAYIT_SAYISI generated rows
// (the count as typed). The rows go to a temporary file beside the target,
// which replaces the target only when every row is in, so a refused,
// failed or cancelled run leaves an existing file as it was.
SampleDatabaseOutcome MAKE_FABRIKA_MDB(const std::filesystem::path& DOSYA_ADI,
                                       std::string_view TABLO_ADI, std::string_view KAYIT_SAYISI,
                                       int KAYIT_TURU, const SampleProgress& progress = {},
                                       VbRnd& rnd = ProgramRandom());

}  // namespace tezgah
