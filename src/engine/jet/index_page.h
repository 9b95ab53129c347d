#pragma once
// The byte layout of one index page, decoded into its entries and encoded
// back; the page's size tells its format. Header (little-endian): type
// (0x04 leaf, 0x03 node), 0x01, free space, owning table definition page,
// [Jet 4: write stamp,] previous and next page of the same level, tail
// child page, shared prefix length (Jet 3 one byte), level (0 for leaves). A
// bitmask (Jet 4 at 0x1B) marks where each entry ends, counted in bytes
// from where the entries start (Jet 4 0x1E0). Entries (big-endian): key,
// 3-byte data page, row number, and on node pages the 4-byte child page.
// Every entry after the first omits the prefix its page's entries share.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/jet/index_tree.h"

namespace tezgah::jet {

inline constexpr std::uint8_t kIndexNodePage = 0x03;
inline constexpr std::uint8_t kIndexLeafPage = 0x04;

// A child of a node page. Its max is the greatest entry below it; the page
// stores it for every child but the last (the tail), whose max is only
// known once looked up.
struct IndexChild {
  PageNumber page = 0;
  std::optional<IndexEntry> max;
};

struct IndexPage {
  bool leaf = true;
  std::uint8_t level = 0;
  PageNumber prev = 0, next = 0;
  std::vector<IndexEntry> entries;   // leaf pages
  std::vector<IndexChild> children;  // node pages, in key order
};

// Orders entries as the index does: key bytes, then row pointer.
int CompareEntries(const IndexEntry& a, const IndexEntry& b);

// Throws JetError on anything that is not a well-formed index page.
void DecodeIndexPage(const std::vector<std::uint8_t>& bytes, IndexPage& page);

// Bytes of entry data the page needs (after prefix sharing); it fits when
// this is at most IndexPageCapacity. A node's children must all have a max
// except a last one among several.
// maxPrefix: the longest prefix the page's format records (Jet 3: 255).
std::size_t IndexPageDataSize(const IndexPage& page, std::size_t maxPrefix = 0xFFFF);
std::size_t IndexPageMaxPrefix(std::uint32_t pageSize);
std::size_t IndexPageCapacity(std::uint32_t pageSize);

std::vector<std::uint8_t> EncodeIndexPage(const IndexPage& page, PageNumber owner,
                                          std::uint32_t pageSize);

// The bytes of `page` (a leaf) after inserting `entry` at position `pos`,
// made from its current bytes without encoding the page anew: the same
// bytes EncodeIndexPage would give, or false when the insertion changes
// the shared prefix, comes first, or does not fit (then encode instead).
bool PatchLeafInsert(std::vector<std::uint8_t>& bytes, const IndexPage& page, std::size_t pos);

}  // namespace tezgah::jet
