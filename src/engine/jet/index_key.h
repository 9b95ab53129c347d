#pragma once
// Index keys of Jet 4: the bytes an index entry holds for a row's key
// column values, before the row pointer. Entries of an index sort by plain
// byte comparison of these keys, so every type is encoded to make that order
// the value order (big-endian, sign bit flipped, descending columns
// inverted), and text goes through the "General" sort order codes, which
// ignore case: "abc" and "ABC" give the same key, so a unique text index
// refuses both.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/jet/bytes.h"
#include "engine/jet/value.h"

namespace tezgah::jet {

// The LCID under which Jet 4 records its "General" sort order.
inline constexpr std::uint16_t kGeneralSortOrder = 1033;

// How one key column is sorted: its type and direction (the col_order byte
// of the table definition's index column list: 1 ascending, 0 descending).
struct IndexColumn {
  ColumnType type = ColumnType::Long;
  bool ascending = true;
  std::uint8_t scale = 0;  // Numeric only: the column's scale
  // Text and Memo only: the column's collation as its definition records
  // it. Keys exist for General (1033) alone: version 0, Jet 4's, and
  // version 1, Access 2010's (for the characters its codes know); a column
  // of another collation (say Turkish, 1055) cannot take entries we make.
  std::uint16_t sortOrder = kGeneralSortOrder;
  std::uint8_t sortVersion = 0;
  bool jet3 = false;  // text keys in the order of Access 97 files
  bool legacyNumeric = true;  // Decimal keys as Jet writes them (see JetFormat)
};

// Text is indexed up to this many characters; longer values share a key
// with their first 255 characters. Keys are not cut to any byte length:
// Access 2003 writes keys of 685 bytes whole.
inline constexpr std::size_t kMaxIndexedTextChars = 255;

// Encodes one row's key: values[i] belongs to cols[i]. A Null value gives the
// column's null flag (nulls sort first ascending, last descending), except a
// Boolean column, which Access indexes as false. Integer types take
// std::int64_t (or bool), Single and Double take float/double/int64,
// DateTime takes DateTime or double, Currency takes Currency, Text/Memo take
// UTF-8 std::string, Guid takes Guid, Numeric takes Decimal, Binary takes
// Bytes, DateTimeExtended its text. Large Number has no keys here: no index
// entry of one has been seen. Fails on a value of the wrong kind, an out-of-range integer, a
// text character the sort order has no code for (General covers the
// characters of Windows-1252 and -1254, and more; Access 2010's General a
// few dozen, see index_sort_codes_2010.h), a column type that
// cannot be indexed (OLE) or a count mismatch: each throws JetError.
Bytes EncodeIndexKey(const std::vector<Value>& values, const std::vector<IndexColumn>& cols);

// True when every key column is null: such an entry never violates a unique
// index (Access lets any number of all-null rows into a unique index).
bool IsAllNullKey(const std::vector<Value>& values, const std::vector<IndexColumn>& cols);

}  // namespace tezgah::jet
