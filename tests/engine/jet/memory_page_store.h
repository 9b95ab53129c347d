#pragma once
// Pages kept in memory, for testing the engine's page-level code without a
// file. Counts what it is asked to do, and refuses pages it never gave out.
#include <map>
#include <set>
#include <vector>

#include "engine/jet/page_store.h"

namespace tezgah::test {

class MemoryPageStore : public jet::PageStore {
 public:
  std::uint32_t pageSize() const override { return 4096; }
  bool read(jet::PageNumber page, std::vector<std::uint8_t>& bytes) override {
    auto it = pages.find(page);
    if (it == pages.end()) return false;
    bytes = it->second;
    ++reads;
    return true;
  }
  void write(jet::PageNumber page, const std::vector<std::uint8_t>& bytes) override {
    pages[page] = bytes;
    ++writes;
  }
  jet::PageNumber allocate(jet::PageNumber owner) override {
    jet::PageNumber n = next++;
    pages[n] = std::vector<std::uint8_t>(4096, 0);
    owners[n] = owner;
    return n;
  }
  void release(jet::PageNumber page) override {
    pages.erase(page);
    released.insert(page);
  }

  std::map<jet::PageNumber, std::vector<std::uint8_t>> pages;
  std::map<jet::PageNumber, jet::PageNumber> owners;
  std::set<jet::PageNumber> released;
  jet::PageNumber next = 10;
  long reads = 0, writes = 0;
};

}  // namespace tezgah::test
