#pragma once
// Checks an index's pages from their raw bytes, as a reader of the file
// relies on them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/jet/format.h"
#include "engine/jet/index_page.h"
#include "engine/jet/index_tree.h"

namespace tezgah::test {

inline std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t o, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[o + i];
  return v;
}

// Checks, from the raw bytes, what a reader of the file relies on: page
// types, owner, free space, the entry mask, levels, node maxima, tail
// pointers and the leaf chain in both directions. Returns the leaf count.
inline std::size_t ExpectWellFormedIndex(jet::PageStore& store, jet::PageNumber root, jet::PageNumber owner) {
  using namespace jet;
  const std::size_t size = store.pageSize();
  const auto& x = FormatOfPageSize(size).indexPage;
  auto pageOf = [&](PageNumber n) {
    std::vector<std::uint8_t> b;
    EXPECT_TRUE(store.read(n, b)) << "page " << n;
    b.resize(size);
    return b;
  };
  std::vector<PageNumber> leaves;
  std::function<std::optional<IndexEntry>(PageNumber, int&)> walk = [&](PageNumber n, int& level) {
    const auto b = pageOf(n);
    EXPECT_TRUE(b[0] == 0x03 || b[0] == 0x04) << n;
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(Le(b, x.ownerOffset, 4), owner);
    if (x.prevOffset > 8) {
      EXPECT_EQ(Le(b, 8, 4), 0u);  // Jet 4's write stamp
    }
    std::size_t end = 0;
    for (std::size_t bit = 0; bit < (x.entriesOffset - x.maskOffset) * 8; ++bit)
      if (b[x.maskOffset + bit / 8] & (1 << (bit % 8))) end = bit;
    EXPECT_LE(end, size - x.entriesOffset);
    EXPECT_EQ(Le(b, x.freeSpaceOffset, 2), size - x.entriesOffset - end) << "free space of page " << n;
    IndexPage p;
    EXPECT_NO_THROW(DecodeIndexPage(b, p));
    if (p.leaf) {
      EXPECT_EQ(b[x.levelOffset], 0);
      EXPECT_EQ(Le(b, x.tailOffset, 4), 0u);
      leaves.push_back(n);
      level = 0;
      if (p.entries.empty()) return std::optional<IndexEntry>();
      return std::optional<IndexEntry>(p.entries.back());
    }
    EXPECT_EQ(Le(b, x.tailOffset, 4) != 0, p.children.size() > 1) << "tail pointer of page " << n;
    std::optional<IndexEntry> max;
    int childLevel = -1;
    // Node pages link to their peers under the same parent only.
    if (p.level > 1) {
      for (std::size_t i = 0; i < p.children.size(); ++i) {
        const auto c = pageOf(p.children[i].page);
        EXPECT_EQ(Le(c, x.prevOffset, 4), i ? p.children[i - 1].page : 0) << "prev of node " << p.children[i].page;
        EXPECT_EQ(Le(c, x.nextOffset, 4), i + 1 < p.children.size() ? p.children[i + 1].page : 0)
            << "next of node " << p.children[i].page;
      }
    }
    for (std::size_t i = 0; i < p.children.size(); ++i) {
      int l = 0;
      max = walk(p.children[i].page, l);
      EXPECT_TRUE(max.has_value());
      if (childLevel >= 0) {
        EXPECT_EQ(l, childLevel);
      }
      childLevel = l;
      if (p.children[i].max) {
        EXPECT_EQ(*p.children[i].max, *max) << "stale max on page " << n;
      }
    }
    level = childLevel + 1;
    EXPECT_EQ(b[x.levelOffset], level);
    return max;
  };
  int level = 0;
  walk(root, level);
  {
    const auto r = pageOf(root);
    EXPECT_EQ(Le(r, x.prevOffset, 4), 0u);
    EXPECT_EQ(Le(r, x.nextOffset, 4), 0u);
  }
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const auto b = pageOf(leaves[i]);
    EXPECT_EQ(Le(b, x.prevOffset, 4), i ? leaves[i - 1] : 0) << "prev of leaf " << leaves[i];
    EXPECT_EQ(Le(b, x.nextOffset, 4), i + 1 < leaves.size() ? leaves[i + 1] : 0) << "next of leaf " << leaves[i];
  }
  return leaves.size();
}

}  // namespace tezgah::test
