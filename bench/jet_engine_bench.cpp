// The Access engine on the sample table of the program (six columns,
// 111,520 rows): INSERT statements through Execute, then reading it back
// through a recordset and through the table cursor, against mdb-export.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/access_engine.h"
#include "engine/jet/jet_database.h"
#include "engine/locale_format.h"

using namespace tezgah;
using Clock = std::chrono::steady_clock;

static double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

static long MaxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Reads an existing file's table through the recordset, `times` times: the
// part to profile, without the inserts and mdb-export around it.
static int ReadOnly(const char* path, const char* table, int times) {
  AccessEngine engine;
  Status st;
  for (int t = 0; t < times; ++t) {
    auto t0 = Clock::now();
    long count = 0;
    std::size_t chars = 0;
    auto db = engine.OpenDatabase(path);
    if (!db) return std::fprintf(stderr, "%s\n", db.status().message.c_str()), 1;
    auto rs = (*db)->OpenRecordset(table);
    if (!rs) return std::fprintf(stderr, "%s\n", rs.status().message.c_str()), 1;
    for (; !(*rs)->IsEOF(); (*rs)->MoveNext(), ++count)
      for (const auto& f : (*rs)->Fields()) chars += f.Value.size();
    (*rs)->Close();
    if (st = (*db)->Close(); !st) return std::fprintf(stderr, "%s\n", st.message.c_str()), 1;
    double secs = Seconds(t0);
    std::printf("read (recordset, values as text): %ld rows in %.3f s = %.0f rows/s\n", count, secs, count / secs);
  }
  return 0;
}

int main(int argc, char** argv) {
  SetProgramLocale(Locale::English());
  // --read FILE TABLE [TIMES]: only the recordset read of an existing file.
  if (argc > 3 && std::string(argv[1]) == "--read") return ReadOnly(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 5);
  // [ROWS] [--jet3] [--keep]: --jet3 writes an Access 97 (Jet 3) file
  // instead of an Access 2000 one; --keep leaves the file in the temporary
  // directory for --read.
  bool keep = false, jet3 = false;
  int rows = 111520;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--keep")
      keep = true;
    else if (arg == "--jet3")
      jet3 = true;
    else
      rows = std::atoi(argv[i]);
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tezgah-jet-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "ornek.mdb";

  AccessEngine engine(jet3 ? EngineClass35 : EngineClass36);
  Status st = engine.CreateDatabase(file, GeneralLocale, jet3 ? dbopt::Version30 : dbopt::Version40);
  std::printf("format: %s\n", jet3 ? "Access 97 (Jet 3)" : "Access 2000-2003 (Jet 4)");
  if (!st) return std::fprintf(stderr, "%s\n", st.message.c_str()), 1;
  auto opened = engine.OpenDatabase(file);
  if (!opened) return std::fprintf(stderr, "%s\n", opened.status().message.c_str()), 1;
  std::unique_ptr<Database> db = std::move(*opened);
  st = db->Execute("CREATE TABLE X(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,MAAS CURRENCY,GIRIS DATE)");
  if (!st) return std::fprintf(stderr, "%s\n", st.message.c_str()), 1;
  const char* names[] = {"AHMET YILMAZ", "AYŞE KAYA", "MEHMET DEMİR", "FATMA ŞAHİN", "ALİ ÇELİK", "ZEYNEP ÖZTÜRK"};
  const char* cities[] = {"İSTANBUL", "ANKARA", "İZMİR", "BURSA", "ŞANLIURFA", "ÇANAKKALE"};
  std::vector<std::string> statements;
  statements.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    char sql[256];
    std::snprintf(sql, sizeof sql,
                  "INSERT INTO X (ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS) VALUES ('%s %d','%s','5%08d','%d','%d.%02d','%d/%d/%d')",
                  names[i % 6], i, cities[i % 6], i, 18 + i % 60, 1000 + i % 9000, i % 100, 1 + i % 12, 1 + i % 28,
                  1990 + i % 30);
    statements.emplace_back(sql);
  }
  auto t0 = Clock::now();
  for (const auto& s : statements) {
    st = db->Execute(s);
    if (!st) return std::fprintf(stderr, "%s: %s\n", s.c_str(), st.message.c_str()), 1;
  }
  if (st = db->Close(); !st) return std::fprintf(stderr, "%s\n", st.message.c_str()), 1;
  double insertSecs = Seconds(t0);
  statements.clear();
  statements.shrink_to_fit();
  std::printf("insert: %d rows in %.3f s = %.0f rows/s (Execute per row, incl. parsing and the closing flush)\n", rows,
              insertSecs, rows / insertSecs);
  std::printf("file: %.1f MB\n", static_cast<double>(std::filesystem::file_size(file)) / 1e6);

  long rssBefore = MaxRssKb();
  // Each read runs several times: the first pass, and the median of all,
  // since a single pass on a shared machine varies by a factor of two.
  constexpr int kPasses = 5;
  auto cursorPass = [&] {
    long count = 0;
    auto jdb = jet::JetDatabase::Open(file, false);
    auto cur = jdb->scan("X");
    std::vector<jet::Value> v;
    while (cur->next(v)) ++count;
    return count;
  };
  auto recordsetPass = [&] {
    long count = 0;
    std::size_t chars = 0;
    auto rdb = engine.OpenDatabase(file);
    if (!rdb) return 0L;
    auto rs = (*rdb)->OpenRecordset("X");
    if (!rs) return 0L;
    for (; !(*rs)->IsEOF(); (*rs)->MoveNext(), ++count)
      for (const auto& f : (*rs)->Fields()) chars += f.Value.size();
    (*rs)->Close();
    (void)(*rdb)->Close();  // nothing to commit after reading
    return chars > 0 ? count : 0;
  };
  auto measure = [&](const char* what, auto pass) {
    std::vector<double> secs;
    long count = 0;
    for (int i = 0; i < kPasses; ++i) {
      auto from = Clock::now();
      count = pass();
      secs.push_back(Seconds(from));
    }
    const double first = secs.front();
    std::sort(secs.begin(), secs.end());
    const double median = secs[kPasses / 2];
    std::printf("read (%s): %ld rows, first pass %.3f s = %.0f rows/s, median of %d passes %.3f s = %.0f rows/s\n",
                what, count, first, count / first, kPasses, median, count / median);
    return median;
  };
  const double cursorSecs = measure("table cursor, typed values", cursorPass);
  const double recordsetSecs = measure("recordset, values as text", recordsetPass);
  std::printf("max RSS: %ld KB before reading, %ld KB after (rows are streamed)\n", rssBefore, MaxRssKb());
  // Reading alone, in a fresh process: its peak memory does not follow the row count.
  std::fflush(stdout);
  if (pid_t pid = fork(); pid == 0) {
    long before = MaxRssKb();
    auto jdb = jet::JetDatabase::Open(file, false);
    auto cur = jdb->scan("X");
    std::vector<jet::Value> v;
    long n = 0;
    while (cur->next(v)) ++n;
    std::printf("reading process: %ld rows, peak RSS %ld KB (%ld KB at start)\n", n, MaxRssKb(), before);
    std::fflush(stdout);
    _exit(0);
  } else {
    int status = 0;
    waitpid(pid, &status, 0);
  }

  t0 = Clock::now();
  std::string cmd = "mdb-export '" + file.string() + "' X > /dev/null";
  int rc = std::system(cmd.c_str());
  double exportSecs = Seconds(t0);
  if (rc == 0)
    std::printf("mdb-export of the same table: %.3f s; median cursor %.1fx, recordset %.1fx faster\n", exportSecs,
                exportSecs / cursorSecs, exportSecs / recordsetSecs);
  if (keep)
    std::printf("kept %s\n", file.c_str());
  else
    std::filesystem::remove_all(dir);
  return 0;
}
