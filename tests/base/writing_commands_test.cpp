// Every command that writes files, run as a user would run it: through a
// symbolic link below the working folder (refused, the link's target
// untouched), with a control character in a name (refused), and against the
// limits of the system (a file-size limit, a full disk, a read-only folder:
// said with the reason, nothing changed, nothing left behind).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

// Only the program's path is quoted. `args` goes to the shell as it stands, so that its own quotes
// and $(printf ...) work.
std::string Tezgah(const std::string& args) { return "'" + test::TezgahBinary().string() + "' " + args; }

// Every entry below `dir` (links not followed), with a file's bytes.
std::string Snapshot(const fs::path& dir) {
  std::string out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    out += e.path().lexically_relative(dir).string();
    // A link gets its own mark and its target is not read, so the text shows a link replaced by a
    // file even if both hold the same bytes.
    if (fs::is_symlink(e.symlink_status())) out += " -> link";
    if (fs::is_regular_file(e.symlink_status())) out += "=" + test::ReadFileBytes(e.path());
    out += "\n";
  }
  return out;
}

// The database the commands read from, made once, outside every working folder.
const fs::path& Source() {
  // The static is set on the first call and kept for the run of the program, so the sample is made
  // once, and only if a test asks for it.
  static const fs::path dir = [] {
    const fs::path d = test::FreshTempDir("writing-source");
    const auto r = test::RunCommand(Tezgah("mysql sample fabrika --workspace '" + d.string() + "'"));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must return
    // the path.
    EXPECT_EQ(r.status, 0) << r.err;
    return d;
  }();
  return dir;
}

// Both link paths are relative to the working folder and must lie on the way of what the command
// writes; otherwise the command would not meet the link and the refusal test would fail.
struct WritingCommand {
  const char* args;        // run in the working folder; {src} is the source folder
  const char* linkFolder;  // a folder on the way, below the working folder (nullptr: none)
  const char* linkFile;    // one of the files it writes
};

// One command may have several rows, to put the link at different depths: for the first "mysql
// convert" the folder link is `fabrika/ELEMANLAR`, for the second its parent `fabrika`. A new
// command that writes files needs a row here to be tested.
const WritingCommand kCommands[] = {
    {"asp save --workspace .", "asp/adres", "asp/adres/ekle.asp"},
    {"asp save --workspace . --replace-data", "asp", "asp/adres/adres.mdb"},
    {"php save --workspace .", "php/adres", "php/adres/oku.php"},
    {"php save --workspace . --replace-data", "php", "php/adres/adres.txt.php"},
    {"php save --workspace .", nullptr, "php/adres/adres.txt"},
    {"mysql convert {src}/fabrika.mdb ELEMANLAR --workspace .", "fabrika/ELEMANLAR", "fabrika/ELEMANLAR/ekleform.php"},
    {"mysql convert {src}/fabrika.mdb ELEMANLAR --workspace .", "fabrika", "fabrika/ELEMANLARSQL.TXT"},
    {"mysql sample fabrika --workspace .", nullptr, "fabrika.mdb"},
    {"web sqlserver save {src}/fabrika.mdb ELEMANLAR --workspace .", "SQLfabrika", "SQLfabrika/ELEMANLAR/oku.asp"},
    {"web access save {src}/fabrika.mdb ELEMANLAR --workspace .", "fabrika_MDB/ELEMANLAR",
     "fabrika_MDB/ELEMANLAR/oku.asp"},
    {"web access save {src}/fabrika.mdb ELEMANLAR --workspace .", "fabrika_MDB", "fabrika_MDB/ELEMANLAR/fabrika.mdb"},
    {"vb project p", "p", "p/VERILER.VBP"},
    {"vb project p", "p/WINDOWS/SYSTEM32", "p/WINDOWS/SYSTEM32/REGYUKLE.BAT"},
    {"vb write dosyasec f", "f", "f/DOSYASEC.frm"},
    {"vb write mdbsec f", nullptr, "f/MDBSEC.FRM"},
    {"calc page 0 --save kayit/ucgen.htm", "kayit", "kayit/ucgen.htm"},
    {"code utf8 d", "d", "d/UTF8.TXT"},
    {"mdb exec db/g.mdb \"CREATE TABLE t (a TEXT(5))\"", "db", "db/g.mdb"},
    {"mdb create db/c.mdb T --sample STAJ", "db", "db/c.mdb"},
    {"mdb sample db/s.mdb --rows 5", "db", "db/s.mdb"},
    {"migrate {src}/fabrika.mdb --to mysql --script betik/tum.sql", "betik", "betik/tum.sql"},
};

std::string Expand(std::string args) {
  const std::string key = "{src}";
  // Replaces until no key is left; the path put in must not contain the key itself. The quotes
  // close before the rest of the argument, so {src}/fabrika.mdb becomes '<folder>'/fabrika.mdb,
  // which the shell joins into one word.
  for (auto at = args.find(key); at != std::string::npos; at = args.find(key)) args.replace(at, key.size(), "'" + Source().string() + "'");
  return args;
}

TEST(WritingCommands, EveryOneRefusesALinkBelowTheWorkingFolder) {
  for (const WritingCommand& c : kCommands) {
    // Each row gives up to two runs, one with a folder link and one with a file link, each in a
    // new folder.
    for (const char* link : {c.linkFolder, c.linkFile}) {
      if (!link) continue;
      // Compares pointers, not text: `link` is one of the row's two fields, and this tells which.
      const bool toFile = link == c.linkFile;
      SCOPED_TRACE(std::string(c.args) + " / " + link);
      const fs::path root = test::FreshTempDir("writing-link");
      const fs::path ws = root / "calisma", outside = root / "disari";
      fs::create_directories(outside);
      std::ofstream(outside / "hedef.txt") << "eski";
      const fs::path at = ws / link;
      // Makes the working folder and the real folders above the link. For `asp/adres` that is
      // `asp`, so the link is the first thing on the way that is not a plain folder.
      fs::create_directories(at.parent_path());
      if (toFile) {
        fs::create_symlink(outside / "hedef.txt", at);
      } else {
        fs::create_directory_symlink(outside, at);
      }
      if (std::string(c.args).rfind("code utf8", 0) == 0 && toFile) fs::create_directories(ws / "d");
      // Taken once the link is in place, so the link belongs to the expected state.
      const std::string before = Snapshot(outside), wsBefore = Snapshot(ws);
      // The rows use relative paths and "--workspace .", so the command has to start inside the
      // working folder.
      const auto r = test::RunCommand("cd '" + ws.string() + "' && " + Tezgah(Expand(c.args)));
      EXPECT_NE(r.status, 0) << r.out;
      EXPECT_NE(r.err.find("sembolik bir bağlantı"), std::string::npos) << r.err;
      // The path is looked for as the table gives it, relative to the working folder, so a message
      // that named only the file to be written would not do for a folder link higher up.
      EXPECT_NE(r.err.find(link), std::string::npos) << "the message names the link: " << r.err;
      EXPECT_EQ(Snapshot(outside), before);
      EXPECT_EQ(Snapshot(ws), wsBefore) << "nothing written before the refusal";
    }
  }
}

// Each row puts one control character into a file, folder, table or database name. The folder
// starts empty, so the expected snapshot is the empty string.
TEST(WritingCommands, AControlCharacterInANameIsRefused) {
  // $(printf ...) puts a real line break or tab into the argument.
  const char* cases[] = {
      "php save --workspace . --data \"$(printf 'a\\nb')\"",
      "asp save --workspace . --db \"$(printf 'a\\nb.mdb')\"",
      "mysql convert {src}/fabrika.mdb ELEMANLAR --workspace . --mysql-table \"$(printf 'A\\tB')\"",
      "web access save {src}/fabrika.mdb ELEMANLAR --workspace . --table \"$(printf 'A\\nB')\"",
      "vb project \"$(printf 'p\\nq')\"",
      "vb write yazdir \"$(printf 'f\\rg')\"",
      "calc page 1 --save \"$(printf 'x\\ny.htm')\"",
      "mdb create \"$(printf 'n\\nm.mdb')\" T --sample STAJ",
      "mdb sample \"$(printf 'n\\nm.mdb')\" --rows 5",
      "mdb exec \"$(printf 'n\\nm.mdb')\" \"CREATE TABLE t (a TEXT(5))\"",
  };
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    const fs::path ws = test::FreshTempDir("writing-control");
    // The substitution stands in double quotes, so the line break or tab stays inside one
    // argument. The character is in the middle of the name because the shell drops line breaks
    // from the end of a substitution.
    const auto r = test::RunCommand("cd '" + ws.string() + "' && " + Tezgah(Expand(args)));
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(Snapshot(ws), "") << r.err;
  }
}

// Runs `args` in `ws` under `prlimit --fsize=<bytes>`.
test::CommandResult UnderFileSizeLimit(const fs::path& ws, int bytes, const std::string& args) {
  // The limit holds for the program alone, not for the shell that starts it. `args` does not pass
  // through Expand, so the rows that use this can't contain {src}.
  return test::RunCommand("cd '" + ws.string() + "' && prlimit --fsize=" + std::to_string(bytes) + " " + Tezgah(args));
}

TEST(WritingCommands, AFileSizeLimitIsSaidAndChangesNothing) {
  TEZGAH_NEED(test::ProgramMissing("prlimit"));
  const fs::path ws = test::FreshTempDir("writing-fsize");
  // A database with a table, and a script that makes it larger than the limit.
  ASSERT_EQ(test::RunCommand("cd '" + ws.string() + "' && " + Tezgah("mdb exec g.mdb \"CREATE TABLE t (a TEXT(200))\"")).status, 0);
  std::string inserts;
  // The 2000 rows of 150 letters make 300000 bytes of text, three times the limit of 100000 that
  // the two scripts run under.
  for (int k = 0; k < 2000; ++k) inserts += "INSERT INTO t (a) VALUES ('" + std::string(150, 'x') + "');\r\n";
  std::ofstream(ws / "ins.sql", std::ios::binary) << inserts;
  // yeni.mdb does not exist before its run, so its script makes the table first; ins.sql goes into
  // g.mdb, which has the table already.
  std::ofstream(ws / "yeni.sql", std::ios::binary) << "CREATE TABLE t (a TEXT(200));\r\n" << inserts;
  // The source for "mysql convert" below, made here without a limit, since reading is not limited.
  ASSERT_EQ(test::RunCommand(Tezgah("mdb sample '" + (ws / "buyuk.mdb").string() + "' --rows 3000")).status, 0);
  struct Case {
    const char* args;
    int limit;
  } cases[] = {
      {"mdb exec g.mdb --script ins.sql", 100000},
      {"mdb exec yeni.mdb --script yeni.sql", 100000},
      {"mdb create yeni.mdb T --sample STAJ", 1000},
      {"mdb sample yeni.mdb --rows 2000", 100000},
      {"php save --workspace . --last 400", 4000},
      {"asp save --workspace . --last 400", 4000},
      {"mysql convert buyuk.mdb ELEMANLAR --workspace .", 60000},
      {"vb project p", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The rows share one folder, and several of them name yeni.mdb. A row that left that file
    // behind would change the start of the next, so the state is compared after each.
    const std::string before = Snapshot(ws);
    const auto r = UnderFileSizeLimit(ws, c.limit, c.args);
    // 153 is 128 plus 25, the number of SIGXFSZ on Linux: the program has to see the failed write
    // and end by itself.
    EXPECT_EQ(r.status, 1) << "not the signal's 153: " << r.err;
    EXPECT_NE(r.err.find("dosya boyu sınırı aşıldı"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(ws), before) << r.err;
  }
}

// A small tmpfs mounted by the test: only as root, and never under CI,
// whose machines may not mount.
struct Mounted {
  // Stays empty when there is no mount, and `skip` then holds the reason.
  fs::path at;
  std::string skip;  // why there is none
  Mounted(const fs::path& folder, const std::string& options) {
    if (test::UnderCi()) {
      skip = "CI: no mounts in the test command";
    } else if (::geteuid() != 0) {
      skip = "mounting a small tmpfs needs root";
    } else {
      fs::create_directories(folder);
      const auto r = test::RunCommand("mount -t tmpfs -o " + options + " tmpfs '" + folder.string() + "'");
      if (r.status == 0) {
        // Only a mount that worked is recorded, and so only that one is undone by the destructor.
        at = folder;
      } else {
        skip = "mount refused here: " + r.err;
      }
    }
  }
  ~Mounted() {
    if (!at.empty()) (void)test::RunCommand("umount '" + at.string() + "'");
  }
};

// Each row gets a mount of its own. Those with a size have it nearly filled first: the 40 KiB of
// `dolgu` leave 8 KiB of 48k and 56 KiB of 96k, and the command must run out of space in what is
// left. The read-only rows can't be filled and fail for the other reason.
TEST(WritingCommands, AFullDiskAndAReadOnlyFolderAreSaidAndChangeNothing) {
  const fs::path base = test::FreshTempDir("writing-mounts");
  struct Case {
    const char* options;
    const char* reason;
    const char* args;
  } cases[] = {
      {"size=48k", "diskte yer kalmadı", "mdb create yeni.mdb T --sample STAJ"},
      {"size=48k", "diskte yer kalmadı", "mdb exec yeni.mdb \"CREATE TABLE t (a TEXT(5))\""},
      {"size=48k", "diskte yer kalmadı", "php save --workspace . --last 2000"},
      {"size=96k", "diskte yer kalmadı", "asp save --workspace ."},
      {"size=96k", "diskte yer kalmadı", "web access save {src}/fabrika.mdb ELEMANLAR --workspace ."},
      {"size=96k", "diskte yer kalmadı", "vb project p"},
      {"size=48k", "diskte yer kalmadı", "mysql convert {src}/fabrika.mdb ELEMANLAR --workspace . --width 400"},
      {"ro,size=48k", "disk salt okunur", "asp save --workspace ."},
      {"ro,size=48k", "disk salt okunur", "mdb sample yeni.mdb --rows 5"},
      {"ro,size=48k", "disk salt okunur", "calc page 2 --save ucgen.htm"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Mounted disk(base / ("m" + std::to_string(k++)), c.options);
    // GTEST_SKIP leaves the whole test and not just this row; `disk` still goes out of scope.
    if (disk.at.empty()) GTEST_SKIP() << disk.skip;
    // A full disk: filled up to a few kilobytes first.
    if (std::string(c.options).rfind("ro", 0) != 0) std::ofstream(disk.at / "dolgu", std::ios::binary) << std::string(40 * 1024, 'x');
    // Holds `dolgu` with its bytes, so the comparison also shows whether the failed command
    // touched a file that is not its own.
    const std::string before = Snapshot(disk.at);
    // Expand may make the source database here; it lies outside the mount and takes none of its
    // space. The cd happens in the shell of the command, so the test's own working folder never
    // keeps the mount busy.
    const auto r = test::RunCommand("cd '" + disk.at.string() + "' && " + Tezgah(Expand(c.args)));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(disk.at), before) << r.err;
  }
}

TEST(WritingCommands, AChangeToADatabaseOnAReadOnlyDiskSaysWhy) {
  // Mounted writable and with room to spare, because the database has to be made before the disk
  // becomes read-only.
  Mounted disk(test::FreshTempDir("writing-ro-database") / "m", "size=1m");
  if (disk.at.empty()) GTEST_SKIP() << disk.skip;
  const std::string in = "cd '" + disk.at.string() + "' && ";
  ASSERT_EQ(test::RunCommand(in + Tezgah("mdb exec g.mdb \"CREATE TABLE t (a TEXT(5))\"")).status, 0);
  // Must succeed, or the statements below would simply work.
  ASSERT_EQ(test::RunCommand("mount -o remount,ro '" + disk.at.string() + "'").status, 0);
  const std::string before = Snapshot(disk.at);
  // The three share one database. Since each must fail without a change, table `t` is still there
  // for the DROP at the end.
  for (const char* statement : {"INSERT INTO t (a) VALUES ('x')", "CREATE TABLE u (a TEXT(5))", "DROP TABLE t"}) {
    SCOPED_TRACE(statement);
    // The statement stands in double quotes for the shell, so its single quotes reach the program
    // as part of the SQL.
    const auto r = test::RunCommand(in + Tezgah("mdb exec g.mdb \"" + std::string(statement) + "\""));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("disk salt okunur"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(disk.at), before);
  }
}

}  // namespace
}  // namespace tezgah
