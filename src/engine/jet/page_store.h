#pragma once
// Page-level access to an open database file, as the index and table code
// see it. The engine's file layer implements it (with encoding, commits
// and free-page bookkeeping behind it).
#include <cstdint>
#include <vector>

namespace tezgah::jet {

using PageNumber = std::uint32_t;

class PageStore {
 public:
  virtual ~PageStore() = default;
  virtual std::uint32_t pageSize() const = 0;  // 4096 for Jet 4
  // Plain (decoded) page bytes; false when the page does not exist.
  virtual bool read(PageNumber page, std::vector<std::uint8_t>& bytes) = 0;
  virtual void write(PageNumber page, const std::vector<std::uint8_t>& bytes) = 0;
  // A fresh page for `owner` (the table definition page that owns it).
  virtual PageNumber allocate(PageNumber owner) = 0;
  virtual void release(PageNumber page) = 0;
};

}  // namespace tezgah::jet
