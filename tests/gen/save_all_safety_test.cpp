// Save-alls write only below the working folder and keep what the site's
// visitors entered: a symbolic link on the way is refused before anything
// is written, and a data file or database that holds records is replaced
// only when the user says so.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "gen/asp/asp_pages.h"
#include "gen/php/php_pages.h"
#include "engine/access_engine.h"
#include "support/test_paths.h"
#include "support/engine_results.h"

namespace tezgah {
namespace {

namespace fs = std::filesystem;


// Every file below `dir` with its content, as one text (links not followed).
std::string Snapshot(const fs::path& dir) {
  std::string out;
  // The iterator does not enter linked folders, and symlink_status looks at the link itself, so
  // links add nothing to the text. Folders add nothing either: an empty result means no regular
  // file. `dir` has to exist, or the iterator throws.
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (fs::is_regular_file(e.symlink_status())) out += e.path().string() + "=" + test::ReadFileBytes(e.path()) + "\n";
  return out;
}

// Runs the ASP or the PHP save-all with the default boxes.
struct SaveAll {
  // Also the folder the save-all writes to below the working folder, and the prefix that picks its
  // link cases.
  const char* name;
  std::function<Status(const fs::path&, ExistingData)> run;
};

// Each entry reduces its own result type to a Status, so the link tests can treat both save-alls
// alike.
const SaveAll kSaveAlls[] = {
    {"asp", [](const fs::path& ws, ExistingData e) { return asp::SaveAllAsp(asp::AspParams{}, ws, e).status(); }},
    {"php", [](const fs::path& ws, ExistingData e) { return php::SaveAllPhp(php::PhpParams{}, ws, e).status(); }},
};

TEST(SaveAllLinks, ALinkBelowTheWorkingFolderIsRefusedAndNothingIsWrittenOutside) {
  struct Case {
    const char* link;    // below the working folder
    bool toFile;         // points at a file outside, else at a folder outside
  } cases[] = {
      {"asp", false},          {"asp/adres", false},       {"asp/adres/ekle.asp", true},
      {"asp/adres/adres.mdb", true}, {"php", false},       {"php/adres", false},
      {"php/adres/adres.txt", true}, {"php/adres/adres.txt.php", true}, {"php/adres/oku.php", true},
  };
  for (const auto& c : cases) {
    for (const auto& save : kSaveAlls) {
      // rfind from position 0 is a starts-with test: "asp/adres/ekle.asp" runs for asp alone. The
      // nine links thus give four asp runs and five php runs.
      if (std::string(c.link).rfind(save.name, 0) != 0) continue;
      SCOPED_TRACE(c.link);
      const fs::path root = test::FreshTempDir("save-link");
      const fs::path ws = root / "calisma", outside = root / "disari";
      fs::create_directories(outside);
      std::ofstream(outside / "dokunulmaz.txt") << "eski";
      const fs::path link = ws / c.link;
      // Makes only the folders above the link, the working folder itself for "asp" and "php". The
      // link's own place must stay free, or creating it throws.
      fs::create_directories(link.parent_path());
      if (c.toFile)
        fs::create_symlink(outside / "dokunulmaz.txt", link);
      else
        fs::create_directory_symlink(outside, link);
      const std::string before = Snapshot(outside);
      // Replace is the choice that permits overwriting, so the refusal cannot be owed to records
      // being kept.
      const Status s = save.run(ws, ExistingData::Replace);
      EXPECT_FALSE(s);
      EXPECT_TRUE(s.Is(ErrorKind::Refused)) << s.message;
      EXPECT_NE(s.message.find(link.string()), std::string::npos) << s.message;
      EXPECT_NE(s.message.find("sembolik bir bağlantı"), std::string::npos) << s.message;
      EXPECT_EQ(Snapshot(outside), before);
      // Snapshot leaves out the planted link, so this holds even where the link stands for a
      // single page: the other pages must not have been written before it was found.
      EXPECT_EQ(Snapshot(ws), "") << "nothing written before the refusal";
    }
  }
}

TEST(SaveAllLinks, TheWorkingFolderItselfMayBeALink) {
  for (const auto& save : kSaveAlls) {
    SCOPED_TRACE(save.name);
    const fs::path root = test::FreshTempDir("save-link-root");
    fs::create_directories(root / "gercek");
    fs::create_directory_symlink(root / "gercek", root / "calisma");
    const Status s = save.run(root / "calisma", ExistingData::Keep);
    EXPECT_TRUE(s) << s.message;
    // Looked up through the real folder, which shows that the save went through the link and did
    // not replace it.
    EXPECT_TRUE(fs::is_directory(root / "gercek" / save.name / "adres"));
  }
}

TEST(SaveAllRecords, PhpDataFileWithRecordsIsKeptUnlessReplaceIsChosen) {
  const fs::path ws = test::FreshTempDir("save-php-records");
  const fs::path data = ws / "php" / "adres" / "adres.txt.php";
  // The first save creates the data file with no records in it, the starting point for the counts
  // below.
  ASSERT_TRUE(php::SaveAllPhp(php::PhpParams{}, ws).status());
  EXPECT_FALSE(php::PhpHeldRecords(php::PhpParams{}, ws)) << "an empty data file holds nothing";
  // Two lines, two records. They replace the whole file, guard line included, and Keep must still
  // leave these bytes exactly as they are.
  const std::string records = "a\tb\t01.02.2026-9:05\nc\td\t02.02.2026-10:00\n";
  std::ofstream(data, std::ios::binary) << records;

  const auto held = php::PhpHeldRecords(php::PhpParams{}, ws);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->count, 2);
  EXPECT_EQ(ReplaceQuestion(*held), data.string() + " 2 kayıt içeriyor; boş olanıyla değiştirilsin mi?");

  // A page changed by hand has no such protection: Keep concerns the data file alone.
  std::ofstream(ws / "php" / "adres" / "oku.php") << "elle değişti";
  const php::PhpSaveResult kept = php::SaveAllPhp(php::PhpParams{}, ws, ExistingData::Keep);
  ASSERT_TRUE(kept.status()) << kept.status().message;
  EXPECT_EQ(test::ReadFileBytes(data), records);
  ASSERT_TRUE(kept.kept);
  EXPECT_EQ(kept.kept->count, 2);
  EXPECT_EQ(kept.written().size(), 5u) << "the pages, not the data file";
  EXPECT_NE(test::ReadFileBytes(ws / "php" / "adres" / "oku.php"), "elle değişti") << "the pages are written anew";

  const php::PhpSaveResult replaced = php::SaveAllPhp(php::PhpParams{}, ws, ExistingData::Replace);
  ASSERT_TRUE(replaced.status());
  EXPECT_FALSE(replaced.kept);
  // Replacing leaves the guard line, not a file of zero length.
  EXPECT_EQ(test::ReadFileBytes(data), "<?php __halt_compiler();\n");
}

TEST(SaveAllRecords, AspDatabaseWithRecordsIsKeptUnlessReplaceIsChosen) {
  const fs::path ws = test::FreshTempDir("save-asp-records");
  const fs::path db = ws / "asp" / "adres" / "adres.mdb";
  ASSERT_TRUE(asp::SaveAllAsp(asp::AspParams{}, ws).status());
  ASSERT_TRUE(fs::exists(db));
  EXPECT_FALSE(asp::AspHeldRecords(asp::AspParams{}, ws)) << "a new database holds nothing";
  {
    // The block ends the database's use before its bytes are read below; Close is checked so that
    // a failed one does not pass unnoticed.
    auto open = tezgah::test::OrNull(AccessEngine().OpenDatabase(db));
    ASSERT_TRUE(open);
    for (const char* who : {"'ayşe'", "'ali'", "'veli'"})
      ASSERT_TRUE(open->Execute(std::string("INSERT INTO adres (adres1) VALUES (") + who + ")"));
    ASSERT_TRUE(open->Close());
  }
  // Read before the records are counted, so the later comparison covers the counting as well as
  // the save with Keep.
  const std::string before = test::ReadFileBytes(db);
  const auto held = asp::AspHeldRecords(asp::AspParams{}, ws);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->count, 3);

  const asp::AspSaveResult kept = asp::SaveAllAsp(asp::AspParams{}, ws, ExistingData::Keep);
  ASSERT_TRUE(kept.status()) << kept.status().message;
  ASSERT_TRUE(kept.kept);
  EXPECT_EQ(test::ReadFileBytes(db), before);
  EXPECT_EQ(kept.written().size(), 9u);

  // A file there that cannot be read is not taken for an empty one.
  fs::copy_file(db, ws / "yedek.mdb");
  // Truncated to five letters, the file is no longer a database.
  std::ofstream(db, std::ios::binary | std::ios::trunc) << "bozuk";
  const auto unreadable = asp::AspHeldRecords(asp::AspParams{}, ws);
  ASSERT_TRUE(unreadable);
  // -1 says that the records could not be counted. It differs from an empty result, which means
  // nothing is held and no question is needed.
  EXPECT_EQ(unreadable->count, -1);
  EXPECT_EQ(test::ReadFileBytes(db), "bozuk");
  // Called without a choice, the save keeps the file, so a caller has to name Replace to lose
  // data.
  EXPECT_TRUE(asp::SaveAllAsp(asp::AspParams{}, ws).kept);
  EXPECT_EQ(test::ReadFileBytes(db), "bozuk");

  // Replace covers the unreadable file too: a new, empty database takes its place.
  const asp::AspSaveResult replaced = asp::SaveAllAsp(asp::AspParams{}, ws, ExistingData::Replace);
  ASSERT_TRUE(replaced.status());
  EXPECT_FALSE(replaced.kept);
  EXPECT_TRUE(replaced.failures().empty());
  EXPECT_FALSE(asp::AspHeldRecords(asp::AspParams{}, ws)) << "replaced by an empty one";
}

}  // namespace
}  // namespace tezgah
