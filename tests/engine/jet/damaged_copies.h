#pragma once
// Damaged copies of the Access-written corpus (97, 2000, 2003, and the
// .accdb files of 2007 and 2010), damaged in the ways a reader can see: a
// page of the wrong type or owner, a row pointing past its page, a file cut
// short, definitions that lead to another table's rows. The same copies on
// every run.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/jet/bytes.h"
#include "engine/jet/jet_database.h"
#include "engine/jet/table_def.h"

namespace tezgah::test {

inline void Patch(const std::filesystem::path& file, std::uint64_t offset, std::vector<std::uint8_t> bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

inline std::vector<std::filesystem::path> DamageCorpusFiles(const std::filesystem::path& root, bool withAccdb = true) {
  std::vector<std::filesystem::path> files;
  for (const char* sub : {"mdb/access/V1997", "mdb/access/V2000", "mdb/access/V2003", "mdb/accdb/V2007", "mdb/accdb/V2010"})
    for (const auto& e : std::filesystem::directory_iterator(root / sub))
      if (e.path().extension() == ".mdb" || (withAccdb && e.path().extension() == ".accdb")) files.push_back(e.path());
  files.push_back(root / "mdb/access/emptyJet4.mdb");
  std::sort(files.begin(), files.end());
  return files;
}

// What was done to a copy, and the page it was done to (0 for a cut).
struct Damage {
  std::string what;
  jet::PageNumber page = 0;
};

// Makes the damaged copies of `file` one after another at `bad` and calls
// `each` after each one.
inline void ForEachDamagedCopy(const std::filesystem::path& file, const std::filesystem::path& bad, std::mt19937& random,
                               const std::function<void(const Damage&)>& each) {
  std::vector<jet::PageNumber> dataPages, definitionPages;
  jet::PageNumber pages = 0;
  const jet::JetFormat* format = nullptr;
  {
    auto db = jet::JetDatabase::Open(file, false);
    format = &db->store().format();
    pages = db->store().pageCount();
    for (jet::PageNumber p = 1; p < pages; ++p) {
      const std::uint8_t type = (*db->store().get(p))[0];
      if (type == 0x01) dataPages.push_back(p);
      // A swap shows only where a definition owns rows or an index (two
      // empty tables without one, as Access 97 files hold, trade places
      // unseen by any reader).
      if (type == 0x02) {
        bool unseen = false;
        try {
          const jet::TableDefinition def = jet::ReadTableDefinition(db->store(), p);
          unseen = def.rowCount == 0 && def.realIndexes.empty();
        } catch (const jet::JetError&) {
          // a continuation page: swapping it shows
        }
        if (!unseen) definitionPages.push_back(p);
      }
    }
  }
  if (dataPages.empty()) return;
  const std::uint64_t P = format->pageSize;
  auto pick = [&](const auto& from) { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]; };
  for (int k = 0; k < 15; ++k) {
    std::filesystem::remove(bad);
    std::filesystem::copy_file(file, bad);
    const jet::PageNumber page = pick(dataPages);
    Damage done{"", page};
    switch (k % 5) {
      case 0:
        Patch(bad, page * P, {static_cast<std::uint8_t>(k % 8 < 4 ? 0x04 : 0x00)});
        done.what = "type of page " + std::to_string(page);
        break;
      case 1:
        Patch(bad, page * P + 4, Le32(0x00ABCDEF));
        done.what = "owner of page " + std::to_string(page);
        break;
      case 2: {
        std::ifstream in(bad, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(page * P + format->data.rowCountOffset));
        std::uint8_t count[2];
        in.read(reinterpret_cast<char*>(count), 2);
        const int rows = count[0] | (count[1] << 8);
        if (rows == 0) continue;
        const int row = std::uniform_int_distribution<int>(0, rows - 1)(random);
        Patch(bad, page * P + format->data.rowTableOffset + 2 * row, {0xFF, 0x1F});
        done.what = "row " + std::to_string(row) + " of page " + std::to_string(page);
        break;
      }
      case 3: {
        const auto keep = std::uniform_int_distribution<jet::PageNumber>(1, pages - 1)(random);
        std::filesystem::resize_file(bad, keep * P);
        done = {"cut to " + std::to_string(keep) + " pages", 0};
        break;
      }
      case 4: {
        // Two table definitions trade places: each table's entry now
        // leads to the other's columns.
        if (definitionPages.size() < 2) continue;
        const jet::PageNumber a = pick(definitionPages), b = pick(definitionPages);
        if (a == b) continue;
        std::string pa(P, '\0'), pb(P, '\0');
        std::fstream f(bad, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(static_cast<std::streamoff>(a * P));
        f.read(pa.data(), P);
        f.seekg(static_cast<std::streamoff>(b * P));
        f.read(pb.data(), P);
        f.close();
        Patch(bad, a * P, std::vector<std::uint8_t>(pb.begin(), pb.end()));
        Patch(bad, b * P, std::vector<std::uint8_t>(pa.begin(), pa.end()));
        done = {"definitions " + std::to_string(a) + " and " + std::to_string(b) + " swapped", a};
        break;
      }
    }
    each(done);
  }
}

}  // namespace tezgah::test
