#include "engine/jet/index_tree.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/jet/bytes.h"
#include "engine/jet/index_page.h"

namespace tezgah::jet {
namespace {

// Far beyond any real index (a 4 KB page holds hundreds of entries), low
// enough to stop a damaged tree that points in circles.
constexpr std::size_t kMaxDepth = 16;
// Keeps two entries per page always possible, so a split always succeeds.
constexpr std::size_t kMaxKeyBytes = 1700;

JetError Damaged(const std::string& what) { return JetError(ErrorKind::Damaged, "Dizin bozuk: " + what + "."); }

struct Step {
  PageNumber page;
  std::size_t child;  // the child taken on a node page
};

}  // namespace

// Decoded index pages by (root, page). Shared by every tree object, since
// the engine makes a new one for each row it inserts: a hit needs the page's
// current bytes to equal the bytes it was decoded from, so a page of another
// file, or one changed by someone else, is simply decoded anew.
struct IndexPageCache {
  struct Page {
    std::vector<std::uint8_t> raw;  // the bytes `page` was decoded from
    IndexPage page;
  };
  std::unordered_map<std::uint64_t, Page> pages;
};

namespace {

// The pages of a few large indexes (some tens of megabytes decoded).
constexpr std::size_t kMaxCachedPages = 1024;

// One operation's view of the tree: pages decoded once (or taken from the
// cache), changed in memory, written together at the end. An operation
// that fails leaves the store as it was: its new pages are released and
// the pages it changed in memory are forgotten.
class Work {
 public:
  Work(PageStore& store, PageNumber owner, PageNumber root, IndexPageCache& cache)
      : store_(store), owner_(owner), root_(root), cache_(cache),
        capacity_(IndexPageCapacity(store.pageSize())), maxPrefix_(IndexPageMaxPrefix(store.pageSize())) {}

  ~Work() {
    if (done_) return;
    for (PageNumber n : dirty_) cache_.pages.erase(slot(n));
    for (PageNumber n : allocated_) cache_.pages.erase(slot(n));
    // The store may throw (and may be unwinding an exception already).
    try {
      for (PageNumber n : allocated_) store_.release(n);
    } catch (...) {
    }
  }

  std::uint64_t slot(PageNumber n) const { return (static_cast<std::uint64_t>(root_) << 32) | n; }

  void load(PageNumber number, IndexPage*& page) {
    auto seen = pages_.find(number);
    if (seen != pages_.end()) {
      page = seen->second;
      return;
    }
    if (number == 0 || !store_.read(number, buffer_))
      throw Damaged("sayfa " + std::to_string(number) + " okunamadı");
    auto it = cache_.pages.find(slot(number));
    if (it != cache_.pages.end() && it->second.raw == buffer_) {
      IndexPage& p = it->second.page;
      // The tail's max is not on the page; its subtree may have changed.
      if (!p.leaf && p.children.size() > 1) p.children.back().max.reset();
    } else {
      if (cache_.pages.size() >= kMaxCachedPages) {
        // Pages in use by this operation must stay; the rest can go.
        for (auto c = cache_.pages.begin(); c != cache_.pages.end();)
          c = ((c->first >> 32) == root_ && pages_.count(static_cast<PageNumber>(c->first)))
                  ? std::next(c)
                  : cache_.pages.erase(c);
      }
      IndexPageCache::Page fresh;
      try {
        DecodeIndexPage(buffer_, fresh.page);
      } catch (const JetError& e) {
        cache_.pages.erase(slot(number));
        throw JetError(e.kind(), std::string(e.what()) + " (sayfa " + std::to_string(number) + ")");
      }
      fresh.raw = buffer_;
      it = cache_.pages.insert_or_assign(slot(number), std::move(fresh)).first;
    }
    page = &it->second.page;
    pages_[number] = page;
  }

  // Walks from the root to the leaf where `target` belongs.
  void descend(const IndexEntry& target, std::vector<Step>& path) {
    path.clear();
    PageNumber current = root_;
    IndexPage* page = nullptr;
    load(current, page);
    for (std::size_t depth = 0;; ++depth) {
      if (page->leaf) {
        path.push_back({current, 0});
        return;
      }
      if (depth >= kMaxDepth) throw Damaged("ağaç çok derin");
      auto& kids = page->children;
      std::size_t lo = 0, hi = kids.size() - 1;  // the last child takes all greater entries
      while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (CompareEntries(*kids[mid].max, target) >= 0) hi = mid;
        else lo = mid + 1;
      }
      path.push_back({current, lo});
      std::uint8_t level = page->level;
      current = kids[lo].page;
      for (const Step& s : path)
        if (s.page == current) throw Damaged("sayfalar döngü oluşturuyor");
      load(current, page);
      if (page->leaf != (level == 1) || (!page->leaf && page->level != level - 1))
        throw Damaged("sayfa düzeyleri tutarsız");
    }
  }

  // The greatest entry below a page (the stored max of a tail is not kept).
  void maxOf(PageNumber number, std::optional<IndexEntry>& out) {
    for (std::size_t depth = 0; depth <= kMaxDepth; ++depth) {
      IndexPage* page = nullptr;
      load(number, page);
      if (page->leaf) {
        if (page->entries.empty()) throw Damaged("boş yaprak sayfa");
        out = page->entries.back();
        return;
      }
      if (page->children.back().max) {
        out = page->children.back().max;
        return;
      }
      number = page->children.back().page;
    }
    throw Damaged("ağaç çok derin");
  }

  void touch(PageNumber n) { dirty_.insert(n); }

  IndexPage& page(PageNumber n) { return *pages_.at(n); }

  bool fits(const IndexPage& p) const { return IndexPageDataSize(p, maxPrefix_) <= capacity_; }

  // 0 when the store has no page to give.
  PageNumber allocate() {
    PageNumber n = store_.allocate(owner_);
    if (n == 0 || n == root_ || pages_.count(n)) return 0;
    allocated_.insert(n);
    IndexPageCache::Page& fresh = cache_.pages[slot(n)];
    fresh = IndexPageCache::Page{};
    pages_[n] = &fresh.page;
    touch(n);
    return n;
  }

  void drop(PageNumber n) {
    pages_.erase(n);
    dirty_.erase(n);
    cache_.pages.erase(slot(n));
    released_.push_back(n);
  }

  // A new greatest entry below path[level]: every ancestor whose last child
  // that is learns it; a stored max is rewritten.
  void propagateMax(const std::vector<Step>& path, std::size_t level, const IndexEntry& max) {
    while (level > 0) {
      const Step& up = path[level - 1];
      IndexPage& parent = page(up.page);
      parent.children[up.child].max = max;
      bool last = up.child + 1 == parent.children.size();
      if (!last || parent.children.size() == 1) touch(up.page);
      if (!last) return;
      --level;
    }
  }

  void flush() {
    for (PageNumber n : dirty_) {
      IndexPage& p = page(n);
      if (!p.leaf && p.children.size() == 1 && !p.children[0].max) {
        maxOf(p.children[0].page, p.children[0].max);
      }
      if (!fits(p)) throw JetError(ErrorKind::InvalidArgument, "Dizin sayfası taştı (iç hata).");
    }
    for (PageNumber n : dirty_) {
      std::vector<std::uint8_t>& raw = cache_.pages.at(slot(n)).raw;
      // One entry added to a leaf: move bytes instead of writing every entry.
      bool patched = patch_ && patch_->page == n && PatchLeafInsert(raw, page(n), patch_->pos);
      if (!patched) raw = EncodeIndexPage(page(n), owner_, store_.pageSize());
      store_.write(n, raw);
    }
    for (PageNumber n : released_) store_.release(n);
    done_ = true;
  }

  PageNumber root() const { return root_; }
  std::size_t capacity() const { return capacity_; }
  // Tells flush that the only change is one entry inserted in this leaf.
  void insertedOnly(PageNumber leaf, std::size_t pos) { patch_ = Patch{leaf, pos}; }

 private:
  struct Patch {
    PageNumber page;
    std::size_t pos;
  };
  std::optional<Patch> patch_;
  PageStore& store_;
  PageNumber owner_;
  PageNumber root_;
  IndexPageCache& cache_;
  std::size_t capacity_;
  std::size_t maxPrefix_;
  std::vector<std::uint8_t> buffer_;
  std::unordered_map<PageNumber, IndexPage*> pages_;
  std::set<PageNumber> dirty_;
  std::set<PageNumber> allocated_;
  std::vector<PageNumber> released_;
  bool done_ = false;
};

JetError NoPage() { return JetError(ErrorKind::IoFailure, "Dizin için yeni sayfa ayrılamadı."); }

// Entry data bytes of items [b, e) of a page if they formed a page alone.
std::size_t RangeSize(const IndexPage& p, std::size_t b, std::size_t e) {
  std::size_t count = e - b;
  std::size_t trailer = p.leaf ? 4 : 8;
  std::size_t stored = (!p.leaf && count > 1) ? count - 1 : count;
  auto key = [&](std::size_t i) -> const Bytes& {
    return p.leaf ? p.entries[i].key : p.children[i].max->key;
  };
  std::size_t total = 0;
  for (std::size_t i = b; i < b + stored; ++i) total += key(i).size() + trailer;
  if (stored > 1) {
    const Bytes& x = key(b);
    const Bytes& y = key(b + stored - 1);
    std::size_t n = 0;
    while (n < x.size() && n < y.size() && x[n] == y[n]) ++n;
    total -= n * (stored - 1);
  }
  return total;
}

// Where to cut an overfull page: both halves must fit; among those, the
// most even cut, or when entries arrive in order at the right edge, the cut
// that leaves the left page full (ascending keys then fill pages whole).
bool ChooseSplit(const IndexPage& p, std::size_t capacity, bool appending, std::size_t& cut) {
  std::size_t count = p.leaf ? p.entries.size() : p.children.size();
  if (count < 2) return false;
  if (appending && RangeSize(p, 0, count - 1) <= capacity && RangeSize(p, count - 1, count) <= capacity) {
    cut = count - 1;
    return true;
  }
  std::size_t best = 0, bestWorst = SIZE_MAX;
  for (std::size_t k = 1; k < count; ++k) {
    std::size_t l = RangeSize(p, 0, k), r = RangeSize(p, k, count);
    if (l > capacity || r > capacity) continue;
    std::size_t worst = std::max(l, r);
    if (worst < bestWorst) best = k, bestWorst = worst;
  }
  if (!best) return false;
  cut = best;
  return true;
}

// Node pages link only to peers under the same parent; children cut apart
// by a split lose their link across the cut.
void UnlinkAcross(Work& w, const IndexChild& left, const IndexChild& right) {
  IndexPage* a = nullptr;
  IndexPage* b = nullptr;
  w.load(left.page, a);
  if (a->leaf) return;
  w.load(right.page, b);
  if (a->next == right.page) a->next = 0, w.touch(left.page);
  if (b->prev == left.page) b->prev = 0, w.touch(right.page);
}

// Moves items [cut, end) of page `from` into the empty page `to`.
void MoveTail(IndexPage& from, IndexPage& to, std::size_t cut) {
  to.leaf = from.leaf;
  to.level = from.level;
  if (from.leaf) {
    to.entries.assign(std::make_move_iterator(from.entries.begin() + cut),
                      std::make_move_iterator(from.entries.end()));
    from.entries.resize(cut);
  } else {
    to.children.assign(std::make_move_iterator(from.children.begin() + cut),
                       std::make_move_iterator(from.children.end()));
    from.children.resize(cut);
  }
}

IndexEntry LastOf(const IndexPage& p) {
  return p.leaf ? p.entries.back() : *p.children.back().max;
}

// Splits path[level] (and, as needed, the pages above it) until all fit.
void Split(Work& w, const std::vector<Step>& path, std::size_t level, bool appending);

void SplitRoot(Work& w, bool appending) {
  PageNumber rootNo = w.root();
  IndexPage& root = w.page(rootNo);
  if (!root.leaf && !root.children.back().max) {
    w.maxOf(root.children.back().page, root.children.back().max);
  }
  std::size_t cut = 0;
  if (!ChooseSplit(root, w.capacity(), appending, cut))
    throw JetError(ErrorKind::NotSupported, "Dizin sayfası bölünemedi (girişler çok uzun).");
  PageNumber leftNo = w.allocate();
  PageNumber rightNo = leftNo ? w.allocate() : 0;
  if (!rightNo) throw NoPage();
  IndexPage& left = w.page(leftNo);
  IndexPage& right = w.page(rightNo);
  MoveTail(root, right, cut);
  MoveTail(root, left, 0);
  left.next = rightNo;
  right.prev = leftNo;
  if (!left.leaf) {
    UnlinkAcross(w, left.children.back(), right.children.front());
  }
  std::uint8_t level = static_cast<std::uint8_t>(left.leaf ? 1 : left.level + 1);
  IndexEntry leftMax = LastOf(left);
  std::optional<IndexEntry> rightMax = LastOf(right);
  IndexPage& r = w.page(rootNo);
  r = IndexPage{};
  r.leaf = false;
  r.level = level;
  r.children = {{leftNo, std::move(leftMax)}, {rightNo, std::move(rightMax)}};
  w.touch(rootNo);
}

void Split(Work& w, const std::vector<Step>& path, std::size_t level, bool appending) {
  if (level == 0) return SplitRoot(w, appending);
  PageNumber pn = path[level].page;
  {
    IndexPage& p = w.page(pn);
    if (!p.leaf && !p.children.back().max) {
      w.maxOf(p.children.back().page, p.children.back().max);
    }
  }
  std::size_t cut = 0;
  if (!ChooseSplit(w.page(pn), w.capacity(), appending, cut))
    throw JetError(ErrorKind::NotSupported, "Dizin sayfası bölünemedi (girişler çok uzun).");
  PageNumber nn = w.allocate();
  if (!nn) throw NoPage();
  IndexPage& p = w.page(pn);
  IndexPage& n = w.page(nn);
  MoveTail(p, n, cut);
  n.prev = pn;
  n.next = p.next;
  if (p.next) {
    IndexPage* after = nullptr;
    w.load(p.next, after);
    after->prev = nn;
    w.touch(p.next);
  }
  p.next = nn;
  w.touch(pn);
  if (!p.leaf) {
    UnlinkAcross(w, p.children.back(), n.children.front());
  }
  IndexEntry leftMax = LastOf(p);

  const Step& up = path[level - 1];
  IndexPage& parent = w.page(up.page);
  std::optional<IndexEntry> rightMax = parent.children[up.child].max;
  parent.children[up.child].max = std::move(leftMax);
  parent.children.insert(parent.children.begin() + up.child + 1, {nn, std::move(rightMax)});
  w.touch(up.page);
  if (w.fits(parent)) return;
  return Split(w, path, level - 1, appending && up.child + 2 == parent.children.size());
}

// True when an entry with `key` is next to position `pos` of the leaf at
// the end of `path`, looking across to neighbouring leaves at the edges.
bool HasEqualNeighbour(Work& w, PageNumber leafNo, std::size_t pos, const Bytes& key) {
  IndexPage& leaf = w.page(leafNo);
  if (pos < leaf.entries.size() && leaf.entries[pos].key == key) return true;
  if (pos > 0 && leaf.entries[pos - 1].key == key) return true;
  bool atStart = pos == 0, atEnd = pos == leaf.entries.size();
  std::set<PageNumber> seen{leafNo};
  for (PageNumber n = atStart ? leaf.prev : 0; n && seen.insert(n).second;) {
    IndexPage* p = nullptr;
    w.load(n, p);
    if (!p->leaf) throw Damaged("yaprak zinciri ara sayfaya gidiyor");
    if (!p->entries.empty()) return p->entries.back().key == key;
    n = p->prev;
  }
  for (PageNumber n = atEnd ? w.page(leafNo).next : 0; n && seen.insert(n).second;) {
    IndexPage* p = nullptr;
    w.load(n, p);
    if (!p->leaf) throw Damaged("yaprak zinciri ara sayfaya gidiyor");
    if (!p->entries.empty()) return p->entries.front().key == key;
    n = p->next;
  }
  return false;
}

std::size_t LowerBound(const std::vector<IndexEntry>& entries, const IndexEntry& target) {
  auto it = std::lower_bound(entries.begin(), entries.end(), target,
                             [](const IndexEntry& a, const IndexEntry& b) { return CompareEntries(a, b) < 0; });
  return static_cast<std::size_t>(it - entries.begin());
}

JetError Duplicate() {
  return JetError(ErrorKind::Refused,
                  "Bu değer dizinde zaten var: benzersiz dizin (birincil anahtar) aynı değeri ikinci kez kabul etmez.");
}

// Takes the empty page at path[level] out of the tree.
void RemovePage(Work& w, const std::vector<Step>& path, std::size_t level) {
  PageNumber pn = path[level].page;
  IndexPage& p = w.page(pn);
  if (level == 0) {
    p = IndexPage{};  // an emptied root is an empty leaf again
    w.touch(pn);
    return;
  }
  PageNumber prev = p.prev, next = p.next;
  if (prev) {
    IndexPage* q = nullptr;
    w.load(prev, q);
    q->next = next;
    w.touch(prev);
  }
  if (next) {
    IndexPage* q = nullptr;
    w.load(next, q);
    q->prev = prev;
    w.touch(next);
  }
  w.drop(pn);

  const Step& up = path[level - 1];
  IndexPage& parent = w.page(up.page);
  parent.children.erase(parent.children.begin() + up.child);
  w.touch(up.page);
  if (parent.children.empty()) return RemovePage(w, path, level - 1);
  if (up.child == parent.children.size()) {
    // The last child went: the one before it is last now, its max the
    // parent's max.
    IndexEntry max = *parent.children.back().max;
    w.propagateMax(path, level - 1, max);
  }
}

}  // namespace

PageNumber IndexTree::CreateEmpty(PageStore& store, PageNumber owner) {
  PageNumber n = store.allocate(owner);
  if (n == 0) return 0;
  store.write(n, EncodeIndexPage(IndexPage{}, owner, store.pageSize()));
  return n;
}

IndexTree::IndexTree(PageStore& store, PageNumber owner, PageNumber root)
    : store_(store), owner_(owner), root_(root) {
  static const std::shared_ptr<IndexPageCache> shared = std::make_shared<IndexPageCache>();
  cache_ = shared;
}

void IndexTree::CheckInsert(const Bytes& key, bool unique) {
  if (key.size() > kMaxKeyBytes) throw JetError(ErrorKind::InvalidArgument, "Dizin anahtarı çok uzun.");
  if (unique && !Find(key).empty()) throw Duplicate();
}

void IndexTree::Insert(const Bytes& key, RowPointer row, bool unique, bool* newKey) {
  if (key.empty() || key.size() > kMaxKeyBytes) throw JetError(ErrorKind::InvalidArgument, "Dizin anahtarı geçersiz ya da çok uzun.");
  Work w(store_, owner_, root_, *cache_);
  IndexEntry entry{key, row};
  std::vector<Step> path;
  w.descend(entry, path);
  PageNumber leafNo = path.back().page;
  std::size_t pos = LowerBound(w.page(leafNo).entries, entry);
  if (pos < w.page(leafNo).entries.size() && CompareEntries(w.page(leafNo).entries[pos], entry) == 0) {
    if (newKey) *newKey = false;
    return;
  }
  const bool equal = HasEqualNeighbour(w, leafNo, pos, key);
  if (equal && unique) throw Duplicate();
  if (newKey) *newKey = !equal;

  IndexPage& leaf = w.page(leafNo);
  leaf.entries.insert(leaf.entries.begin() + pos, entry);
  w.touch(leafNo);
  bool atEnd = pos + 1 == leaf.entries.size();
  if (atEnd) w.propagateMax(path, path.size() - 1, entry);
  if (!w.fits(leaf)) {
    bool rightEdge = atEnd && leaf.next == 0;
    for (std::size_t i = 0; rightEdge && i + 1 < path.size(); ++i)
      rightEdge = path[i].child + 1 == w.page(path[i].page).children.size();
    Split(w, path, path.size() - 1, rightEdge);
  } else {
    w.insertedOnly(leafNo, pos);
  }
  w.flush();
}

void IndexTree::Remove(const Bytes& key, RowPointer row) {
  IndexEntry target{key, row};
  bool exact = false;
  {
    Work w(store_, owner_, root_, *cache_);
    std::vector<Step> path;
    w.descend(target, path);
    const auto& entries = w.page(path.back().page).entries;
    std::size_t pos = LowerBound(entries, target);
    exact = pos < entries.size() && CompareEntries(entries[pos], target) == 0;
  }
  if (!exact) {
    // The caller's key does not lead to the row: look the row up by pointer.
    const std::vector<IndexEntry> all = Scan();
    auto it = std::find_if(all.begin(), all.end(), [&](const IndexEntry& e) { return e.row == row; });
    if (it == all.end()) throw JetError(ErrorKind::Damaged, "Silinecek satır dizinde bulunamadı.");
    target = *it;
  }
  Work w(store_, owner_, root_, *cache_);
  std::vector<Step> path;
  w.descend(target, path);
  PageNumber leafNo = path.back().page;
  IndexPage& leaf = w.page(leafNo);
  std::size_t pos = LowerBound(leaf.entries, target);
  if (pos == leaf.entries.size() || CompareEntries(leaf.entries[pos], target) != 0)
    throw Damaged("giriş ağaçta bulunduğu yerde değil");
  leaf.entries.erase(leaf.entries.begin() + pos);
  w.touch(leafNo);
  if (leaf.entries.empty()) {
    RemovePage(w, path, path.size() - 1);
  } else if (pos == leaf.entries.size()) {
    w.propagateMax(path, path.size() - 1, leaf.entries.back());
  }
  w.flush();
}

std::vector<RowPointer> IndexTree::Find(const Bytes& key) {
  std::vector<RowPointer> rows;
  Work w(store_, owner_, root_, *cache_);
  IndexEntry first{key, RowPointer{}};
  std::vector<Step> path;
  w.descend(first, path);
  PageNumber n = path.back().page;
  std::size_t pos = LowerBound(w.page(n).entries, first);
  std::set<PageNumber> seen;
  while (n && seen.insert(n).second) {
    IndexPage* p = nullptr;
    w.load(n, p);
    if (!p->leaf) throw Damaged("yaprak zinciri ara sayfaya gidiyor");
    for (; pos < p->entries.size(); ++pos) {
      if (p->entries[pos].key != key) return rows;
      rows.push_back(p->entries[pos].row);
    }
    n = p->next;
    pos = 0;
  }
  return rows;
}

std::vector<IndexEntry> IndexTree::Scan() {
  std::vector<IndexEntry> entries;
  Work w(store_, owner_, root_, *cache_);
  std::set<PageNumber> seen;
  // Depth-first, children in order: leaves come out in index order.
  struct Frame {
    PageNumber page;
    std::size_t depth;
  };
  std::vector<Frame> stack{{root_, 0}};
  std::size_t leafDepth = SIZE_MAX;
  while (!stack.empty()) {
    Frame f = stack.back();
    stack.pop_back();
    if (f.depth > kMaxDepth) throw Damaged("ağaç çok derin");
    if (!seen.insert(f.page).second) throw Damaged("sayfalar döngü oluşturuyor");
    IndexPage* p = nullptr;
    w.load(f.page, p);
    if (p->leaf) {
      if (leafDepth == SIZE_MAX) leafDepth = f.depth;
      if (leafDepth != f.depth) throw Damaged("yapraklar farklı derinlikte");
      for (const IndexEntry& e : p->entries) {
        if (!entries.empty() && CompareEntries(entries.back(), e) >= 0) throw Damaged("girişler sırasız");
        entries.push_back(e);
      }
    } else {
      for (auto it = p->children.rbegin(); it != p->children.rend(); ++it)
        stack.push_back({it->page, f.depth + 1});
    }
  }
  return entries;
}

}  // namespace tezgah::jet
