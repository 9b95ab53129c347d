// Writing rows into an Access 2007 (.accdb) file beside writing the same
// rows into an Access 2000-2003 (Jet 4) file: the sample table of
// jet_engine_bench (six columns), INSERT statements through Execute and the
// closing commit, the two formats taking turns so that a busy machine slows
// both alike. Prints the best time of each and their ratio.
// Usage: accdb_write_bench [ROWS] [--rounds N] [--only jet4|2007|2010|2016]
// (--only writes one format once, for timing whole processes side by side).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/access_engine.h"
#include "engine/locale_format.h"

using namespace tezgah;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

struct Format {
  const char* name;
  const char* file;
  int options;
};
constexpr Format kFormats[] = {{"jet4", "ornek.mdb", dbopt::Version40},
                               {"2007", "ornek.accdb", dbopt::Version120},
                               {"2010", "ornek.accdb", dbopt::Version140},
                               {"2016", "ornek.accdb", dbopt::Version160}};

std::vector<std::string> Statements(int rows) {
  const char* names[] = {"AHMET YILMAZ", "AYŞE KAYA", "MEHMET DEMİR", "FATMA ŞAHİN", "ALİ ÇELİK", "ZEYNEP ÖZTÜRK"};
  const char* cities[] = {"İSTANBUL", "ANKARA", "İZMİR", "BURSA", "ŞANLIURFA", "ÇANAKKALE"};
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    char sql[256];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO X (ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS) VALUES ('%s %d','%s','5%08d','%d','%d.%02d','%d/%d/%d')",
                  names[i % 6], i, cities[i % 6], i, 18 + i % 60, 1000 + i % 9000, i % 100, 1 + i % 12, 1 + i % 28,
                  1990 + i % 30);
    out.emplace_back(sql);
  }
  return out;
}

// Seconds from the CREATE TABLE to the commit of the last row; -1 on failure.
double WriteOnce(const Format& format, const fs::path& dir, const std::vector<std::string>& statements) {
  const fs::path file = dir / format.file;
  fs::remove(file);
  AccessEngine engine;
  Status st = engine.CreateDatabase(file, GeneralLocale, format.options);
  if (!st) return std::fprintf(stderr, "%s\n", st.message.c_str()), -1;
  auto opened = engine.OpenDatabase(file);
  if (!opened) return std::fprintf(stderr, "%s\n", opened.status().message.c_str()), -1;
  std::unique_ptr<Database> db = std::move(*opened);
  const auto start = Clock::now();
  st = db->Execute("CREATE TABLE X(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE)");
  for (const auto& s : statements) {
    if (!st) break;
    st = db->Execute(s);
  }
  if (st) st = db->Close();
  if (!st) return std::fprintf(stderr, "%s\n", st.message.c_str()), -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  SetProgramLocale(Locale::English());
  int rows = 111520, rounds = 3;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--only" && i + 1 < argc)
      only = argv[++i];
    else
      rows = std::atoi(argv[i]);
  }
  const fs::path dir = fs::temp_directory_path() / ("tezgah-accdb-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::vector<std::string> statements = Statements(rows);
  int status = 0;
  if (!only.empty()) {
    const Format* format = nullptr;
    for (const Format& f : kFormats)
      if (only == f.name) format = &f;
    if (!format) return std::fprintf(stderr, "unknown format: %s\n", only.c_str()), 2;
    const double secs = WriteOnce(*format, dir, statements);
    if (secs < 0) status = 1;
    else std::printf("%s: %d rows in %.3f s = %.0f rows/s\n", format->name, rows, secs, rows / secs);
  } else {
    std::vector<double> best(std::size(kFormats), 0);
    for (int r = 0; r < rounds && status == 0; ++r)
      for (std::size_t k = 0; k < std::size(kFormats); ++k) {
        const double secs = WriteOnce(kFormats[k], dir, statements);
        if (secs < 0) status = 1;
        if (best[k] == 0 || secs < best[k]) best[k] = secs;
      }
    if (status == 0)
      for (std::size_t k = 0; k < std::size(kFormats); ++k)
        std::printf("%-4s: %d rows in %.3f s = %.0f rows/s, %.2f x the Jet 4 time (best of %d)\n", kFormats[k].name, rows,
                    best[k], rows / best[k], best[k] / best[0], rounds);
  }
  fs::remove_all(dir);
  return status;
}
