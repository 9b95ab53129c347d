// Inserts 100,000 random keys into one index on an in-memory page store and
// prints keys per second, for counter keys, random Long keys and text keys;
// then 111,520 rows through the engine into a table with a text primary
// key (and into one with a counter primary key), written to a real file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/jet/index_key.h"
#include "engine/jet/index_tree.h"
#include "engine/jet/jet_database.h"
#include <filesystem>

using namespace tezgah::jet;

namespace {

// Pages live in a map and vanish with the store, so index timings include no file access. A page
// exists from its first write until its release.
class MemoryStore : public PageStore {
 public:
  std::uint32_t pageSize() const override { return 4096; }
  // Copies the page into the caller's buffer, so changing that buffer alters nothing until write
  // is called. A page not written yet, or already released, gives false.
  bool read(PageNumber p, std::vector<std::uint8_t>& b) override {
    auto it = pages.find(p);
    if (it == pages.end()) return false;
    b = it->second;
    return true;
  }
  void write(PageNumber p, const std::vector<std::uint8_t>& b) override { pages[p] = b; }
  // Hands out a number without creating the page, and ignores the argument. Released numbers are
  // not reused, as the counter only moves up.
  PageNumber allocate(PageNumber) override { return next++; }
  void release(PageNumber p) override { pages.erase(p); }
  std::map<PageNumber, std::vector<std::uint8_t>> pages;
  PageNumber next = 10;
};

// The engine makes a tree object per row (checking uniqueness first, then
// inserting), so the bench does the same.
void Run(const char* name, const std::vector<Bytes>& keys) {
  MemoryStore store;
  PageNumber root = IndexTree::CreateEmpty(store, 2);
  // The keys arrive already encoded, so the clock covers only tree objects, uniqueness checks and
  // inserts.
  auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Gives each key its own made-up row, 100 to a page: key 250 points at page 102, row 50. The
    // row part stays below 100 and so fits its single byte.
    RowPointer row{static_cast<PageNumber>(100 + i / 100), static_cast<std::uint8_t>(i % 100)};
    IndexTree tree(store, 2, root);
    try {
      tree.CheckInsert(keys[i], true);
      tree.Insert(keys[i], row, true);
    } catch (const JetError& e) {
      // One failed key ends this run without a timing line; the runs after it still go ahead.
      std::printf("%s: insert %zu failed: %s\n", name, i, e.what());
      return;
    }
  }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-22s %7zu keys  %6.2f s  %9.0f keys/s  %5zu pages\n", name, keys.size(), s,
              keys.size() / s, store.pages.size());
}

}  // namespace

void RunEngine(const char* name, bool textKey) {
  namespace fs = std::filesystem;
  fs::path path = fs::temp_directory_path() / "tezgah_index_bench.mdb";
  fs::remove(path);
  JetDatabase::Create(path, {});
  auto db = JetDatabase::Open(path, true);
  TableSpec table;
  table.name = "MUSTERI";
  auto col = [](const char* n, ColumnType t, int size = 0) {
    ColumnSpec c;
    c.name = n;
    c.type = t;
    c.size = size;
    return c;
  };
  table.columns = {col("ID", ColumnType::Long), col("ADSOYAD", ColumnType::Text, 50), col("SEHIR", ColumnType::Text, 50),
                  col("YAS", ColumnType::Integer)};
  table.columns[0].autoNumber = true;
  // ID stays an autonumber column either way; textKey only decides which column the primary key
  // covers.
  table.indexes = {{"PrimaryKey", {textKey ? "ADSOYAD" : "ID"}, true, true}};
  db->createTable(table);
  const char* names[] = {"Çağlar", "Işıl", "Şükrü", "Gülümser", "İhsan", "Öykü", "Ümit", "Ayşe"};
  std::mt19937 rng(2);
  const std::size_t rows = 111520;
  auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < rows; ++i) {
    // 7919 shares no factor with 111520, so k takes each value below rows exactly once and the
    // names stay unique, as a text primary key needs. It starts 0, 7919, 15838 and wraps to 7265
    // at i = 15.
    std::size_t k = (i * 7919) % rows;  // names arrive out of order
    db->insertRow("MUSTERI", {Value{Null{}}, Value{std::string(names[k & 7]) + " " + std::to_string(k)},
                              Value{std::string("İstanbul")}, Value{std::int64_t(rng() % 90)}});
  }
  // Closing falls inside the timed span, and comes before the file is measured and removed.
  db->close();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-22s %7zu rows  %6.2f s  %9.0f rows/s  (engine, file %.1f MB)\n", name, rows, s, rows / s,
              fs::file_size(path) / 1048576.0);
  fs::remove(path);
}

int main() {
  const std::size_t n = 100000;
  std::mt19937_64 rng(1);
  std::vector<Bytes> counter, random, text;
  for (std::size_t i = 0; i < n; ++i) counter.push_back(EncodeIndexKey({Value{std::int64_t(i + 1)}}, {{ColumnType::Long, true}}));
  std::vector<std::int64_t> values(n);
  // Distinct values 21 apart, from -1000000 to 1099979, so negative keys are covered and all fit a
  // Long.
  for (std::size_t i = 0; i < n; ++i) values[i] = std::int64_t(i) * 21 - 1000000;
  std::shuffle(values.begin(), values.end(), rng);
  for (auto v : values) random.push_back(EncodeIndexKey({Value{v}}, {{ColumnType::Long, true}}));
  const char* names[] = {"Çağlar", "Işıl", "Şükrü", "Gülümser", "İhsan", "Öykü", "Ümit", "Ayşe"};
  // The mask keeps the index within 0 to 7 for negative values too, where a remainder could be
  // negative: -999979 gives 5. The number appended keeps the keys unique.
  for (auto v : values)
    text.push_back(EncodeIndexKey({Value{std::string(names[v & 7]) + " " + std::to_string(v)}}, {{ColumnType::Text, true}}));
  Run("counter (ascending)", counter);
  Run("long (random order)", random);
  Run("text (random order)", text);
  RunEngine("rows, counter key", false);
  RunEngine("rows, text key", true);
}
