#pragma once
// One physical index of a table: a B-tree of index pages (0x04 leaves,
// 0x03 intermediate nodes) whose root page number the table definition
// records (first_dp of the index column block). The root page number never
// changes: when the root fills, its entries move down to new pages and the
// root becomes an intermediate page above them, so the table definition
// need not be rewritten as the index grows or shrinks.
//
// Entries are (key, row pointer) pairs sorted by key bytes, then by row
// pointer. Keys come from EncodeIndexKey (index_key.h).
//
// Every page the tree writes carries `owner` (the table definition page) in
// its header. New pages come from PageStore::allocate(owner) and emptied
// pages go back through PageStore::release; a caller that keeps the index's
// page usage map wraps the store to see those calls.
//
// An operation that fails (a damaged tree, a key a unique index already
// holds, no page to be had) throws JetError and leaves the tree as it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/jet/bytes.h"
#include "engine/jet/page_store.h"
#include "engine/jet/value.h"

namespace tezgah::jet {

// Where a row lives: data page and row number on that page (stored in an
// entry as 3 bytes of page number, big-endian, then 1 byte of row).
struct RowPointer {
  PageNumber page = 0;
  std::uint8_t row = 0;
  auto operator<=>(const RowPointer&) const = default;
};

struct IndexEntry {
  Bytes key;
  RowPointer row;
  bool operator==(const IndexEntry&) const = default;
};

class IndexTree {
 public:
  // Writes an empty root (an empty leaf page, as Access creates one for a
  // new table's primary key or index) on a page allocated for `owner` and
  // returns its number, or 0 when the store gave no page.
  static PageNumber CreateEmpty(PageStore& store, PageNumber owner);

  IndexTree(PageStore& store, PageNumber owner, PageNumber root);

  PageNumber root() const { return root_; }

  // Refused when `unique` and an entry with an equal key exists. Pass unique = false for an all-null key (IsAllNullKey): Access
  // admits repeated nulls to a unique index. `newKey`, when given, tells
  // whether no entry had this key before (the table definition counts
  // distinct keys). Adding an entry that is already there is a no-op.
  void Insert(const Bytes& key, RowPointer row, bool unique, bool* newKey = nullptr);

  // The uniqueness check of Insert alone, for checking every index of a
  // table before changing any of them.
  void CheckInsert(const Bytes& key, bool unique);

  // Removes the entry; when no entry has this key and row (the caller's key
  // may be stale), removes the entry pointing at `row` wherever it is.
  // Fails when no entry points at `row`.
  void Remove(const Bytes& key, RowPointer row);

  // Row pointers of every entry with exactly this key, in row order.
  std::vector<RowPointer> Find(const Bytes& key);

  // Every entry in index order, read by walking the tree from the root.
  // A damaged tree (wrong page type, entries out of order, a cycle, too
  // deep) throws, never hangs.
  std::vector<IndexEntry> Scan();

 private:
  PageStore& store_;
  PageNumber owner_;
  PageNumber root_;
  // Decoded pages kept between calls (and between tree objects); each use
  // first checks the page's bytes in the store, so a page changed behind
  // the tree's back is read anew.
  std::shared_ptr<struct IndexPageCache> cache_;
};

}  // namespace tezgah::jet
