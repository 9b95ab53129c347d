#include "engine/jet/table_rows.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/jet/bytes.h"
#include "engine/jet/data_page.h"
#include "engine/jet/row_codec.h"

namespace tezgah::jet {

namespace {

// A thread decodes 32 pages in one go (a thousand rows or so, some tens of
// kilobytes of text); a few such runs wait per thread at most, so memory
// stays flat however large the table is. Below 64 pages a table is read on
// the calling thread: starting threads would cost more than they save.
ParallelReadingShape& Shape() {
  static ParallelReadingShape shape;
  return shape;
}
constexpr std::size_t kRunsAheadPerThread = 2;
constexpr unsigned kMostThreads = 16;

}  // namespace

void CheckTablePage(const TableDefinition& def, PageNumber number, const PageBuffer& page) {
  if (page[0] != pagetype::Data || DataPageOwner(page) != def.page)
    throw Damage(std::to_string(number) + ". sayfa, tablonun kullanım haritasında olduğu hâlde onun veri sayfası değil");
}

bool StoredRow(FileStore& store, const TableDefinition& def, const PageBuffer& page, std::size_t row, PageRef& other,
               const std::uint8_t*& bytes, std::size_t& length) {
  RowSpan s = FindRow(page, row);
  if (s.flags & kRowDeleted) return false;
  if (s.flags & kRowOverflow) {
    if (s.end - s.start < 4) throw Damage("taşma satırı kısa");
    RowPointer to = RowPointerFrom(U32(page, s.start));
    if (to.page >= store.pageCount()) throw Damage("taşma satırı dosyanın dışında");
    other = store.get(to.page);
    if ((*other)[0] != pagetype::Data || DataPageOwner(*other) != def.page) throw Damage("taşma satırı bulunamadı");
    RowSpan t = FindRow(*other, to.row);
    bytes = other->data() + t.start;
    length = t.end - t.start;
    return true;
  }
  bytes = page.data() + s.start;
  length = s.end - s.start;
  return true;
}

bool WorthReadingInParallel(const FileStore& store, std::size_t pages) {
  return pages >= Shape().fromPages && pages > 0 && !store.hasChanges() && ReadingThreads() > 1;
}

unsigned ReadingThreads() {
  if (Shape().threads != 0) return Shape().threads;
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, kMostThreads);
}

void SetParallelReadingForTesting(const ParallelReadingShape& shape) { Shape() = shape; }

namespace {

// One run's outcome: the text of its rows, and the damage that stopped it
// (the rows before the damage are in the text).
struct Run {
  std::string text;
  std::exception_ptr damage;
  bool done = false;
};

class ParallelReading {
 public:
  ParallelReading(FileStore& store, const TableDefinition& def, const RowsLeft& left, unsigned threads)
      : store_(store), def_(def), left_(left), runPages_(std::max<std::size_t>(1, Shape().runPages)),
        runs_((left.pages.size() + runPages_ - 1) / runPages_),
        window_(std::max<std::size_t>(2, threads * kRunsAheadPerThread)), slots_(window_) {}

  // A thread's loop: the next run not yet taken, while the window has room.
  void work(RowToText& toText) {
    std::string text;
    std::vector<std::uint8_t> pages;
    std::vector<Value> values;
    for (;;) {
      std::size_t run = 0;
      {
        std::unique_lock<std::mutex> hold(lock_);
        roomOrStop_.wait(hold, [&] { return stop_ || next_ >= runs_ || next_ < written_ + window_; });
        if (stop_ || next_ >= runs_) return;
        run = next_++;
      }
      text.clear();
      const std::exception_ptr damage = decodeRunCaught(run, toText, pages, values, text);
      std::lock_guard<std::mutex> hold(lock_);
      Run& slot = slots_[run % window_];
      slot.text.swap(text);  // the slot's old buffer comes back for the next run
      slot.damage = damage;
      slot.done = true;
      runDone_.notify_one();  // only the writing thread waits for it
    }
  }

  // The runs in order on the calling thread.
  void writeInOrder(const std::function<bool(std::string_view)>& write) {
    std::string text;
    for (std::size_t run = 0; run < runs_; ++run) {
      std::exception_ptr damage;
      {
        std::unique_lock<std::mutex> hold(lock_);
        Run& slot = slots_[run % window_];
        runDone_.wait(hold, [&] { return slot.done; });
        text.clear();
        slot.text.swap(text);
        damage = slot.damage;
        slot.done = false;
        written_ = run + 1;
        if (damage) stop_ = true;
      }
      // One run written frees one place for one thread; a stop is for all.
      if (damage)
        roomOrStop_.notify_all();
      else
        roomOrStop_.notify_one();
      const bool goOn = text.empty() || write(text);
      if (damage) std::rethrow_exception(damage);
      if (!goOn) {
        stopAll();
        return;
      }
    }
  }

  // The runs one after another on the calling thread, where no thread
  // could be started.
  void readInTurn(RowToText& toText, const std::function<bool(std::string_view)>& write) {
    std::string text;
    std::vector<std::uint8_t> pages;
    std::vector<Value> values;
    for (std::size_t run = 0; run < runs_; ++run) {
      text.clear();
      const std::exception_ptr damage = decodeRunCaught(run, toText, pages, values, text);
      const bool goOn = text.empty() || write(text);
      if (damage) std::rethrow_exception(damage);
      if (!goOn) return;
    }
  }

  void stopAll() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    roomOrStop_.notify_all();
  }

 private:
  // Pages [run * runPages_, ...) of the list, read in as few calls as their
  // runs of adjacent numbers allow, then their rows in order.
  // The run's rows, or the damage that stopped them (its rows before it
  // still in `text`), to be said once the rows before it are written.
  std::exception_ptr decodeRunCaught(std::size_t run, RowToText& toText, std::vector<std::uint8_t>& pages,
                                     std::vector<Value>& values, std::string& text) {
    try {
      decodeRun(run, toText, pages, values, text);
      return nullptr;
    } catch (...) {
      return std::current_exception();
    }
  }

  void decodeRun(std::size_t run, RowToText& toText, std::vector<std::uint8_t>& pages, std::vector<Value>& values,
                 std::string& text) {
    const std::size_t from = run * runPages_, to = std::min(left_.pages.size(), from + runPages_);
    const std::size_t size = store_.pageSize();
    pages.resize((to - from) * size);
    // Read ahead of the checks: a page that cannot be read is read again
    // alone when its turn comes, so that the rows before it are kept and
    // the damage is the one the cursor would meet first.
    bool readAhead = true;
    for (std::size_t i = from; i < to;) {
      std::size_t j = i + 1;
      while (j < to && left_.pages[j] == left_.pages[j - 1] + 1) ++j;
      if (left_.pages[i] >= store_.pageCount() || left_.pages[j - 1] >= store_.pageCount()) {
        readAhead = false;
        break;
      }
      try {
        store_.readPagesDirect(left_.pages[i], static_cast<std::uint32_t>(j - i), pages.data() + (i - from) * size);
      } catch (const JetError&) {
        readAhead = false;
        break;
      }
      i = j;
    }
    PageBuffer page(size);
    PageRef other;
    for (std::size_t i = from; i < to; ++i) {
      const PageNumber number = left_.pages[i];
      if (number >= store_.pageCount()) throw Damage("tablonun bir sayfası dosyanın dışında");
      if (readAhead)
        std::copy_n(pages.data() + (i - from) * size, size, page.data());
      else
        store_.readPagesDirect(number, 1, page.data());
      CheckTablePage(def_, number, page);
      const std::size_t rows = RowCount(page);
      for (std::size_t r = i == 0 ? left_.firstRow : 0; r < rows; ++r) {
        const std::uint8_t* bytes = nullptr;
        std::size_t length = 0;
        if (!StoredRow(store_, def_, page, r, other, bytes, length)) continue;
        DecodeRow(store_, def_, bytes, length, values);
        other.reset();
        toText.append(values, text);
      }
    }
  }

  FileStore& store_;
  const TableDefinition& def_;
  const RowsLeft& left_;
  const std::size_t runPages_, runs_, window_;
  std::mutex lock_;
  std::condition_variable roomOrStop_, runDone_;
  std::vector<Run> slots_;
  std::size_t next_ = 0, written_ = 0;
  bool stop_ = false;
};

}  // namespace

void ReadRowsInParallel(FileStore& store, const TableDefinition& def, const RowsLeft& left, unsigned threads,
                        const std::function<std::unique_ptr<RowToText>()>& perThread,
                        const std::function<bool(std::string_view)>& write) {
  threads = std::max(1u, threads);
  ParallelReading reading(store, def, left, threads);
  std::vector<std::unique_ptr<RowToText>> texts;
  for (unsigned i = 0; i < threads; ++i) texts.push_back(perThread());
  std::vector<std::thread> workers;
  // Whatever ends the writing (damage, a failed write, an exception of the
  // caller's), the threads are stopped and joined before this returns.
  struct Joined {
    ParallelReading& reading;
    std::vector<std::thread>& workers;
    ~Joined() {
      reading.stopAll();
      for (auto& w : workers) w.join();
    }
  } joined{reading, workers};
  for (unsigned i = 0; i < threads; ++i) {
    try {
      workers.emplace_back([&reading, &texts, i] { reading.work(*texts[i]); });
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: those started do the work
    }
  }
  if (workers.empty())
    reading.readInTurn(*texts[0], write);
  else
    reading.writeInOrder(write);
}

}  // namespace tezgah::jet
