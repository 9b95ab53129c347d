// The one writer below a folder: what it refuses before writing, and that a
// set it cannot finish changes nothing and leaves nothing behind.
#include "base/workspace_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

// Every entry below `dir` (links not followed), with a file's bytes.
std::string Snapshot(const fs::path& dir) {
  std::string out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    // Names are relative to `dir`, so the place of the temporary folder never enters the text and
    // two snapshots can be compared directly.
    out += e.path().lexically_relative(dir).string();
    // symlink_status looks at the entry itself. With status a link to a file would be listed as
    // that file, and a link put in place of a file could go unnoticed.
    if (fs::is_symlink(e.symlink_status())) out += " -> link";
    if (fs::is_regular_file(e.symlink_status())) out += "=" + test::ReadFileBytes(e.path());
    out += "\n";
  }
  return out;
}

// `ws` is the folder a writer may write below; `outside` lies beside it and is where the links of
// the tests point, so any change there means that a link was followed.
struct Layout {
  fs::path root, ws, outside;
};

Layout Fresh(const char* name) {
  Layout l;
  l.root = test::FreshTempDir(name);
  l.ws = l.root / "calisma";
  l.outside = l.root / "disari";
  fs::create_directories(l.ws);
  fs::create_directories(l.outside);
  // The unnamed stream is closed at the end of the statement, so the bytes are on disk before a
  // test reads them. It writes no line end, which is why later checks expect "eski" alone.
  std::ofstream(l.outside / "hedef.txt") << "eski";
  return l;
}

// Each row prepares a folder, adds its files in order and expects one refusal, be it from an Add
// or from Commit. The rows cover links, names that can't be used, names that clash within the set,
// and entries of the wrong type already on disk.
TEST(WorkspaceWriter, RefusesBeforeWritingAnything) {
  struct Case {
    const char* what;
    std::function<void(const Layout&)> prepare;
    std::vector<std::string> files;  // below the working folder, in the order added
    const char* says;                // in the message
    ErrorKind kind;
  } cases[] = {
      {"a linked folder on the way", [](const Layout& l) { fs::create_directory_symlink(l.outside, l.ws / "a"); },
       {"ilk.txt", "a/b/x.txt"}, "sembolik bir bağlantı", ErrorKind::Refused},
      {"a linked folder deeper down",
       [](const Layout& l) {
         // Here `a` is a real folder and only `a/b` is a link, so checking the first folder on the
         // way would not be enough.
         fs::create_directories(l.ws / "a");
         fs::create_directory_symlink(l.outside, l.ws / "a" / "b");
       },
       {"a/b/x.txt"}, "sembolik bir bağlantı", ErrorKind::Refused},
      {"a linked file", [](const Layout& l) { fs::create_symlink(l.outside / "hedef.txt", l.ws / "x.txt"); },
       {"y.txt", "x.txt"}, "sembolik bir bağlantı", ErrorKind::Refused},
      {"a dangling link", [](const Layout& l) { fs::create_symlink(l.outside / "yok.txt", l.ws / "x.txt"); },
       {"x.txt"}, "sembolik bir bağlantı", ErrorKind::Refused},
      {"a newline in a folder's name", nullptr, {"ok.txt", "a\nb/x.txt"}, "\\n", ErrorKind::InvalidArgument},
      {"a tab in a file's name", nullptr, {"x\t.txt"}, "\\t", ErrorKind::InvalidArgument},
      {"a C1 control character", nullptr, {"x\xC2\x85y.txt"}, "\\x85", ErrorKind::InvalidArgument},
      {"names differing in case", nullptr, {"a/Oku.php", "A/oku.PHP"}, "büyük/küçük", ErrorKind::InvalidArgument},
      {"Turkish letters differing in case", nullptr, {"şişli.txt", "ŞİŞLİ.txt", "ŞIŞLI.txt"}, "büyük/küçük",
       ErrorKind::InvalidArgument},
      {"one name twice", nullptr, {"x.txt", "./x.txt"}, "aynı", ErrorKind::InvalidArgument},
      {"a file where another's folder goes", nullptr, {"a", "a/x.txt"}, "klasörü olurdu", ErrorKind::InvalidArgument},
      {"a folder where the file goes", [](const Layout& l) { fs::create_directories(l.ws / "x.txt"); }, {"x.txt"},
       "bir klasör;", ErrorKind::IoFailure},
      {"a file where a folder is needed", [](const Layout& l) { std::ofstream(l.ws / "a") << "dosya"; },
       {"a/x.txt"}, "bir klasör değil", ErrorKind::IoFailure},
      {"outside the folder", nullptr, {"../disari/hedef.txt"}, "içinde değil", ErrorKind::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, so that what one row prepares can't decide the outcome of the next.
    const Layout l = Fresh("writer-refuses");
    // Rows with nullptr hold an empty std::function, and calling that would throw.
    if (c.prepare) c.prepare(l);
    // Taken after `prepare`, so the links and folders it made belong to the expected state.
    const std::string wsBefore = Snapshot(l.ws), outsideBefore = Snapshot(l.outside);
    Status status;
    {
      // The writer lives in its own block: its destructor has run before the snapshots below, and
      // anything it failed to clean up would show in them.
      WorkspaceWriter writer(l.ws);
      for (const std::string& f : c.files) {
        status = writer.AddText(l.ws / f, "yeni");
        // Stops at the first refusal. In the first row "ilk.txt" is accepted before "a/b/x.txt" is
        // refused, and still must not appear on disk.
        if (!status) break;
      }
      if (status) status = writer.Commit();
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.kind, c.kind) << status.message;
    EXPECT_NE(status.message.find(c.says), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("hiçbir şey yazılmadı"), std::string::npos) << status.message;
    EXPECT_EQ(Snapshot(l.ws), wsBefore);
    EXPECT_EQ(Snapshot(l.outside), outsideBefore);
  }
}

// Only links below the working folder are refused. Here the folder given to the writer is itself a
// link to `outside`, and the files must arrive there.
TEST(WorkspaceWriter, TheFolderItselfMayBeALinkAndFilesAreReplacedWhole) {
  const Layout l = Fresh("writer-root-link");
  fs::create_directory_symlink(l.outside, l.root / "bag");
  std::ofstream(l.outside / "x.txt") << "eski";
  // A mode that differs from the usual default, so that a replacement made with default
  // permissions would be noticed below.
  fs::permissions(l.outside / "x.txt", fs::perms(0640));
  WorkspaceWriter writer(l.root / "bag");
  ASSERT_TRUE(writer.AddText(l.root / "bag" / "x.txt", "Şişli"));
  // The length is given because the first byte is zero and a plain literal would end there. Bytes
  // are written as they are: the file holds exactly these two, while the text file beside it is
  // encoded and gets a CR LF.
  ASSERT_TRUE(writer.AddBytes(l.root / "bag" / "a" / "b" / "y.bin", std::string("\0\1", 2)));
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(test::ReadFileBytes(l.outside / "x.txt"), "\xDEi\xFEli\r\n");
  EXPECT_EQ(test::ReadFileBytes(l.outside / "a" / "b" / "y.bin"), std::string("\0\1", 2));
  EXPECT_EQ(fs::status(l.outside / "x.txt").permissions(), fs::perms(0640)) << "a replaced file keeps its mode";
  std::size_t entries = 0;
  // The path of an entry is never empty, so this adds one for each file and folder.
  for (const auto& e : fs::recursive_directory_iterator(l.outside)) entries += !e.path().empty();
  EXPECT_EQ(entries, 5u) << "a, a/b, a/b/y.bin, hedef.txt, x.txt and no temporary: " << Snapshot(l.outside);
}

// The inode number tells the two cases apart: a new file put in place of the old one would have
// another number, even with the same bytes.
TEST(WorkspaceWriter, AFileThatHoldsTheBytesAlreadyIsLeftAsItIs) {
  const Layout l = Fresh("writer-unchanged");
  ASSERT_TRUE(WriteTextBelow(l.ws, l.ws / "x.txt", "aynı"));
  struct stat before {};
  ASSERT_EQ(::stat((l.ws / "x.txt").c_str(), &before), 0);
  ASSERT_TRUE(WriteTextBelow(l.ws, l.ws / "x.txt", "aynı"));
  struct stat same {};
  ASSERT_EQ(::stat((l.ws / "x.txt").c_str(), &same), 0);
  EXPECT_EQ(same.st_ino, before.st_ino) << "not replaced";
  // The counterpart: text that differs must still be written, so skipping is tied to the bytes and
  // not to the file being there.
  ASSERT_TRUE(WriteTextBelow(l.ws, l.ws / "x.txt", "başka"));
  EXPECT_EQ(test::ReadFileBytes(l.ws / "x.txt"), "ba\xFEka\r\n");
}

TEST(WorkspaceWriter, AnUnencodableTextOrAnAbandonedSetChangesNothing) {
  const Layout l = Fresh("writer-abandoned");
  std::ofstream(l.ws / "x.txt") << "eski";
  {
    WorkspaceWriter writer(l.ws);
    ASSERT_TRUE(writer.AddText(l.ws / "x.txt", "yeni"));
    const Status s = writer.AddText(l.ws / "y.txt", "yeni ✓");
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find("U+2713"), std::string::npos) << s.message;
    // The set is still open after the refused text, and a streamed file can join it. Its folder
    // `yeni` does not exist yet, so a folder made too early would show in the snapshot.
    ASSERT_TRUE(writer.AddStreamed(l.ws / "yeni" / "akan.txt"));
    ASSERT_TRUE(writer.Append(std::string(200000, 'a')));
    // dropped without Commit
  }
  EXPECT_EQ(Snapshot(l.ws), "x.txt=eski\n") << "no temporary, no folder made on the way";
}

TEST(WorkspaceWriter, ALinkPutInPlaceAfterTheChecksIsNotFollowed) {
  for (const char* link : {"a", "a/x.txt"}) {
    SCOPED_TRACE(link);
    const Layout l = Fresh("writer-race");
    WorkspaceWriter writer(l.ws);
    // Nothing is at `a` yet, so this check passes; the link is put in place between here and
    // Commit.
    ASSERT_TRUE(writer.AddText(l.ws / "a" / "x.txt", "yeni"));
    // Compared as a std::string, since comparing the pointers would compare addresses and not the
    // text.
    if (std::string(link) == "a") {
      fs::create_directory_symlink(l.outside, l.ws / "a");
    } else {
      fs::create_directories(l.ws / "a");
      fs::create_symlink(l.outside / "hedef.txt", l.ws / "a" / "x.txt");
    }
    // Commit may succeed or fail here. What must hold either way is that nothing outside has
    // changed.
    const Status s = writer.Commit();
    EXPECT_EQ(test::ReadFileBytes(l.outside / "hedef.txt"), "eski");
    EXPECT_FALSE(fs::exists(l.outside / "x.txt"));
    // A link in place of the file is replaced by the file, not written through.
    if (s) EXPECT_FALSE(fs::is_symlink(l.ws / "a" / "x.txt"));
    else EXPECT_NE(s.message.find("sembolik bir bağlantı"), std::string::npos) << s.message;
  }
}

// Runs `body` in a child process under a file-size limit of `limit` bytes,
// as `prlimit --fsize` does; the child's exit status.
int UnderFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
  // The limit is set in a child because it holds for a whole process, and a lowered hard limit
  // can't be raised again without privilege. The child leaves through _exit, so it neither runs
  // the exit handlers of the test program nor flushes buffers copied from it.
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // as the program does at its start
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &r);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives 128 plus the signal's number, as a shell reports it, and so
  // can't be mistaken for the 0 or 1 of `body`.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(WorkspaceWriter, AFileSizeLimitFailsTheSetWithTheReasonAndLeavesNothing) {
  const Layout l = Fresh("writer-fsize");
  std::ofstream(l.ws / "kucuk.txt") << "eski";
  const std::string before = Snapshot(l.ws);
  // The child has its own copy of memory, so its message comes back through a file. That file lies
  // beside the working folder, where it can't disturb the snapshot.
  const fs::path message = l.root / "message.txt";
  // "yeni" with its CR LF takes 6 bytes and fits; the 10000 characters of buyuk.txt do not fit
  // into 4096. The small file comes first, so it must keep its old bytes although its own new text
  // could be written.
  const int status = UnderFileSizeLimit(4096, [&] {
    WorkspaceWriter writer(l.ws);
    const bool added = writer.AddText(l.ws / "kucuk.txt", "yeni") && writer.AddText(l.ws / "a" / "buyuk.txt", std::string(10000, 'x'));
    const Status s = added ? writer.Commit() : Status::Invalid("eklenemedi");
    std::ofstream(message) << s.message;
    return s.ok;
  });
  EXPECT_EQ(status, 1);
  const std::string said = test::ReadFileBytes(message);
  EXPECT_NE(said.find("buyuk.txt dosyası yazılamadı: dosya boyu sınırı aşıldı"), std::string::npos) << said;
  EXPECT_EQ(Snapshot(l.ws), before) << "the small file kept, no temporary, no folder";
}

// A small tmpfs mounted by the test, full or read-only: only as root, and
// never under CI, whose machines may not mount.
struct Mounted {
  // Empty unless the mount succeeded; tests ask this before they use the folder.
  fs::path at;
  std::string skip;  // why there is none
  Mounted(const fs::path& folder, const std::string& options) {
    if (test::UnderCi()) {
      skip = "CI: no mounts in the test command";
      return;
    }
    if (::geteuid() != 0) {
      skip = "mounting a small tmpfs needs root";
      return;
    }
    fs::create_directories(folder);
    const auto r = test::RunCommand("mount -t tmpfs -o " + options + " tmpfs '" + folder.string() + "'");
    if (r.status != 0) {
      skip = "mount refused here: " + r.err;
      return;
    }
    // Set last, after the mount has worked, so the destructor unmounts only what this object
    // mounted.
    at = folder;
  }
  ~Mounted() {
    if (!at.empty()) (void)test::RunCommand("umount '" + at.string() + "'");
  }
};

TEST(WorkspaceWriter, AFullDiskAndAReadOnlyFolderFailWithTheReasonAndLeaveNothing) {
  const fs::path base = test::FreshTempDir("writer-mounts");
  struct Case {
    const char* options;
    const char* reason;
  } cases[] = {{"size=64k", "diskte yer kalmadı"}, {"ro,size=64k", "disk salt okunur"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The distance from the start of the array is the row's index, which gives the folders m0 and
    // m1.
    Mounted disk(base / (std::string("m") + std::to_string(&c - cases)), c.options);
    if (disk.at.empty()) GTEST_SKIP() << disk.skip;
    const std::string before = Snapshot(disk.at);
    // Declared after `disk` and so destroyed before it: files the writer might still hold are
    // closed before the unmount.
    WorkspaceWriter writer(disk.at);
    // Both adds must succeed even on the read-only mount; the reason has to come from Commit.
    ASSERT_TRUE(writer.AddText(disk.at / "a.txt", "kısa"));
    // Far more than the 64k disk holds, while a.txt alone would fit. Neither file nor the folder
    // `b` may remain.
    ASSERT_TRUE(writer.AddText(disk.at / "b" / "buyuk.txt", std::string(200000, 'x')));
    const Status s = writer.Commit();
    EXPECT_FALSE(s);
    EXPECT_TRUE(s.Is(ErrorKind::IoFailure)) << s.message;
    EXPECT_NE(s.message.find(c.reason), std::string::npos) << s.message;
    EXPECT_EQ(Snapshot(disk.at), before);
  }
}

// A file below the working folder is guarded by that folder, however deep it lies; any other file
// by the folder it is in. The ".." is resolved first, so a path that only begins like the working
// folder does not count as below it. Without a working folder the file's own folder is taken.
TEST(WorkspaceWriter, TheGuardedFolderOfAChosenFile) {
  const fs::path ws = "/w/calisma";
  EXPECT_EQ(GuardedFolderFor(ws, "/w/calisma/a/b.htm"), ws);
  EXPECT_EQ(GuardedFolderFor(ws, "/w/calisma/b.htm"), ws);
  EXPECT_EQ(GuardedFolderFor(ws, "/w/baska/b.htm"), "/w/baska");
  EXPECT_EQ(GuardedFolderFor(ws, "/w/calisma/../baska/b.htm"), "/w/baska");
  EXPECT_EQ(GuardedFolderFor({}, "/w/calisma/a/b.htm"), "/w/calisma/a");
}

}  // namespace
}  // namespace tezgah
