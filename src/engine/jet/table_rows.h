#pragma once
// How a table's rows lie on its data pages, for the readers that go through
// them: the table cursor row by row, and the reader of a large table that
// decodes runs of its pages on several threads at once and hands back what
// their rows became in storage order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/jet/file_store.h"
#include "engine/jet/table_def.h"

namespace tezgah::jet {

// A page the table's usage map lists must be one of its own data pages:
// anything else there is damage, and skipping it would show a table with
// rows missing. Throws the damage.
void CheckTablePage(const TableDefinition& def, PageNumber number, const PageBuffer& page);

// Row `row` of one of the table's data pages: false for a deleted row, else
// its stored bytes. An overflow row's bytes lie on the page it points to,
// which `other` then holds. Throws JetError on damage.
bool StoredRow(FileStore& store, const TableDefinition& def, const PageBuffer& page, std::size_t row, PageRef& other,
               const std::uint8_t*& bytes, std::size_t& length);

// The rows a reading has still to go through: `pages` in storage order, the
// first of them from row `firstRow` on.
struct RowsLeft {
  std::vector<PageNumber> pages;
  std::size_t firstRow = 0;
};

// What one thread makes of each row, appended to the text of its run.
class RowToText {
 public:
  virtual ~RowToText() = default;
  virtual void append(std::vector<Value>& values, std::string& out) = 0;
};

// Whether a reading of `pages` is worth spreading over threads: a large
// table in a file with no change waiting (the threads read the file itself).
bool WorthReadingInParallel(const FileStore& store, std::size_t pages);

// Decodes the rows left on `threads` threads, a run of pages each, each
// thread turning rows into text with its own RowToText from `perThread`
// (made on the calling thread). `write` gets the text of each run on the
// calling thread, runs in storage order, and returns false to stop. Damage
// is thrown as the table cursor throws it, after the rows before it were
// written. Only for a store without pending changes.
void ReadRowsInParallel(FileStore& store, const TableDefinition& def, const RowsLeft& left, unsigned threads,
                        const std::function<std::unique_ptr<RowToText>()>& perThread,
                        const std::function<bool(std::string_view)>& write);

// How many threads such a reading uses on this machine.
unsigned ReadingThreads();

// When a reading goes parallel (tables of at least `fromPages` pages), how
// many pages a thread takes at a time, and on how many threads (0: as many
// as the machine has, up to 16). Tests read small tables the parallel way
// with runs of one page, so that the order across runs is tested too.
struct ParallelReadingShape {
  std::size_t fromPages = 64;
  std::size_t runPages = 32;
  unsigned threads = 0;
};
void SetParallelReadingForTesting(const ParallelReadingShape& shape);

}  // namespace tezgah::jet
