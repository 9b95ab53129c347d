/*
 * Writes a set of files below one root, and starts putting them in place only when all of them are
 * complete. Each Add call passes its target through Claim, which checks the path and records the
 * name, and then stores an Entry. Commit finishes the temporary files beside the targets and
 * renames them in a second loop. Discard, called on failure or by the destructor when nothing was
 * committed, removes temporaries and newly made folders. Entries share the folder descriptors in
 * folders_, which stay open until the destructor.
 */
#include "base/workspace_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/cp1254.h"
#include "base/private_file.h"
#include "base/system_error_text.h"
#include "base/text_file.h"
#include "base/utf8.h"

namespace tezgah {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kStreamChunk = 1u << 16;
constexpr std::string_view kNothingWritten = "; hiçbir şey yazılmadı";

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The name with its control characters spelled out, for the message.
std::string Shown(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = utf8::Next(utf8, i);
    if (!IsControl(c)) {
      utf8::Append(out, c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      char code[8];
      // The largest value that gets here is 0x9F, so the text is four characters and a closing
      // zero, within the 8 bytes.
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

bool HasControl(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();)
    if (IsControl(utf8::Next(utf8, i))) return true;
  return false;
}

// The letter a case-blind file system files it under: the ASCII letters,
// Latin-1 and Latin Extended-A by pairs, and the dotless ı as I (NTFS does
// the same; İ stays itself).
char32_t CaseBlind(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c == U'ı') return 'I';
  // 0xF7 is the division sign, which sits among the small letters but has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The capital of ÿ lies outside Latin-1, so the distance of 0x20 does not hold for it.
  if (c == 0xFF) return 0x178;
  // In these ranges the capital has the even code point: ş (0x15F) becomes Ş (0x15E). The gap at
  // 0x130 and 0x131 keeps İ and ı out of the pairing.
  const bool evenUpper = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  // Here the capital has the odd code point: ž (0x17E) becomes Ž (0x17D).
  const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((evenUpper && c % 2 == 1) || (oddUpper && c % 2 == 0)) return c - 1;
  return c;
}

// The folded form is only for comparing claimed names; files are created under the name as it was
// given.
std::string Folded(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) utf8::Append(out, CaseBlind(utf8::Next(utf8, i)));
  return out;
}

// An empty path means the current folder, and if that cannot be found out the path is used as it
// stands. ".." is resolved by text, without looking at links on disk.
fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p.empty() ? fs::path(".") : p, ec);
  return (ec ? p : a).lexically_normal();
}

// The part of `target` below `root`, empty when it is not below it.
fs::path Below(const fs::path& root, const fs::path& target) {
  fs::path a = Absolute(root), t = Absolute(target);
  // A root such as "." becomes absolute with a closing slash, which adds an empty last part. It is
  // dropped so that only named parts are compared.
  if (!a.has_filename()) a = a.parent_path();
  fs::path below = t.lexically_relative(a);
  // For root /work, /work/a/../b.txt gives b.txt, while /other/b.txt gives ../other/b.txt and
  // counts as outside. The root itself gives "." and is no valid target either. Only a whole first
  // part ".." is refused, so a name like "..b" passes.
  if (below.empty() || below == "." || *below.begin() == "..") return {};
  return below;
}

Status LinkRefused(const fs::path& link) {
  return Status::Refused(PathToUtf8(link) +
                         " sembolik bir bağlantı; yazılanlar çalışma klasörünün dışına gidebileceği için "
                         "hiçbir şey yazılmadı");
}

Status CannotWrite(const fs::path& target, int error) {
  return Status::IoFailure(PathToUtf8(target) + " dosyası yazılamadı: " + SystemErrorText(error));
}

// Writes all of `bytes`; the errno of the failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    // A write that takes nothing and reports no error would repeat forever, so it is treated as an
    // I/O error.
    if (put == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

// True when the file `name` of the folder holds exactly `bytes`.
bool Holds(int folder, const std::string& name, std::string_view bytes) {
  // Comparing type and size first avoids reading a file that cannot match. A link counts as
  // different, whatever it points to.
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) != bytes.size())
    return false;
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string there;
  const bool read = ReadAllFrom(fd, there).ok;
  ::close(fd);
  return read && there == bytes;
}

// The stem carries the target's own name, so leftovers can be searched for by the file they
// belonged to.
std::string TemporaryStem(const fs::path& target) { return "." + PathToUtf8(target.filename()) + ".tezgah-part-"; }

}  // namespace

// One claimed target. Bytes holds its content until Commit, Reserved only occupies the name,
// Streamed is filled through Append, and Built is written by the caller under the temporary name.
struct WorkspaceWriter::Entry {
  enum class Kind { Bytes, Reserved, Streamed, Built } kind = Kind::Bytes;
  fs::path target, below;
  std::string bytes;  // all of them, or what a stream has not written yet
  int folderFd = -1;  // borrowed from folders_
  // A bare name inside folderFd. Empty means there is nothing to rename or to unlink; Commit and
  // Discard both rely on that.
  std::string temporary;
  int fd = -1;
  // Set once the rename has succeeded. One placed file is enough to make Discard keep the folders
  // that were made.
  bool placed = false;
};

WorkspaceWriter::WorkspaceWriter(fs::path root) : root_(root.empty() ? fs::path(".") : std::move(root)) {}

// Discard unlinks through the folder descriptors, so it has to run before they are closed.
WorkspaceWriter::~WorkspaceWriter() {
  if (!committed_) Discard();
  for (auto& [path, fd] : folders_) ::close(fd);
}

// Checks a target and records its name without changing anything on disk. The name is recorded
// last, so a refused target does not block a later one. The relative path left in `below` is what
// the later steps work with.
Status WorkspaceWriter::Claim(const fs::path& target, fs::path& below) {
  below = Below(root_, target);
  if (below.empty())
    return Status::Refused(PathToUtf8(target) + " çalışma klasörünün (" + PathToUtf8(root_) + ") içinde değil" +
                           std::string(kNothingWritten));
  const std::string text = PathToUtf8(below);
  if (HasControl(text))
    return Status::Invalid("\"" + Shown(PathToUtf8(target)) +
                           "\" adında denetim karakteri (satır sonu, sekme gibi) var; böyle bir ad sunucularda ve "
                           "Windows'ta kullanılamaz" + std::string(kNothingWritten));
  // The walk starts below root_, so links in the path of the root itself are accepted; only the
  // parts under it are tested.
  fs::path current = root_;
  // Counts the parts still to come after the current one: for a/b/c.txt it is 2, 1, 0 inside the
  // loop. Parts above 0 must be folders, and the part at 0 must not be one.
  std::size_t left = std::distance(below.begin(), below.end());
  for (const fs::path& part : below) {
    current /= part;
    --left;
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) break;  // not there yet: nothing below it either
      return Status::IoFailure(PathToUtf8(current) + " okunamadı: " + SystemErrorText(errno));
    }
    if (S_ISLNK(st.st_mode)) return LinkRefused(current);
    if (left > 0 && !S_ISDIR(st.st_mode))
      return Status::IoFailure(PathToUtf8(current) + " bir klasör değil; içine yazılamaz" + std::string(kNothingWritten));
    if (left == 0 && S_ISDIR(st.st_mode))
      return Status::IoFailure(PathToUtf8(current) + " bir klasör; yerine dosya yazılamaz" + std::string(kNothingWritten));
  }
  const std::string folded = Folded(text);
  for (const auto& [other, path] : claimedFolded_) {
    const bool same = other == folded;
    // One name would have to be both a file and a folder: "a" against "a/b.txt". The added slash
    // keeps "ab.txt" from counting as inside "a".
    const bool nested = other.size() != folded.size() &&
                        (other.rfind(folded + "/", 0) == 0 || folded.rfind(other + "/", 0) == 0);
    if (!same && !nested) continue;
    if (nested)
      return Status::Invalid(PathToUtf8(path) + " ile " + PathToUtf8(target) +
                             " çakışıyor: biri ötekinin klasörü olurdu" + std::string(kNothingWritten));
    // The folded names are equal here. Equal paths are a plain duplicate; otherwise the two differ
    // in spelling, as Rapor.txt and rapor.txt do, and get a message of their own.
    if (path == target.lexically_normal())
      return Status::Invalid(PathToUtf8(target) + " adı kümenin başka bir dosyasının adıyla aynı; biri ötekinin üstüne "
                             "yazılırdı" + std::string(kNothingWritten));
    return Status::Invalid(PathToUtf8(path) + " ile " + PathToUtf8(target) +
                           " büyük/küçük harf ayırmayan bir sunucuda aynı yere düşer, biri ötekinin üstüne yazılır" +
                           std::string(kNothingWritten));
  }
  claimedFolded_.emplace(folded, target.lexically_normal());
  return Status::Ok();
}

Status WorkspaceWriter::AddBytes(const fs::path& target, std::string bytes) {
  Entry e;
  if (Status s = Claim(target, e.below); !s) return s;
  e.target = target;
  e.bytes = std::move(bytes);
  entries_.push_back(std::move(e));
  return Status::Ok();
}

Status WorkspaceWriter::AddText(const fs::path& target, std::string_view utf8) {
  cp1254::Unencodable problem;
  // Encoding comes before the claim, so text that cannot be encoded leaves no name behind in the
  // set.
  auto bytes = cp1254::Encode(utf8, &problem);
  if (!bytes) return Status::Invalid(PathToUtf8(target) + " dosyası yazılamadı: " + problem.describe());
  bytes->append("\r\n");
  return AddBytes(target, std::move(*bytes));
}

Status WorkspaceWriter::AddReserved(const fs::path& target) {
  Entry e;
  if (Status s = Claim(target, e.below); !s) return s;
  e.target = target;
  e.kind = Entry::Kind::Reserved;
  entries_.push_back(std::move(e));
  return Status::Ok();
}

Result<fs::path> WorkspaceWriter::AddBuilt(const fs::path& target) {
  Entry e;
  if (Status s = Claim(target, e.below); !s) return s;
  e.target = target;
  e.kind = Entry::Kind::Built;
  // Stored before the folder is opened, because RemoveLeftoversOf gathers its stems from entries_
  // and Discard cleans up only what is listed there.
  entries_.push_back(std::move(e));
  Entry& added = entries_.back();
  if (Status s = OpenFolderOf(added); !s) return s;
  RemoveLeftoversOf(added);
  // Only a name is chosen here; the caller creates the file at the returned path before Commit. If
  // no file is there by then, Commit places nothing for this entry.
  added.temporary = PrivateName(TemporaryStem(target));
  return (root_ / added.below).parent_path() / PathFromUtf8(added.temporary);
}

Status WorkspaceWriter::AddStreamed(const fs::path& target) {
  Entry e;
  if (Status s = Claim(target, e.below); !s) return s;
  e.target = target;
  e.kind = Entry::Kind::Streamed;
  entries_.push_back(std::move(e));
  if (Status s = OpenFolderOf(entries_.back()); !s) return s;
  return OpenTemporary(entries_.back());
}

Status WorkspaceWriter::Append(std::string_view bytes) {
  for (Entry& e : entries_) {
    // A piece names no target: the first streamed entry takes it.
    if (e.kind != Entry::Kind::Streamed) continue;
    // The descriptor is -1 when the temporary could not be opened, or once Commit or Discard has
    // closed it.
    if (e.fd < 0) return CannotWrite(e.target, EBADF);
    // Only with an empty buffer, or the new piece would overtake waiting bytes. With 10 bytes
    // waiting and 70000 arriving, they are joined and flushed as 70010.
    if (e.bytes.empty() && bytes.size() >= kStreamChunk) {  // a large piece goes out as it is
      if (int error = WriteAll(e.fd, bytes); error != 0) return CannotWrite(e.target, error);
      return Status::Ok();
    }
    e.bytes.append(bytes);
    if (e.bytes.size() >= kStreamChunk) return Flush(e);
    return Status::Ok();
  }
  return Status::Invalid("İç hata: akan bir dosya yok");
}

// Writes what the entry holds: the whole content for Bytes, the unwritten rest for a stream. The
// buffer is emptied only after success.
Status WorkspaceWriter::Flush(Entry& e) {
  if (int error = WriteAll(e.fd, e.bytes); error != 0) return CannotWrite(e.target, error);
  e.bytes.clear();
  return Status::Ok();
}

// Fills e.folderFd, opening or making each folder on the way. folders_ is keyed by the path below
// the root, with the empty path for the root itself, so files in the same folder share one
// descriptor.
Status WorkspaceWriter::OpenFolderOf(Entry& e) {
  if (!folders_.count({})) {
    // The root and the folders above it are the user's: made by path as
    // they are named, links and all.
    std::error_code ec;
    fs::path current;
    for (const fs::path& part : Absolute(root_)) {
      current /= part;
      if (part.empty() || part == current.root_path() || part == current.root_directory()) continue;
      // symlink_status does not follow the last link, so even a link that leads nowhere counts as
      // present and no folder is made over it.
      if (fs::exists(fs::symlink_status(current, ec))) continue;
      if (::mkdir(current.c_str(), 0777) != 0 && errno != EEXIST)
        return Status::IoFailure(PathToUtf8(current) + " klasörü oluşturulamadı: " + SystemErrorText(errno));
      madeFolders_.push_back(current);
    }
    const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::IoFailure(PathToUtf8(root_) + " klasörü açılamadı: " + SystemErrorText(errno));
    folders_.emplace(fs::path{}, fd);
  }
  fs::path key;
  int parent = folders_.at({});
  for (const fs::path& part : e.below.parent_path()) {
    key /= part;
    if (auto known = folders_.find(key); known != folders_.end()) {
      parent = known->second;
      continue;
    }
    const fs::path shown = root_ / key;
    // Each part is opened relative to its parent's descriptor and never through a link, so a
    // folder replaced by a link after Claim looked at it is still refused.
    int fd = ::openat(parent, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      if (::mkdirat(parent, part.c_str(), 0777) == 0) {
        madeFolders_.push_back(shown);
      } else if (errno != EEXIST) {
        return Status::IoFailure(PathToUtf8(shown) + " klasörü oluşturulamadı: " + SystemErrorText(errno));
      }
      fd = ::openat(parent, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0 && errno == ELOOP) return LinkRefused(shown);
    // With O_DIRECTORY and O_NOFOLLOW together, a link can be reported as ENOTDIR instead of
    // ELOOP; the extra look tells a link from a plain file.
    if (fd < 0 && errno == ENOTDIR) {
      struct stat st {};
      if (::fstatat(parent, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) return LinkRefused(shown);
      return Status::IoFailure(PathToUtf8(shown) + " bir klasör değil; içine yazılamaz" + std::string(kNothingWritten));
    }
    if (fd < 0) return Status::IoFailure(PathToUtf8(shown) + " klasörü açılamadı: " + SystemErrorText(errno));
    folders_.emplace(key, fd);
    parent = fd;
  }
  e.folderFd = parent;
  return Status::Ok();
}

void WorkspaceWriter::RemoveLeftoversOf(const Entry& e) {
  // What a killed run left beside the files of this folder, in one look
  // through it.
  const fs::path folder = e.below.parent_path();
  // insert reports false for a folder already in the set, so each folder is searched once per
  // writer.
  if (!cleaned_.insert(folder).second) return;
  std::vector<std::string> stems;
  // Reserved entries have no temporary file, so they add no stem.
  for (const Entry& other : entries_)
    if (other.below.parent_path() == folder && other.kind != Entry::Kind::Reserved)
      stems.push_back(TemporaryStem(other.target));
  RemoveLeftovers(root_ / folder, stems);
}

Status WorkspaceWriter::OpenTemporary(Entry& e) {
  RemoveLeftoversOf(e);
  const std::string stem = TemporaryStem(e.target);
  const std::string name = PathToUtf8(e.below.filename());
  // A file its owner made read-only stays so, as it would for a write into
  // it, though a rename could replace it.
  struct stat st {};
  const bool replacing = ::fstatat(e.folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
  // AT_EACCESS tests the effective user, the one that opening the file for writing would go by.
  if (replacing && ::faccessat(e.folderFd, name.c_str(), W_OK, AT_EACCESS) != 0) return CannotWrite(e.target, errno);
  // O_EXCL makes the open fail if the name is taken. Only that failure leads to another name, at
  // most 16 times; others end the attempt at once.
  for (int attempt = 0; attempt < 16 && e.fd < 0; ++attempt) {
    e.temporary = PrivateName(stem);
    e.fd = ::openat(e.folderFd, e.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (e.fd < 0 && errno != EEXIST) {
      const int error = errno;
      // This writer did not create a file under that name, so the name is cleared to keep Discard
      // from unlinking it.
      e.temporary.clear();
      return CannotWrite(e.target, error);
    }
  }
  if (e.fd < 0) {
    e.temporary.clear();
    return CannotWrite(e.target, EEXIST);
  }
  // The mode given to open is cut by the umask, so the old permissions are set afterwards. The
  // mask drops the file type bits of st_mode.
  if (replacing) ::fchmod(e.fd, st.st_mode & 07777);  // a replaced file keeps its permissions
  return Status::Ok();
}

// The first loop brings each file to a finished temporary, the second renames. A failure in the
// first loop therefore leaves the existing targets untouched.
Status WorkspaceWriter::Commit() {
  if (committed_) return Status::Ok();
  // committed_ stays false here, so the destructor calls Discard again. That is harmless:
  // descriptors are -1, temporary names empty and the folder list cleared.
  auto fail = [this](Status s) {
    Discard();
    return s;
  };
  for (Entry& e : entries_) {
    // A streamed entry got its folder when it was added. A reserved one gets its folder made here,
    // though no file is written for it.
    if (e.kind != Entry::Kind::Streamed) {
      if (Status s = OpenFolderOf(e); !s) return fail(s);
    }
    if (e.kind == Entry::Kind::Reserved) continue;
    if (e.kind == Entry::Kind::Built) {
      struct stat st {};
      // The caller built nothing, so the cleared name makes the second loop pass over this entry.
      if (::fstatat(e.folderFd, e.temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) e.temporary.clear();
      continue;
    }
    if (e.kind == Entry::Kind::Bytes) {
      // A file that already holds these bytes is left as it is: nothing to
      // replace, and its time stays that of its content.
      if (Holds(e.folderFd, PathToUtf8(e.below.filename()), e.bytes)) continue;
      if (Status s = OpenTemporary(e); !s) return fail(s);
    }
    if (Status s = Flush(e); !s) return fail(s);
    // close can report a write error that came late, so its result counts. The descriptor is set
    // to -1 before the failure path, or Discard would close it a second time.
    const int closed = ::close(e.fd);
    e.fd = -1;
    if (closed != 0) return fail(CannotWrite(e.target, errno));
  }
  // Every file is complete: only now do they take their places.
  for (Entry& e : entries_) {
    // Passes over reserved names, files whose content was already right, and built files that
    // never appeared.
    if (e.temporary.empty()) continue;
    const std::string name = PathToUtf8(e.below.filename());
    // Both names are in the same folder, so the rename replaces the target in one step: a reader
    // finds the old file or the new one, never a part.
    if (::renameat(e.folderFd, e.temporary.c_str(), e.folderFd, name.c_str()) != 0) {
      const int error = errno;
      Discard();
      committed_ = true;  // the files placed before stay, with their folders
      return CannotWrite(e.target, error);
    }
    e.placed = true;
  }
  committed_ = true;
  return Status::Ok();
}

void WorkspaceWriter::Discard() {
  bool placedAny = false;
  for (Entry& e : entries_) {
    if (e.fd >= 0) ::close(e.fd);
    e.fd = -1;
    // A built file that was not placed is removed too, although the caller created it.
    if (!e.placed && !e.temporary.empty()) ::unlinkat(e.folderFd, e.temporary.c_str(), 0);
    e.temporary.clear();
    placedAny = placedAny || e.placed;
  }
  if (placedAny) return;
  // Made by this writer and empty again: removed, the deepest first.
  for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) ::rmdir(it->c_str());
  madeFolders_.clear();
}

// Runs only the checks of Claim. A reserved entry touches the disk first in Commit, which is not
// called, so the destructor has nothing to remove.
Status CheckTargetBelow(const fs::path& root, const fs::path& target) {
  WorkspaceWriter writer(root);
  return writer.AddReserved(target);
}

Status WriteBytesBelow(const fs::path& root, const fs::path& target, std::string bytes) {
  WorkspaceWriter writer(root);
  if (Status s = writer.AddBytes(target, std::move(bytes)); !s) return s;
  return writer.Commit();
}

Status WriteTextBelow(const fs::path& root, const fs::path& target, std::string_view utf8) {
  WorkspaceWriter writer(root);
  if (Status s = writer.AddText(target, utf8); !s) return s;
  return writer.Commit();
}

namespace {
// The writer would make missing folders itself; for a single chosen file a missing folder is an
// error instead. A bare name such as a.txt has an empty parent and is looked for in the current
// folder.
Status RefuseMissingFolder(const fs::path& file) {
  std::error_code ec;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (fs::is_directory(folder, ec)) return Status::Ok();
  return Status::IoFailure(PathToUtf8(file) + " dosyası yazılamadı: " + SystemErrorText(ENOENT));
}
}  // namespace

Status WriteChosenFile(const fs::path& workingFolder, const fs::path& file, std::string bytes) {
  if (Status there = RefuseMissingFolder(file); !there) return there;
  return WriteBytesBelow(GuardedFolderFor(workingFolder, file), file, std::move(bytes));
}

Status WriteChosenTextFile(const fs::path& workingFolder, const fs::path& file, std::string_view utf8) {
  if (Status there = RefuseMissingFolder(file); !there) return there;
  return WriteTextBelow(GuardedFolderFor(workingFolder, file), file, utf8);
}

// The result decides which part of the path may not contain links. With working folder /work,
// /work/a/b.txt is guarded from /work down, while /tmp/b.txt is guarded from /tmp.
fs::path GuardedFolderFor(const fs::path& workingFolder, const fs::path& file) {
  if (!workingFolder.empty() && !Below(workingFolder, file).empty()) return workingFolder;
  return Absolute(file).parent_path();
}

fs::path GuardedFolderForCommandLine(const fs::path& file) {
  std::error_code ec;
  // If the current folder cannot be determined, current_path returns an empty path and the file's
  // own folder is guarded.
  return GuardedFolderFor(fs::current_path(ec), file);
}

}  // namespace tezgah
