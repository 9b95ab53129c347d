#include "engine/jet/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/jet/bytes.h"
#include "engine/jet/rc4.h"
#include "base/private_file.h"
#include "base/system_error_text.h"

namespace tezgah::jet {

namespace {

constexpr std::size_t kMaxCleanPages = 2048;  // 8 MB of Jet 4 pages of read cache
constexpr std::uint32_t kReadAheadBytes = 128 * 1024;  // per system call in a scan
constexpr std::uint32_t kFirstReadAheadPages = 4;      // where reads in order begin
constexpr std::size_t kCopyChunk = 8u << 20;
constexpr std::size_t kGlobalMapSpareBytes = 196;  // room the global map leaves on page 1
constexpr const char* kBrokenMessage =
    "Başarısız bir deyimden sonra değişiklik yapılamaz; değişiklikler yazılmadı";

std::string SysError(const std::string& what) { return what + ": " + SystemErrorText(errno); }

bool ReadFull(FileSystem& files, int fd, void* buf, std::size_t n, std::uint64_t off) {
  auto* p = static_cast<std::uint8_t*>(buf);
  while (n > 0) {
    ssize_t got = files.read(fd, p, n, off);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
    off += static_cast<std::uint64_t>(got);
  }
  return true;
}

void WriteFull(FileSystem& files, int fd, const void* buf, std::size_t n, std::uint64_t off) {
  const auto* p = static_cast<const std::uint8_t*>(buf);
  while (n > 0) {
    ssize_t put = files.write(fd, p, n, off);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw JetError(ErrorKind::IoFailure, SysError("Dosyaya yazılamadı"));
    p += put;
    n -= static_cast<std::size_t>(put);
    off += static_cast<std::uint64_t>(put);
  }
}

// Copies the first `length` bytes of `from` into `to`, in the kernel where it
// can (a reflink on file systems that share blocks).
void CopyFileBytes(FileSystem& files, int from, int to, std::uint64_t length) {
  std::uint64_t done = 0;
  bool kernelCopy = true;
  std::vector<std::uint8_t> buffer;
  while (done < length) {
    std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, length - done));
    if (kernelCopy) {
      ssize_t n = files.copy(from, to, chunk, done);
      if (n > 0) {
        done += static_cast<std::uint64_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
        throw JetError(ErrorKind::IoFailure, SysError("Access dosyasının çalışma kopyası yazılamadı"));
      kernelCopy = false;  // not here: copy through a buffer
    }
    buffer.resize(chunk);
    if (!ReadFull(files, from, buffer.data(), chunk, done)) throw Damage("dosya kesilmiş, bir sayfası eksik");
    WriteFull(files, to, buffer.data(), chunk, done);
    done += chunk;
  }
}

// Where an ACE header describes its Office encryption (outside the masked
// block): a 2-byte length, then the version of the encryption info.
constexpr std::size_t kCryptInfoOffset = 0x299;
constexpr std::uint32_t kCryptoApiFlag = 0x04, kAesFlag = 0x20;

}  // namespace

const JetFormat* FormatOfHeader(const std::uint8_t* head, std::size_t length, const std::filesystem::path& path) {
  const std::string shown = path.string();
  if (length < 0x20) throw JetError(ErrorKind::NotSupported, "Bu dosya bir Access veritabanı değil (bir Access başlığı için çok kısa): " + shown);
  static const std::uint8_t kCompoundFile[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (std::memcmp(head, kCompoundFile, 8) == 0)
    throw JetError(ErrorKind::NotSupported, "Bu dosya bir Access veritabanı değil, bir Office belgesi (OLE bileşik dosyası; örneğin "
                   "eski bir Word ya da Excel dosyası veya parolayla şifrelenmiş bir Office belgesi): " + shown);
  const bool jet = std::memcmp(head + 4, "Standard Jet DB", 15) == 0;
  const bool ace = std::memcmp(head + 4, "Standard ACE DB", 15) == 0;
  if (head[0] != 0 || (!jet && !ace))
    throw JetError(ErrorKind::NotSupported, "Bu dosya bir Access veritabanı değil (başında ne \"Standard Jet DB\" ne \"Standard ACE DB\" "
                   "imzası var): " + shown);
  const std::uint8_t version = head[kJet4.header.versionOffset];
  const JetFormat* format = FormatOfVersion(version);
  if (!format || format->ace() != ace)
    throw JetError(ErrorKind::NotSupported, std::string("Access dosyasının biçim sürümü tanınmıyor (") + (ace ? "ACE" : "Jet") +
                   ", sürüm baytı " + std::to_string(version) + "): " + shown);
  return format;
}

std::string OfficeEncryptionRefusal(const std::vector<std::uint8_t>& page0, const std::filesystem::path& path) {
  std::string kind = "türü tanınmıyor";
  if (page0.size() >= kCryptInfoOffset + 2 + 8) {
    const std::size_t infoLength = U16(page0, kCryptInfoOffset);
    const std::size_t info = kCryptInfoOffset + 2;
    if (infoLength >= 4 && info + infoLength <= page0.size()) {
      const std::uint16_t major = U16(page0, info), minor = U16(page0, info + 2);
      const std::uint32_t flags = infoLength >= 8 ? U32(page0, info + 4) : 0;
      if (major == 4 && minor == 4)
        kind = "Agile";
      else if ((major == 3 || major == 4) && minor == 3)
        kind = "Extensible";
      else if ((major >= 2 && major <= 4) && minor == 2)
        kind = (flags & kAesFlag) ? "Standard (AES)" : (flags & kCryptoApiFlag) ? "RC4 CryptoAPI" : "türü tanınmıyor";
      else if (major == 1 && minor == 1)
        kind = "RC4";
    }
  }
  return "Bu Access dosyası parolayla şifrelenmiş (Office 2007 ve sonrası şifrelemesi: " + kind +
         "); şifreli .accdb dosyaları okunamıyor, Access'te parolası kaldırılıp kaydedilirse okunur: " + path.string();
}

namespace {
}  // namespace

std::string WorkingCopyStem(const std::filesystem::path& database) {
  return database.filename().string() + ".tezgah-new-";
}

std::string CreationStem(const std::filesystem::path& database) {
  return database.filename().string() + ".tezgah-create-";
}

std::string SampleRowsStem(const std::filesystem::path& database) {
  return "." + database.filename().string() + ".tezgah-yeni-";
}

std::vector<std::filesystem::path> WorkingFilesBeside(const std::filesystem::path& database) {
  std::vector<std::filesystem::path> all;
  const auto folder = database.parent_path();
  for (const auto& stem : {WorkingCopyStem(database), CreationStem(database), SampleRowsStem(database)})
    for (auto& p : FilesWithStem(folder, stem)) all.push_back(std::move(p));
  // The single shared name that earlier versions used.
  std::error_code ec;
  std::filesystem::path legacy = database;
  legacy += ".tezgah-new";
  if (std::filesystem::exists(std::filesystem::symlink_status(legacy, ec))) all.push_back(legacy);
  return all;
}

void RemoveLeftoversBeside(const std::filesystem::path& database) {
  RemoveLeftoversBeside(EngineFileSystem(), database);
}

void RemoveLeftoversBeside(FileSystem& files, const std::filesystem::path& database) {
  files.removeLeftovers(database.parent_path(), {WorkingCopyStem(database), CreationStem(database), SampleRowsStem(database)});
}

void ToggleHeaderMask(PageBuffer& page0) {
  static const std::uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
  const JetFormat& f = FormatOfPageSize(page0.size());
  Rc4Apply(key, 4, page0.data() + f.header.maskOffset, f.header.maskLength);
}

namespace {
int& LockWaitMilliseconds() {
  static int wait = 5000;
  return wait;
}
}  // namespace

void FileStore::SetLockWaitForTesting(int milliseconds) { LockWaitMilliseconds() = milliseconds; }

bool FileStore::lockForChange() {
  if (locked_) return false;
  if (!writable_) throw JetError(ErrorKind::Refused, "Veritabanı salt okunur açıldı");
  if (!dirty_.empty() || workFd_ >= 0) throw JetError(ErrorKind::Refused, "İç hata: kilit alınmadan değişiklik yapılmış");
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(LockWaitMilliseconds());
  int fd = -1;
  for (;;) {
    fd = files_->open(path_, O_RDWR | O_CLOEXEC);
    if (fd < 0) throw JetError(ErrorKind::IoFailure, SysError("Access dosyası açılamadı: " + path_.string()));
    auto pause = std::chrono::microseconds(200);
    for (;;) {
      if (files_->tryLock(fd) == 0) break;
      const int failure = errno;
      if (failure == EINTR) continue;
      if (failure != EWOULDBLOCK || Clock::now() >= deadline) {
        const bool busy = failure == EWOULDBLOCK;
        const std::string why = busy ? std::string() : SystemErrorText(failure);
        files_->close(fd);
        if (!busy) throw JetError(ErrorKind::IoFailure, "Access dosyası kilitlenemedi: " + path_.string() + ": " + why);
        throw JetError(ErrorKind::Refused, "Access dosyasını şu anda başka bir program değiştiriyor; " +
                       std::to_string((LockWaitMilliseconds() + 999) / 1000) +
                       " saniye beklendi, hiçbir şey değiştirilmedi: " + path_.string());
      }
      std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
      pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(10));
    }
    // The lock holds only while the locked file is the one at the path: a
    // writer that committed meanwhile put a new file there; lock that one.
    struct stat held {}, named {};
    if (files_->stat(fd, held) == 0 && files_->stat(path_, named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      break;
    files_->close(fd);
    if (Clock::now() >= deadline)
      throw JetError(ErrorKind::Refused, "Access dosyasını şu anda başka bir program değiştiriyor; hiçbir şey değiştirilmedi: " +
                     path_.string());
  }
  struct stat st {};
  files_->stat(fd, st);
  const bool changed = IdentityOf(st) != identity_;
  files_->close(fd_);
  fd_ = fd;
  locked_ = true;
  if (changed) {
    try {
      readHeaderAndSize(path_);
    } catch (...) {
      broken_ = true;  // what it holds now belongs to no file: only closing is left
      throw;
    }
  }
  RemoveLeftoversBeside(*files_, path_);
  std::filesystem::path legacy = path_;
  legacy += ".tezgah-new";
  files_->remove(legacy);
  return changed;
}

std::unique_ptr<FileStore> FileStore::Open(const std::filesystem::path& path, bool writable) {
  FileSystem& files = EngineFileSystem();
  struct stat named {};
  if (files.stat(path, named) != 0 || !S_ISREG(named.st_mode))
    throw JetError(ErrorKind::NotFound, "Access dosyası bulunamadı: " + path.string());
  std::unique_ptr<FileStore> s(new FileStore(files));
  std::error_code ec;
  s->path_ = std::filesystem::canonical(path, ec);
  if (ec) s->path_ = path;
  s->writable_ = writable;
  // Writes go to a working copy, but a file that may not be written is
  // still refused at once rather than at the first commit.
  s->fd_ = files.open(path, (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (s->fd_ < 0) throw JetError(ErrorKind::IoFailure, SysError("Access dosyası açılamadı: " + path.string()));
  s->readHeaderAndSize(path);
  return s;
}

// Page 0, the size and the global map of the file open at fd_.
void FileStore::readHeaderAndSize(const std::filesystem::path& path) {
  struct stat st {};
  files_->stat(fd_, st);
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  std::uint8_t head[0x20] = {};
  if (size < sizeof head || !ReadFull(*files_, fd_, head, sizeof head, 0))
    throw JetError(ErrorKind::NotSupported, "Bu dosya bir Access veritabanı değil (bir Access başlığı için çok kısa): " + path.string());
  const JetFormat* format = FormatOfHeader(head, sizeof head, path);
  format_ = format;
  const std::uint32_t pageBytes = format->pageSize;
  pageSize_ = pageBytes;
  if (size < 3ull * pageBytes) throw Damage("dosya kesilmiş: " + path.string());
  if (size / pageBytes > 0x00FFFFFFu) throw JetError(ErrorKind::NotSupported, "Access dosyası çok büyük: " + path.string());
  pageCount_ = diskPageCount_ = static_cast<std::uint32_t>(size / pageBytes);

  PageBuffer p0(pageBytes);
  if (!ReadFull(*files_, fd_, p0.data(), pageBytes, 0)) throw JetError(ErrorKind::IoFailure, "Access dosyası okunamadı: " + path.string());
  PageBuffer plain = p0;
  ToggleHeaderMask(plain);
  const auto& h = format->header;
  header_.version = plain[h.versionOffset];
  header_.databaseKey = U32(plain, h.databaseKeyOffset);
  header_.codePage = U16(plain, h.codePageOffset);
  header_.sortOrder = U16(plain, h.sortOrderOffset);
  header_.sortVersion = h.sortVersionOffset == kAbsent ? 0 : plain[h.sortVersionOffset];
  // ACE has no RC4 page encoding: a key there means Office encryption.
  if (format->ace() && header_.databaseKey != 0)
    throw JetError(ErrorKind::NotSupported, OfficeEncryptionRefusal(p0, path));
  clean_.clear();
  spare_.clear();
  readAheadCount_ = 0;
  lastDiskRead_ = 0xFFFFFFFFu;
  clean_[0] = std::make_shared<PageBuffer>(std::move(p0));
  rememberIdentity(fd_);
  loadGlobalMap();
}

FileStore::~FileStore() {
  discardWorkingCopy();
  if (fd_ >= 0) files_->close(fd_);
}

bool FileStore::cached(PageNumber page) const {
  std::lock_guard<std::mutex> hold(cacheLock_);
  return dirty_.count(page) || clean_.count(page);
}

PageRef FileStore::get(PageNumber page) {
  std::lock_guard<std::mutex> hold(cacheLock_);
  if (auto it = dirty_.find(page); it != dirty_.end()) return it->second;
  if (auto it = clean_.find(page); it != clean_.end()) return it->second;
  if (page >= diskPageCount_)
    throw Damage("" + std::to_string(page) + ". sayfa dosyanın dışında");
  if (clean_.size() >= kMaxCleanPages) {
    PageRef zero = clean_[0];
    // Pages nobody holds any more become the buffers of the next reads:
    // a scan then reads into the same memory instead of allocating per page.
    for (auto& [number, ref] : clean_)
      if (ref.use_count() == 1 && ref != zero) spare_.push_back(std::move(ref));
    clean_.clear();
    clean_[0] = zero;
  }
  PageRef buf;
  if (!spare_.empty()) {
    buf = std::move(spare_.back());
    spare_.pop_back();
  } else {
    buf = std::make_shared<PageBuffer>(pageSize_);
  }
  readFromDisk(page, buf->data());
  if (header_.databaseKey != 0 && page != 0) Rc4ApplyPage(header_.databaseKey, page, buf->data(), pageSize_);
  clean_[page] = buf;
  return buf;
}

void FileStore::readFromDisk(PageNumber page, std::uint8_t* into) {
  bool sequential = page == lastDiskRead_ + 1;
  lastDiskRead_ = page;
  if (page >= readAheadFirst_ && page - readAheadFirst_ < readAheadCount_) {
    std::memcpy(into, readAhead_.data() + static_cast<std::size_t>(page - readAheadFirst_) * pageSize_, pageSize_);
    return;
  }
  const std::uint64_t at = static_cast<std::uint64_t>(page) * pageSize_;
  if (!sequential) {
    if (!ReadFull(*files_, readFd(), into, pageSize_, at)) throw Damage("dosya kesilmiş, bir sayfası eksik");
    return;
  }
  // The run grows as the reads go on in order: two pages that merely lie
  // side by side (a definition and its usage map) do not fetch 128 KB.
  const std::uint32_t readAheadPages = kReadAheadBytes / pageSize_;
  const bool continues = readAheadCount_ > 0 && page == readAheadFirst_ + readAheadCount_;
  const std::uint32_t grown = continues ? std::min(readAheadPages, 2 * readAheadCount_) : kFirstReadAheadPages;
  std::uint32_t run = std::min(grown, diskPageCount_ - page);
  const std::size_t runBytes = static_cast<std::size_t>(run) * pageSize_;
  // The buffer grows with the runs: the first reads of a command touch no
  // more memory than they fetch.
  if (readAhead_.size() < runBytes) {
    readAhead_.clear();
    readAhead_.resize(runBytes);
  }
  readAheadCount_ = 0;
  if (!ReadFull(*files_, readFd(), readAhead_.data(), runBytes, at))
    throw Damage("dosya kesilmiş, bir sayfası eksik");
  readAheadFirst_ = page;
  readAheadCount_ = run;
  std::memcpy(into, readAhead_.data(), pageSize_);
}

void FileStore::readPagesDirect(PageNumber first, std::uint32_t count, std::uint8_t* into) const {
  if (first >= diskPageCount_ || count > diskPageCount_ - first) {
    const PageNumber outside = first >= diskPageCount_ ? first : diskPageCount_;
    throw Damage(std::to_string(outside) + ". sayfa dosyanın dışında");
  }
  const std::uint64_t at = static_cast<std::uint64_t>(first) * pageSize_;
  if (!ReadFull(*files_, readFd(), into, static_cast<std::size_t>(count) * pageSize_, at))
    throw Damage("dosya kesilmiş, bir sayfası eksik");
  if (header_.databaseKey == 0) return;
  for (std::uint32_t i = 0; i < count; ++i)
    if (first + i != 0) Rc4ApplyPage(header_.databaseKey, first + i, into + static_cast<std::size_t>(i) * pageSize_, pageSize_);
}

void FileStore::doneWith(PageNumber page) {
  std::lock_guard<std::mutex> hold(cacheLock_);
  auto it = clean_.find(page);
  if (page == 0 || it == clean_.end() || it->second.use_count() != 1) return;
  spare_.push_back(std::move(it->second));
  clean_.erase(it);
}

PageBuffer& FileStore::modify(PageNumber page) {
  if (!writable_) throw JetError(ErrorKind::Refused, "Veritabanı salt okunur açıldı");
  RefuseUnlessChanging();
  if (page >= pageCount_) throw Damage("yazılacak sayfa dosyanın dışında");
  // The header page (key, code page, sort order) never changes after creation.
  if (page == 0) throw Damage("başlık sayfasına yazılamaz");
  if (auto it = dirty_.find(page); it != dirty_.end()) {
    if (inStatement_ && statementUndo_ && page < statementPageCount_ && !statementPre_.count(page))
      statementPre_[page] = {std::make_shared<PageBuffer>(*it->second), true};
    return *it->second;
  }
  PageRef ref = get(page);
  clean_.erase(page);
  if (inStatement_ && statementUndo_ && page < statementPageCount_ && !statementPre_.count(page))
    statementPre_[page] = {nullptr, false};
  dirty_[page] = ref;
  return *ref;
}

bool FileStore::read(PageNumber page, std::vector<std::uint8_t>& bytes) {
  if (page >= pageCount_) return false;
  bytes = *get(page);
  return true;
}

void FileStore::write(PageNumber page, const std::vector<std::uint8_t>& bytes) {
  PageBuffer& p = modify(page);
  std::size_t n = std::min<std::size_t>(bytes.size(), pageSize_);
  std::memcpy(p.data(), bytes.data(), n);
  if (n < pageSize_) std::memset(p.data() + n, 0, pageSize_ - n);
}

PageNumber FileStore::allocate(PageNumber) {
  if (!writable_) throw JetError(ErrorKind::Refused, "Veritabanı salt okunur açıldı");
  RefuseUnlessChanging();
  if (pageCount_ >= 0x00FFFFFFu) throw JetError(ErrorKind::Refused, "Veritabanı en büyük boyutuna ulaştı");
  PageNumber page = pageCount_++;
  dirty_[page] = std::make_shared<PageBuffer>(pageSize_, 0);
  markGlobal(page, false);
  return page;
}

void FileStore::release(PageNumber page) {
  if (page < 3 || page >= pageCount_) return;
  PageBuffer& p = modify(page);
  std::fill(p.begin(), p.end(), 0);
  markGlobal(page, true);
}

void FileStore::loadGlobalMap() {
  globalMapKnown_ = false;
  globalMapReference_ = false;
  PageRef p1 = get(1);
  const PageBuffer& p = *p1;
  const auto& d = format_->data;
  if (p[0] != pagetype::Data || U16(p, d.rowCountOffset) < 1) return;
  std::size_t start = U16(p, d.rowTableOffset) & kRowOffsetMask;
  if (start + 5 > pageSize_) return;
  if (p[start] == 0x01) {
    globalMapReference_ = true;
    globalMapOffset_ = start + 1;
    globalMapKnown_ = true;
    return;
  }
  if (p[start] != 0x00) return;
  globalMapStart_ = U32(p, start + 1);
  globalMapOffset_ = start + 5;
  globalMapBits_ = static_cast<std::uint32_t>((pageSize_ - globalMapOffset_) * 8);
  globalMapKnown_ = true;
}

void FileStore::markGlobal(PageNumber page, bool free) {
  if (!globalMapKnown_) return;
  if (globalMapReference_) {
    // A slot without a map page marks nothing free; nothing to change there.
    const std::uint32_t perMapPage = format_->pagesPerMapPage();
    std::size_t slot = page / perMapPage;
    std::size_t at = globalMapOffset_ + 4 * slot;
    if (at + 4 > pageSize_) return;
    PageNumber mapPage = U32(*get(1), at);
    if (mapPage == 0 || mapPage >= pageCount_ || mapPage == page) return;
    if ((*get(mapPage))[0] != pagetype::UsageMap) return;
    std::uint32_t bit = page % perMapPage;
    PageBuffer& m = modify(mapPage);
    std::uint8_t& b = m[format_->usageMap.mapPageHeader + bit / 8];
    if (free)
      b = static_cast<std::uint8_t>(b | (1u << (bit % 8)));
    else
      b = static_cast<std::uint8_t>(b & ~(1u << (bit % 8)));
    return;
  }
  if (page < globalMapStart_) return;
  if (page - globalMapStart_ >= globalMapBits_) {
    if (free) return;
    growGlobalMap(page);
    if (!globalMapKnown_ || page - globalMapStart_ >= globalMapBits_) return;
  }
  std::uint32_t bit = page - globalMapStart_;
  PageBuffer& p = modify(1);
  std::uint8_t& b = p[globalMapOffset_ + bit / 8];
  if (free)
    b = static_cast<std::uint8_t>(b | (1u << (bit % 8)));
  else
    b = static_cast<std::uint8_t>(b & ~(1u << (bit % 8)));
}

// Rebuilds page 1 with a larger row 0 so that the map covers `cover`;
// pages past the end of the file stay marked free, as Access keeps them.
void FileStore::growGlobalMap(PageNumber cover) {
  PageRef p1 = get(1);
  const PageBuffer old = *p1;
  const std::size_t table = format_->data.rowTableOffset;
  std::uint16_t rows = U16(old, format_->data.rowCountOffset);
  std::size_t row0 = U16(old, table) & kRowOffsetMask;
  std::vector<std::uint8_t> rest;  // the rows after row 0, kept as they are
  std::vector<std::vector<std::uint8_t>> others;
  std::size_t prevStart = row0;
  for (std::uint16_t r = 1; r < rows; ++r) {
    std::size_t st = U16(old, table + 2 * r) & kRowOffsetMask;
    if (st >= prevStart) return;  // unusual layout: leave the map alone
    others.emplace_back(old.begin() + static_cast<long>(st), old.begin() + static_cast<long>(prevStart));
    prevStart = st;
  }
  std::size_t othersSize = 0;
  for (auto& o : others) othersSize += o.size();
  std::size_t wantBytes = ((cover - globalMapStart_) + 1024) / 8 + 1;
  std::size_t fixedPart = table + 2 * static_cast<std::size_t>(rows) + othersSize + 5;
  if (fixedPart >= pageSize_) return;
  std::size_t room = pageSize_ - fixedPart;
  wantBytes = std::min({wantBytes, room, pageSize_ - kGlobalMapSpareBytes});
  std::size_t oldBytes = pageSize_ - globalMapOffset_;
  if (wantBytes <= oldBytes) return;
  std::vector<std::uint8_t> map(5 + wantBytes, 0);
  map[0] = 0;
  Put32(map.data() + 1, globalMapStart_);
  std::memcpy(map.data() + 5, old.data() + globalMapOffset_, oldBytes);
  for (std::uint32_t bit = static_cast<std::uint32_t>(oldBytes * 8); bit < wantBytes * 8; ++bit)
    if (globalMapStart_ + bit >= pageCount_) map[5 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  PageBuffer& p = modify(1);
  std::fill(p.begin() + static_cast<long>(table), p.end(), 0);
  std::size_t pos = pageSize_ - map.size();
  std::memcpy(p.data() + pos, map.data(), map.size());
  Put16(p.data() + table, static_cast<std::uint16_t>(pos));
  for (std::size_t r = 0; r < others.size(); ++r) {
    pos -= others[r].size();
    std::memcpy(p.data() + pos, others[r].data(), others[r].size());
    Put16(p.data() + table + 2 + 2 * r, static_cast<std::uint16_t>(pos));
  }
  Put16(p.data() + format_->data.freeSpaceOffset, static_cast<std::uint16_t>(pos - (table + 2 * rows)));
  loadGlobalMap();
}

void FileStore::beginStatement() {
  inStatement_ = true;
  statementPageCount_ = pageCount_;
  statementPre_.clear();
}

void FileStore::commitStatement() {
  inStatement_ = false;
  statementPre_.clear();
}

void FileStore::dropStatementUndo() { statementUndo_ = false; }

void FileStore::RefuseUnlessChanging() const {
  if (!locked_) throw JetError(ErrorKind::Refused, "İç hata: değişiklikten önce yazma kilidi alınmadı");
  if (broken_) throw JetError(ErrorKind::Refused, kBrokenMessage);
}

void FileStore::rollbackStatement() {
  if (!inStatement_) return;
  if (!statementUndo_) {
    inStatement_ = false;
    broken_ = true;
    return;
  }
  for (auto& [page, pre] : statementPre_) {
    if (pre.wasDirty) {
      dirty_[page] = pre.bytes;
    } else {
      dirty_.erase(page);
      clean_.erase(page);
    }
  }
  for (auto it = dirty_.begin(); it != dirty_.end();) {
    if (it->first >= statementPageCount_)
      it = dirty_.erase(it);
    else
      ++it;
  }
  pageCount_ = statementPageCount_;
  inStatement_ = false;
  statementPre_.clear();
  loadGlobalMap();
}

void FileStore::rememberIdentity(int fd) {
  struct stat st {};
  if (files_->stat(fd, st) == 0) identity_ = IdentityOf(st);
}

void FileStore::refuseIfChangedElsewhere() const {
  struct stat st {};
  if (files_->stat(path_, st) != 0)
    throw JetError(ErrorKind::IoFailure, SysError("Access dosyasına ulaşılamıyor; değişiklikler yazılmadı: " + path_.string()));
  if (IdentityOf(st) != identity_)
    throw JetError(ErrorKind::Refused, "Access dosyası açıldıktan sonra başka bir program tarafından değiştirildi; değişiklikler "
                   "yazılmadı: " + path_.string());
}

void FileStore::startWorkingCopy() {
  if (workFd_ >= 0) return;
  lockForChange();
  refuseIfChangedElsewhere();
  // Locked from its creation: once it replaces the file, the lock it holds
  // is the writer's lock on the database.
  Result<PrivateFile> work = files_->createPrivate(path_.parent_path(), WorkingCopyStem(path_));
  if (!work) throw JetError(work.status().kind, "Access dosyasının çalışma kopyası açılamadı: " + work.status().message);
  try {
    CopyFileBytes(*files_, fd_, work->fd, static_cast<std::uint64_t>(diskPageCount_) * pageSize_);
  } catch (...) {
    files_->close(work->fd);
    files_->remove(work->path);
    throw;
  }
  workFd_ = work->fd;
  workPath_ = work->path;
}

void FileStore::discardWorkingCopy() {
  if (workFd_ < 0) return;
  // Removed while still locked, so no cleaner looks at it half-gone.
  files_->remove(workPath_);
  files_->close(workFd_);
  workFd_ = -1;
}

void FileStore::spill() {
  if (broken_) throw JetError(ErrorKind::Refused, kBrokenMessage);
  if (dirty_.empty()) return;
  if (inStatement_) throw JetError(ErrorKind::InvalidArgument, "İç hata: deyim sürerken sayfalar diske aktarılamaz");
  startWorkingCopy();
  std::vector<PageNumber> pages;
  pages.reserve(dirty_.size());
  for (auto& [p, _] : dirty_) pages.push_back(p);
  std::sort(pages.begin(), pages.end());
  PageBuffer enc(pageSize_);
  for (PageNumber p : pages) {
    const PageBuffer& src = *dirty_[p];
    const std::uint8_t* out = src.data();
    if (header_.databaseKey != 0 && p != 0) {
      std::memcpy(enc.data(), src.data(), pageSize_);
      Rc4ApplyPage(header_.databaseKey, p, enc.data(), pageSize_);
      out = enc.data();
    }
    WriteFull(*files_, workFd_, out, pageSize_, static_cast<std::uint64_t>(p) * pageSize_);
  }
  diskPageCount_ = pageCount_;
  readAheadCount_ = 0;
  for (auto& [p, ref] : dirty_) clean_[p] = ref;
  dirty_.clear();
  if (clean_.size() > kMaxCleanPages) {
    PageRef zero = clean_[0];
    clean_.clear();
    clean_[0] = zero;
  }
}

void FileStore::flush() {
  spill();
  if (workFd_ < 0) return;
  if (files_->sync(workFd_) != 0) throw JetError(ErrorKind::IoFailure, SysError("Access dosyası yazılamadı"));
  // The replacement keeps the file's permissions and, where allowed, its owner.
  struct stat st {};
  if (files_->stat(fd_, st) == 0) {
    files_->setMode(workFd_, st.st_mode & 07777);
    [[maybe_unused]] int kept = files_->setOwner(workFd_, st.st_uid, st.st_gid);  // fails harmlessly unless allowed
  }
  refuseIfChangedElsewhere();
  if (files_->rename(workPath_, path_) != 0)
    throw JetError(ErrorKind::IoFailure, SysError("Access dosyası yazılamadı: " + path_.string()));
  files_->syncFolder(path_.parent_path());
  files_->close(fd_);
  fd_ = workFd_;
  workFd_ = -1;
  rememberIdentity(fd_);
}

}  // namespace tezgah::jet
