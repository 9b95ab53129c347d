#pragma once
// The database file as a set of pages: decoding of encoded databases, a
// bounded cache of clean pages, the pages changed since the last flush and
// statement rollback in memory. The file itself is never written in place:
// changes go to a working copy beside it, which replaces it by rename when
// they are committed, so that a writer killed at any point leaves, for
// every reader, the file as it was before the commit or as it is after it.
// Every call on the files goes through the engine's file system
// (file_system.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/jet/file_system.h"
#include "engine/jet/format.h"
#include "engine/jet/page_store.h"

namespace tezgah::jet {

inline constexpr std::uint32_t kPageSize = kJet4.pageSize;  // of Jet 4 files, which tests build by hand
// The low bits of a row offset (data pages); the upper ones are flags.
inline constexpr std::uint16_t kRowOffsetMask = 0x1FFF;
using PageBuffer = std::vector<std::uint8_t>;
using PageRef = std::shared_ptr<PageBuffer>;

// Header facts of page 0 (after removing the RC4 mask).
struct HeaderInfo {
  std::uint8_t version = 1;          // 0 Jet 3, 1 Jet 4
  std::uint32_t databaseKey = 0;     // non-zero: pages are RC4-encoded
  std::uint16_t codePage = 1252;
  std::uint16_t sortOrder = 0x0409;  // LCID of the text sort order
  std::uint8_t sortVersion = 0;
};

// Working files beside a database: the working copies of its writers
// (<name>.tezgah-new-<pid>-<random>), the file a creation builds it in
// (<name>.tezgah-create-...) and the one sample rows are written to
// (.<name>.tezgah-yeni-...).
std::string WorkingCopyStem(const std::filesystem::path& database);
std::string CreationStem(const std::filesystem::path& database);
std::string SampleRowsStem(const std::filesystem::path& database);
// Every such file there is now, live or left by a killed run.
std::vector<std::filesystem::path> WorkingFilesBeside(const std::filesystem::path& database);
// Removes those whose owner is gone (through the engine's file system, or
// the one given).
void RemoveLeftoversBeside(const std::filesystem::path& database);
void RemoveLeftoversBeside(FileSystem& files, const std::filesystem::path& database);

class FileStore : public PageStore {
 public:
  // Opens an existing database, through the engine's file system for as
  // long as it is open. Throws JetError with a clear message.
  static std::unique_ptr<FileStore> Open(const std::filesystem::path& path, bool writable);
  ~FileStore() override;

  std::uint32_t pageSize() const override { return pageSize_; }
  const JetFormat& format() const { return *format_; }
  bool read(PageNumber page, std::vector<std::uint8_t>& bytes) override;
  void write(PageNumber page, const std::vector<std::uint8_t>& bytes) override;
  PageNumber allocate(PageNumber owner) override;
  void release(PageNumber page) override;

  const HeaderInfo& header() const { return header_; }
  std::uint32_t pageCount() const { return pageCount_; }
  bool writable() const { return writable_; }

  // Decoded page; throws JetError when it lies outside the file. get,
  // cached and doneWith may be called from several threads at once while
  // nothing changes (a table read on several threads follows its long
  // values and overflow rows through them).
  PageRef get(PageNumber page);
  // Whether the page is in memory already (changed or cached).
  bool cached(PageNumber page) const;
  // A reader that loaded the page for one pass is done with it: when it is
  // clean and nobody holds it, its buffer serves the next read, so a scan of
  // a big table goes through a few buffers instead of filling the cache.
  void doneWith(PageNumber page);
  // `count` pages from `first` on, decoded, into `into` (count pages long),
  // straight from the file and past the cache: for a reader that goes
  // through many pages on several threads at once (the file system's read
  // is called from each of them). Only while no change is waiting
  // (hasChanges() false); throws as get() does for a page outside the file
  // or cut short.
  void readPagesDirect(PageNumber first, std::uint32_t count, std::uint8_t* into) const;
  // The page for changing (kept until flush; rolled back with the statement).
  PageBuffer& modify(PageNumber page);

  void beginStatement();
  void commitStatement();
  void rollbackStatement();
  // For a run of statements that is kept whole or dropped whole: no page's
  // content is kept for undoing one statement, and a statement that fails
  // leaves the store refusing every further change and commit.
  void dropStatementUndo();

  // One writer at a time: takes the exclusive lock on the file before the
  // first change and keeps it until the store is closed, waiting a few
  // seconds for another writer to finish. Readers take no lock and are
  // never held up. When the file was committed by another writer since it
  // was opened, what was read of it is dropped and read again from the
  // locked file, and the result is true: the caller forgets what it had
  // built from it. A killed writer's leftovers are cleared here.
  bool lockForChange();
  bool lockedForChange() const { return locked_; }

  bool hasChanges() const { return !dirty_.empty(); }
  std::size_t changedPages() const { return dirty_.size(); }
  // Moves the changed pages out of memory into the working copy, between
  // statements; nothing a reader of the file sees changes.
  void spill();
  // Commits: the working copy, with every change, replaces the file.
  void flush();

  // How long a writer waits for another writer's lock (milliseconds).
  static void SetLockWaitForTesting(int milliseconds);

 private:
  explicit FileStore(FileSystem& files) : files_(&files) {}
  void loadGlobalMap();
  void markGlobal(PageNumber page, bool free);
  void growGlobalMap(PageNumber cover);
  void startWorkingCopy();
  void discardWorkingCopy();
  int readFd() const { return workFd_ >= 0 ? workFd_ : fd_; }
  void rememberIdentity(int fd);
  void refuseIfChangedElsewhere() const;
  void readFromDisk(PageNumber page, std::uint8_t* into);
  void readHeaderAndSize(const std::filesystem::path& shown);
  void RefuseUnlessChanging() const;

  FileSystem* files_;           // every call on the file and beside it goes here
  std::filesystem::path path_;  // symbolic links resolved: the rename replaces the target
  int fd_ = -1;
  int workFd_ = -1;  // the working copy, while there is one
  std::filesystem::path workPath_;
  bool locked_ = false;  // fd_ holds the writer's lock and is the file at path_
  // What the file at path_ was when we last read or wrote it: a commit over
  // a file that another writer changed since would silently undo its work.
  FileIdentity identity_;
  bool writable_ = false;
  HeaderInfo header_;
  const JetFormat* format_ = &kJet4;
  std::uint32_t pageSize_ = kJet4.pageSize;
  std::uint32_t pageCount_ = 0;      // pages including those not yet flushed
  std::uint32_t diskPageCount_ = 0;  // pages in the file read from (the working copy once there is one)
  // Pages read ahead when a reader goes through the file in order, so that
  // a scan costs one system call per run of pages instead of one per page.
  std::vector<std::uint8_t> readAhead_;
  PageNumber readAheadFirst_ = 0;
  std::uint32_t readAheadCount_ = 0;
  PageNumber lastDiskRead_ = 0xFFFFFFFFu;
  mutable std::mutex cacheLock_;  // clean_, spare_ and the read-ahead, for readers on several threads
  std::unordered_map<PageNumber, PageRef> clean_;
  std::vector<PageRef> spare_;  // evicted clean pages, reused by get()
  std::unordered_map<PageNumber, PageRef> dirty_;
  bool inStatement_ = false;
  bool statementUndo_ = true;
  bool broken_ = false;  // a statement failed without undo: only closing is left
  std::uint32_t statementPageCount_ = 0;
  struct PreImage {
    PageRef bytes;   // content before the statement touched the page
    bool wasDirty;
  };
  std::unordered_map<PageNumber, PreImage> statementPre_;
  // Global free-page map (page 1, row 0): bit set = free page. Inline, or
  // a reference map whose slots point at map pages.
  bool globalMapKnown_ = false;
  bool globalMapReference_ = false;
  std::uint32_t globalMapStart_ = 0;
  std::uint32_t globalMapBits_ = 0;
  std::size_t globalMapOffset_ = 0;  // where its bitmap starts on page 1
};

// The format a file's first bytes name; throws JetError saying why the file
// is not a database the engine reads (another kind of file, an unknown
// version).
const JetFormat* FormatOfHeader(const std::uint8_t* head, std::size_t length, const std::filesystem::path& path);
// Why an ACE file with Office encryption (agile, standard, RC4) is refused.
std::string OfficeEncryptionRefusal(const std::vector<std::uint8_t>& page0, const std::filesystem::path& path);

// Masks or unmasks the RC4-protected block of a page-0 buffer.
void ToggleHeaderMask(PageBuffer& page0);

}  // namespace tezgah::jet
