#include "engine/jet/index_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "engine/jet/index_key.h"
#include "engine/jet/index_page.h"
#include "engine/jet/index_checks.h"
#include "engine/jet/memory_page_store.h"

namespace tezgah::jet {
namespace {

using test::MemoryPageStore;

constexpr PageNumber kOwner = 7;

Bytes LongKey(std::int64_t v) { return EncodeIndexKey({Value{v}}, {{ColumnType::Long, true}}); }
Bytes TextKey(const std::string& s) { return EncodeIndexKey({Value{s}}, {{ColumnType::Text, true}}); }
RowPointer RowOf(std::size_t i) { return {static_cast<PageNumber>(100 + i / 200), static_cast<std::uint8_t>(i % 200)}; }

std::vector<IndexEntry> ScanAll(IndexTree& tree) {
  std::vector<IndexEntry> all;
  EXPECT_NO_THROW(all = tree.Scan());
  return all;
}

TEST(IndexTree, EmptyRootIsAnEmptyLeafAsAccessWritesIt) {
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  ASSERT_NE(root, 0u);
  const auto& b = store.pages.at(root);
  using test::Le;
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[1], 0x01);
  EXPECT_EQ(Le(b, 2, 2), 4096u - 0x1E0);
  EXPECT_EQ(Le(b, 4, 4), kOwner);
  EXPECT_TRUE(std::all_of(b.begin() + 8, b.end(), [](std::uint8_t c) { return c == 0; }));
  IndexTree tree(store, kOwner, root);
  EXPECT_TRUE(ScanAll(tree).empty());
  std::vector<RowPointer> rows;
  EXPECT_NO_THROW(rows = tree.Find(LongKey(1)));
  EXPECT_TRUE(rows.empty());
}

// Random order, then removal of every other entry, then of the rest: the
// tree stays well formed, finds every row, and gives back all its pages.
TEST(IndexTree, TenThousandRandomKeysInsertedFoundAndRemoved) {
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  std::vector<std::int64_t> values(10000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int64_t>(i * 7919 % 100003) - 50000;
  std::mt19937 rng(42);
  std::shuffle(values.begin(), values.end(), rng);
  for (std::size_t i = 0; i < values.size(); ++i) {
    bool fresh = false;
    ASSERT_NO_THROW(tree.Insert(LongKey(values[i]), RowOf(i), true, &fresh)) << i;
    ASSERT_TRUE(fresh);
  }
  EXPECT_EQ(tree.root(), root);
  EXPECT_GT(ExpectWellFormedIndex(store, root, kOwner), 20u);

  std::vector<IndexEntry> all = ScanAll(tree);
  ASSERT_EQ(all.size(), values.size());
  std::vector<std::int64_t> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].key, LongKey(sorted[i])) << i;
  for (std::size_t i = 0; i < values.size(); i += 97) {
    std::vector<RowPointer> rows;
    ASSERT_NO_THROW(rows = tree.Find(LongKey(values[i])));
    ASSERT_EQ(rows, std::vector<RowPointer>{RowOf(i)});
  }

  for (std::size_t i = 0; i < values.size(); i += 2)
    ASSERT_NO_THROW(tree.Remove(LongKey(values[i]), RowOf(i))) << i;
  ExpectWellFormedIndex(store, root, kOwner);
  all = ScanAll(tree);
  ASSERT_EQ(all.size(), values.size() / 2);
  std::vector<RowPointer> rows;
  ASSERT_NO_THROW(rows = tree.Find(LongKey(values[0])));
  EXPECT_TRUE(rows.empty());

  for (std::size_t i = 1; i < values.size(); i += 2) ASSERT_NO_THROW(tree.Remove(LongKey(values[i]), RowOf(i))) << i;
  EXPECT_TRUE(ScanAll(tree).empty());
  EXPECT_EQ(store.pages.size(), 1u) << "every page but the root goes back to the store";
  EXPECT_EQ(store.pages.at(root)[0], 0x04);
}

// Counter keys arrive in ascending order; pages fill up whole instead of
// being left half empty by every split.
TEST(IndexTree, AscendingCounterKeysFillTheirPages) {
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  for (std::int64_t i = 1; i <= 10000; ++i) ASSERT_NO_THROW(tree.Insert(LongKey(i), RowOf(i), true));
  std::size_t leaves = ExpectWellFormedIndex(store, root, kOwner);
  // 10,000 entries of 9 bytes (shared prefixes shrink them) need 25 full pages.
  EXPECT_LE(leaves, 26u);
  std::vector<IndexEntry> all = ScanAll(tree);
  ASSERT_EQ(all.size(), 10000u);
  EXPECT_EQ(all.front().key, LongKey(1));
  EXPECT_EQ(all.back().key, LongKey(10000));
}

TEST(IndexTree, TurkishTextKeysInRandomOrderComeBackInKeyOrder) {
  const std::vector<std::string> words = {"çağrı", "Işık", "ılık", "iğne", "İstanbul", "şeker", "Şule",
                                          "öğün", "Ödemiş", "üzüm", "Ünye", "ağaç", "Gül", "ğ", "Ç",
                                          "kaş", "kas", "Kasım", "zeytinyağı", "ÇAĞLAR"};
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  std::vector<std::pair<Bytes, std::string>> expected;
  std::mt19937 rng(7);
  std::vector<std::size_t> order(10000);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  for (std::size_t i : order) {
    std::string text = words[i % words.size()] + " " + std::to_string(i / words.size());
    Bytes key = TextKey(text);
    ASSERT_FALSE(key.empty()) << text;
    ASSERT_NO_THROW(tree.Insert(key, RowOf(i), true)) << text;
    expected.push_back({key, text});
  }
  ExpectWellFormedIndex(store, root, kOwner);
  std::sort(expected.begin(), expected.end());
  std::vector<IndexEntry> all = ScanAll(tree);
  ASSERT_EQ(all.size(), expected.size());
  for (std::size_t i = 0; i < all.size(); ++i) ASSERT_EQ(all[i].key, expected[i].first) << expected[i].second;
}

TEST(IndexTree, DuplicateUniqueKeyIsRefusedAndChangesNothing) {
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  for (std::int64_t i = 0; i < 2000; ++i) ASSERT_NO_THROW(tree.Insert(LongKey(i * 2), RowOf(i), true));
  auto before = store.pages;

  // Case-blind text order makes "abc" and "ABC" the same key, so the
  // duplicate may sit on a neighbouring leaf: test every edge of a leaf too.
  for (std::int64_t v : {0, 2, 1000, 3998}) {
    try {
      tree.Insert(LongKey(v), RowOf(5000), true);
      ADD_FAILURE() << "repeated key taken: " << v;
    } catch (const JetError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Refused) << v;
    }
    EXPECT_THROW(tree.CheckInsert(LongKey(v), true), JetError);
  }
  EXPECT_EQ(store.pages, before);
  EXPECT_NO_THROW(tree.CheckInsert(LongKey(3), true));

  bool fresh = true;
  EXPECT_NO_THROW(tree.Insert(LongKey(1000), RowOf(6000), false, &fresh));
  EXPECT_FALSE(fresh);
  std::vector<RowPointer> rows;
  ASSERT_NO_THROW(rows = tree.Find(LongKey(1000)));
  EXPECT_EQ(rows.size(), 2u);
  ExpectWellFormedIndex(store, root, kOwner);
}

TEST(IndexTree, RemoveByRowWhenTheKeyIsStale) {
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  for (std::int64_t i = 0; i < 100; ++i) ASSERT_NO_THROW(tree.Insert(LongKey(i), RowOf(i), true));
  EXPECT_NO_THROW(tree.Remove(LongKey(999), RowOf(40)));
  EXPECT_THROW(tree.Remove(LongKey(999), RowOf(40)), JetError);
  std::vector<RowPointer> rows;
  ASSERT_NO_THROW(rows = tree.Find(LongKey(40)));
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(ScanAll(tree).size(), 99u);
}

// Long keys make a deep tree quickly: nodes split and merge away at every
// level while the tree stays well formed.
TEST(IndexTree, DeepTreeOfLongKeysGrowsAndShrinks) {
  MemoryPageStore store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) texts.push_back(std::string(180, 'a' + i % 26) + std::to_string(i * 7919 % 4000));
  std::mt19937 rng(5);
  std::shuffle(texts.begin(), texts.end(), rng);
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_NO_THROW(tree.Insert(TextKey(texts[i]), RowOf(i), true)) << i;
  ExpectWellFormedIndex(store, root, kOwner);
  EXPECT_GE(store.pages.at(root)[26], 2) << "at least three levels";
  EXPECT_EQ(ScanAll(tree).size(), texts.size());
  std::vector<std::size_t> order(texts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  for (std::size_t n = 0; n < order.size(); ++n) {
    ASSERT_NO_THROW(tree.Remove(TextKey(texts[order[n]]), RowOf(order[n]))) << n;
    if (n % 1000 == 999) ExpectWellFormedIndex(store, root, kOwner);
  }
  EXPECT_TRUE(ScanAll(tree).empty());
  EXPECT_EQ(store.pages.size(), 1u);
}

// A store out of pages: the insert that needs a new page fails and leaves
// every page as it was; the tree goes on working.
TEST(IndexTree, FullStoreRefusesTheInsertAndKeepsTheTree) {
  struct FullStore : MemoryPageStore {
    std::size_t left = 3;
    PageNumber allocate(PageNumber owner) override { return left ? (--left, MemoryPageStore::allocate(owner)) : 0; }
  } store;
  PageNumber root = IndexTree::CreateEmpty(store, kOwner);
  IndexTree tree(store, kOwner, root);
  std::int64_t i = 0;
  std::map<PageNumber, std::vector<std::uint8_t>> before;
  std::string refused;
  for (; i < 100000 && refused.empty(); ++i) {
    before = store.pages;
    try {
      tree.Insert(LongKey(i), RowOf(i), true);
    } catch (const JetError& e) {
      refused = e.what();
    }
  }
  --i;  // the refused one
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(store.pages, before);
  EXPECT_EQ(ScanAll(tree).size(), static_cast<std::size_t>(i));
  ExpectWellFormedIndex(store, root, kOwner);
  EXPECT_NO_THROW(tree.Remove(LongKey(0), RowOf(0)));
}

// Pages of random bytes: every operation returns, with an error or a result.
TEST(IndexTree, RandomPagesNeverCrashOrHang) {
  std::mt19937 rng(17);
  for (int round = 0; round < 120; ++round) {
    MemoryPageStore store;
    PageNumber root = IndexTree::CreateEmpty(store, kOwner);
    IndexTree tree(store, kOwner, root);
    for (std::int64_t i = 0; i < 1500; ++i) ASSERT_NO_THROW(tree.Insert(LongKey(i * 3), RowOf(i), true));
    // Scramble a few bytes of a few pages, headers and masks included.
    for (int k = 0; k < 1 + round % 6; ++k) {
      auto it = store.pages.begin();
      std::advance(it, rng() % store.pages.size());
      std::size_t at = (rng() % 2) ? rng() % 0x1E0 : rng() % 4096;
      it->second[at] = static_cast<std::uint8_t>(rng());
    }
    std::vector<IndexEntry> all;
    std::vector<RowPointer> rows;
    // Either outcome is right on random pages; each call must return.
    try { all = tree.Scan(); } catch (const JetError&) {}
    try { rows = tree.Find(LongKey(300)); } catch (const JetError&) {}
    try { tree.Insert(LongKey(301), RowOf(9000), true); } catch (const JetError&) {}
    try { tree.Remove(LongKey(600), RowOf(200)); } catch (const JetError&) {}
    try { tree.Remove(LongKey(12345), RowOf(9999)); } catch (const JetError&) {}
  }
}

// Adding one entry to a leaf moves its bytes instead of encoding the page
// again; the result must be the very bytes of a fresh encoding.
TEST(IndexTree, PatchedLeafEqualsAFreshEncoding) {
  std::mt19937 rng(9);
  IndexPage page;
  std::size_t patched = 0;
  for (int round = 0; round < 3000; ++round) {
    IndexEntry e;
    e.key = {0x7F, 0x4A, 0x4C};  // a shared start, then a random tail
    std::size_t tail = rng() % 12;
    for (std::size_t i = 0; i < tail; ++i) e.key.push_back(static_cast<std::uint8_t>(0x40 + rng() % 8));
    e.row = {static_cast<PageNumber>(rng() % 5000), static_cast<std::uint8_t>(rng())};
    auto it = std::lower_bound(page.entries.begin(), page.entries.end(), e,
                               [](const IndexEntry& a, const IndexEntry& b) { return CompareEntries(a, b) < 0; });
    if (it != page.entries.end() && *it == e) continue;
    std::size_t pos = static_cast<std::size_t>(it - page.entries.begin());
    std::vector<std::uint8_t> bytes = EncodeIndexPage(page, kOwner, 4096);
    page.entries.insert(it, e);
    if (IndexPageDataSize(page) > IndexPageCapacity(4096)) {
      page.entries.erase(page.entries.begin() + static_cast<std::ptrdiff_t>(pos));
      page.entries.erase(page.entries.begin() + static_cast<std::ptrdiff_t>(rng() % page.entries.size()));
      continue;
    }
    if (PatchLeafInsert(bytes, page, pos)) {
      ++patched;
      ASSERT_EQ(bytes, EncodeIndexPage(page, kOwner, 4096)) << "round " << round << " at " << pos;
    }
  }
  EXPECT_GT(patched, 1000u);
}

// Damaged pages give an error from every operation, never a crash or a hang.
TEST(IndexTree, DamagedPagesAreReportedNotFollowed) {
  auto build = [](MemoryPageStore& store) {
    PageNumber root = IndexTree::CreateEmpty(store, kOwner);
    IndexTree tree(store, kOwner, root);
    for (std::int64_t i = 0; i < 3000; ++i) EXPECT_NO_THROW(tree.Insert(LongKey(i), RowOf(i), true));
    return root;
  };
  // `into` is a key whose place is on the damaged page.
  auto expectFailing = [](MemoryPageStore& store, PageNumber root, const char* what,
                          std::int64_t into = 5000) {
    IndexTree tree(store, kOwner, root);
    std::vector<IndexEntry> all;
    std::vector<RowPointer> rows;
    EXPECT_THROW(all = tree.Scan(), JetError) << what;
    EXPECT_THROW(tree.Insert(LongKey(into), RowOf(5000), true), JetError) << what;
    EXPECT_THROW(tree.Remove(LongKey(into), RowOf(5000)), JetError) << what;
    try { rows = tree.Find(LongKey(into)); } catch (const JetError&) {}  // may or may not reach the damage; must return
  };
  {
    MemoryPageStore store;
    PageNumber root = build(store);
    IndexPage p;
    ASSERT_NO_THROW(DecodeIndexPage(store.pages.at(root), p));
    ASSERT_FALSE(p.leaf);
    // The tail child points back at the root.
    auto& b = store.pages.at(root);
    b[20] = root & 0xFF, b[21] = (root >> 8) & 0xFF, b[22] = 0, b[23] = 0;
    expectFailing(store, root, "cycle");
  }
  {
    MemoryPageStore store;
    PageNumber root = build(store);
    IndexPage p;
    ASSERT_NO_THROW(DecodeIndexPage(store.pages.at(root), p));
    store.pages.at(p.children.back().page)[0] = 0x01;  // a data page where a leaf should be
    expectFailing(store, root, "page type");
  }
  {
    MemoryPageStore store;
    PageNumber root = build(store);
    IndexPage p;
    ASSERT_NO_THROW(DecodeIndexPage(store.pages.at(root), p));
    store.pages.erase(p.children.back().page);
    expectFailing(store, root, "missing page");
  }
  {
    MemoryPageStore store;
    PageNumber root = build(store);
    IndexPage p;
    ASSERT_NO_THROW(DecodeIndexPage(store.pages.at(root), p));
    PageNumber leafNo = p.children.front().page;
    IndexPage leaf;
    ASSERT_NO_THROW(DecodeIndexPage(store.pages.at(leafNo), leaf));
    std::swap(leaf.entries[3], leaf.entries[4]);  // two entries out of order
    store.pages[leafNo] = EncodeIndexPage(leaf, kOwner, 4096);
    expectFailing(store, root, "order", -1);
  }
  for (std::size_t offset : {std::size_t{0x1B}, std::size_t{0x1DF}}) {
    MemoryPageStore store;
    PageNumber root = IndexTree::CreateEmpty(store, kOwner);
    store.pages.at(root)[offset] = 0xFF;  // entry ends before any entry or past the page
    expectFailing(store, root, "mask");
  }
}

}  // namespace
}  // namespace tezgah::jet
