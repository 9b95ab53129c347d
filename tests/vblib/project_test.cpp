/*
 * Runs WriteDatabaseProject against fresh temporary folders and then reads back what it left on
 * disk. Text files go through FileLines, forms through the form reader, and the database through
 * AccessEngine or the mdb readers of the test support. Accepted requests are compared with exact
 * file lists, lines and table names, while refused ones must leave not even the project folder
 * behind. For that reason the refusal tests point the request at a child folder that they never
 * create themselves.
 */
#include "vblib/project.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/access_engine.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"
#include "vblib/frm_reader.h"
#include "support/engine_results.h"

namespace tezgah::vblib {
namespace {

namespace fs = std::filesystem;

// Splits on CR LF only and decodes each piece from code page 1254, so results compare directly
// with the literals here. "a\r\nb\r\n" gives two entries, with no empty one at the end; an empty
// file gives none. A last piece without CR LF fails the expectation and is dropped.
std::vector<std::string> FileLines(const fs::path& p) {
  const std::string bytes = test::ReadFileBytes(p);
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto cr = bytes.find("\r\n", start);
    EXPECT_NE(cr, std::string::npos) << p;
    // EXPECT does not leave the function, so the break is needed: npos + 2 wraps round to 1 and
    // the loop would search the same bytes for ever.
    if (cr == std::string::npos) break;
    out.push_back(cp1254::Decode(bytes.substr(start, cr - start)));
    start = cr + 2;
  }
  return out;
}

TEST(DatabaseProject, WritesEveryFileAndTheDatabase) {
  // The test makes neither of the last two levels, so the writer has to create the whole chain of
  // folders.
  const fs::path dir = test::FreshTempDir("vb_project") / "yeni" / "proje";
  ProjectRequest r;
  r.folder = dir;
  const Result<ProjectWritten> written = WriteDatabaseProject(r);
  ASSERT_TRUE(written.ok()) << written.status().message;
  const std::vector<fs::path> expected = {dir / "YAZDIR.FRM",
                                          dir / "MDBSEC.FRM",
                                          dir / "WINDOWS" / "SYSTEM32" / "REGKALDIR.BAT",
                                          dir / "WINDOWS" / "SYSTEM32" / "REGYUKLE.BAT",
                                          dir / "VERILER.FRM",
                                          dir / "VERILER.VBP",
                                          dir / "VERILER.MDB"};
  EXPECT_EQ(written->files, expected);
  for (const fs::path& p : expected) EXPECT_TRUE(fs::is_regular_file(p)) << p;
  EXPECT_EQ(written->notes.size(), 3u);  // the three controls: no source folder

  for (const char* form : {"YAZDIR.FRM", "MDBSEC.FRM", "VERILER.FRM"}) {
    const test::FrmFile f = test::ReadFrm(test::ReadFileBytes(dir / form));
    EXPECT_TRUE(f.ok()) << form << "\n" << f.Errors();
  }
  const auto vbp = FileLines(dir / "VERILER.VBP");
  // ASSERT, because index 31 is read below and has to exist.
  ASSERT_EQ(vbp.size(), 32u);
  EXPECT_EQ(vbp[0], "Type=Exe");
  EXPECT_EQ(vbp[3], "Form=VERILER.FRM");
  EXPECT_EQ(vbp[4], "Form=YAZDIR.FRM");
  EXPECT_EQ(vbp[5], "Form=MDBSEC.FRM");
  EXPECT_EQ(vbp[6], "Startup=\"VERILER\"");
  EXPECT_EQ(vbp[31], "MaxNumberOfThreads=1");
  // Every form the project names is in the folder.
  for (const std::string& line : vbp) {
    // rfind with position 0 is a prefix test; substr(5) then drops "Form=", leaving for example
    // "YAZDIR.FRM".
    if (line.rfind("Form=", 0) == 0) {
      EXPECT_TRUE(fs::exists(dir / line.substr(5))) << line;
    }
  }
  EXPECT_EQ(FileLines(dir / "WINDOWS/SYSTEM32/REGKALDIR.BAT"),
            (std::vector<std::string>{"regsvr32 /u MSDATGRD.OCX", "regsvr32 /u MSBIND.DLL", "regsvr32 /u msstdfmt.dll"}));
  const auto yukle = FileLines(dir / "WINDOWS/SYSTEM32/REGYUKLE.BAT");
  ASSERT_EQ(yukle.size(), 9u);
  EXPECT_EQ(yukle[3], "XCOPY MSDATGRD.OCX C:\\WINDOWS\\SYSTEM32\\");
  EXPECT_EQ(yukle[8], "regsvr32 C:\\WINDOWS\\SYSTEM32\\msstdfmt.dll");

  TEZGAH_REQUIRE_MDB_READERS();
  for (const test::MdbDump& dump : {test::ReadWithMdbTools(dir / "VERILER.MDB"),
                                    test::ReadWithMdbReader(dir / "VERILER.MDB")}) {
    SCOPED_TRACE(dump.reader);
    ASSERT_TRUE(dump.ok()) << dump.error;
    EXPECT_EQ(dump.TableNames(), (std::vector<std::string>{"ELEMANLAR"}));
    const test::MdbTable* t = dump.Table("ELEMANLAR");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> names;
    for (const test::MdbColumn& c : t->columns) {
      names.push_back(c.name);
      EXPECT_EQ(c.type, "text") << c.name;
      // YAS, MAAS and GIRIS are text of size 50 here as well, unlike the table the FABRIKA.MDB
      // snippet creates, which gives them SHORT, CURRENCY and DATE.
      EXPECT_EQ(c.size, 50) << c.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ADSOYAD", "SEHIR", "TELEFON", "YAS", "MAAS", "GIRIS"}));
    if (dump.reader == "mdbtools") {
      EXPECT_EQ(t->PrimaryKey(), std::vector<std::string>{"ADSOYAD"});
    }
  }
}

TEST(DatabaseProject, AnExistingDatabaseKeepsItsRows) {
  const fs::path dir = test::FreshTempDir("vb_project_again");
  ProjectRequest r;
  r.folder = dir;
  r.name = "KISILER";
  r.table = "REHBER";
  ASSERT_TRUE(WriteDatabaseProject(r).ok());
  {
    // The inner scope closes the database and destroys the engine before the second
    // WriteDatabaseProject call meets the same file.
    AccessEngine engine;
    Status opened;
    auto db = tezgah::test::OrNull(engine.OpenDatabase(dir / "KISILER.MDB"), &opened);
    ASSERT_TRUE(db) << opened.message;
    ASSERT_TRUE(db->Execute("INSERT INTO REHBER (ADSOYAD, SEHIR) VALUES ('AYŞE', 'İZMİR')").ok);
    ASSERT_TRUE(db->Close().ok);
  }
  const Result<ProjectWritten> again = WriteDatabaseProject(r);
  ASSERT_TRUE(again.ok()) << again.status().message;
  EXPECT_NE(again->notes.front().find("REHBER"), std::string::npos);
  TEZGAH_NEED(test::MdbToolsMissing());
  const test::MdbDump dump = test::ReadWithMdbTools(dir / "KISILER.MDB");
  ASSERT_TRUE(dump.ok()) << dump.error;
  ASSERT_NE(dump.Table("REHBER"), nullptr);
  // One row means the second run neither emptied the table nor built it anew; column 0 is ADSOYAD.
  ASSERT_EQ(dump.Table("REHBER")->rows.size(), 1u);
  EXPECT_EQ(dump.Table("REHBER")->rows[0][0], "AYŞE");
}

TEST(DatabaseProject, RefusedNamesWriteNothing) {
  // Each row spoils one field and gives the other a plain value, "T" or "PROJE", so a refusal can
  // be traced to a single cause.
  struct Case {
    std::string name, table;
  };
  // The project's name is the form's name in its code and the files' names.
  const Case cases[] = {{"1PROJE", "T"},  {"PRO JE", "T"}, {"", "T"},        {"A\"B", "T"},     {"PROJE", ""},
                        {"PROJE", "A]B"}, {std::string(41, 'A'), "T"},      {"A%>B", "T"},      {"A:B", "T"},
                        {"<script>", "T"}, {"A/B", "T"},  {"A\\B", "T"},   {"..", "T"},        {"_A", "T"},
                        {"A\r\nB", "T"},  {"A.B", "T"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.table);
    const fs::path dir = test::FreshTempDir("vb_project_refused") / "p";
    ProjectRequest r;
    r.folder = dir;
    r.name = c.name;
    r.table = c.table;
    const Result<ProjectWritten> w = WriteDatabaseProject(r);
    EXPECT_FALSE(w.ok());
    EXPECT_FALSE(w.status().message.empty());
    EXPECT_FALSE(fs::exists(dir));
  }
  // The accepting side of the rule: Turkish letters pass, and a digit or underscore is fine after
  // the first character, though "1PROJE" and "_A" are refused above.
  EXPECT_TRUE(CheckProjectName("ŞİRKET_2").ok);
}

// The meaning of the VB string literal that ends `line` after `prefix`.
std::string LiteralAfter(const std::string& line, const std::string& prefix) {
  EXPECT_EQ(line.rfind(prefix + "\"", 0), 0u) << line;
  std::string text;
  // Starts behind the opening quote and stops before the last character, the closing one. For X =
  // "a""b" with prefix "X = ", k runs from 5: it takes a, takes one quote of the pair and skips
  // the other, then takes b, giving a"b.
  for (std::size_t k = prefix.size() + 1; k + 1 < line.size(); ++k) {
    text += line[k];
    if (line[k] == '"') {
      EXPECT_EQ(line[k + 1], '"') << "a lone quote ends the literal early: " << line;
      ++k;
    }
  }
  EXPECT_EQ(line.back(), '"') << line;
  return text;
}

TEST(DatabaseProject, HostileTableNamesAreRefusedOrWrittenAsTyped) {
  struct Case {
    const char* table;
    bool refused;
  };
  // Table names are freer than project names: "<script>", a space or a leading digit pass here but
  // not above. The first row would end a VB string early if its quotes were not doubled. Refused
  // are control characters, a leading space and the characters . ! ` [ ].
  const Case cases[] = {
      {"a\"):x=1:y=(\"", false}, {"a%>b", false}, {"a b", false},    {"1a", false},   {"<script>", false},
      {"a:b", false},            {"a'b", false},  {"a;b", false},    {"a/b", false},  {"a\\b", false},
      {"x$$$y", false},          {"İŞ LİSTESİ", false},
      {"a\r\nb", true},          {"a\nb", true},  {"a\tb", true},    {" a", true},    {"a.b", true},
      {"..", true},              {"a!b", true},   {"a`b", true},     {"a]b", true},   {"a[b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("<") + c.table + ">");
    const fs::path dir = test::FreshTempDir("vb_project_table") / "p";
    ProjectRequest r;
    r.folder = dir;
    r.table = c.table;
    const Result<ProjectWritten> w = WriteDatabaseProject(r);
    if (c.refused) {
      ASSERT_FALSE(w.ok());
      EXPECT_EQ(w.status().kind, ErrorKind::InvalidArgument);
      EXPECT_NE(w.status().message.find("tablo adı olamaz"), std::string::npos) << w.status().message;
      EXPECT_FALSE(fs::exists(dir)) << "nothing written";
      continue;
    }
    ASSERT_TRUE(w.ok()) << w.status().message;
    // Collects every matching line, so comparing with a one-element vector also proves that the
    // form sets the name exactly once.
    std::vector<std::string> named;
    for (const std::string& line : FileLines(dir / "VERILER.FRM"))
      if (line.rfind("DOSYA_TABLO = \"", 0) == 0) named.push_back(LiteralAfter(line, "DOSYA_TABLO = "));
    EXPECT_EQ(named, std::vector<std::string>{c.table});
    AccessEngine engine;
    Status opened;
    auto db = tezgah::test::OrNull(engine.OpenDatabase(dir / "VERILER.MDB"), &opened);
    ASSERT_TRUE(db) << opened.message;
    auto tables = UserTableNames(*db);
    ASSERT_TRUE(tables.ok());
    EXPECT_EQ(*tables, std::vector<std::string>{c.table});
    (void)db->Close();
  }
}

TEST(DatabaseProject, ControlsComeFromTheSettingsFolderAndAFailureIsReported) {
  const fs::path base = test::FreshTempDir("vb_project_controls");
  fs::create_directories(base / "sys");
  for (std::string_view c : kSystemControls) std::ofstream(base / "sys" / std::string(c)) << "ctl:" << c;
  ProjectRequest r;
  r.folder = base / "p";
  r.controlsFrom = base / "sys";
  const Result<ProjectWritten> w = WriteDatabaseProject(r);
  ASSERT_TRUE(w.ok()) << w.status().message;
  EXPECT_TRUE(w->notes.empty());
  EXPECT_EQ(test::ReadFileBytes(base / "p/WINDOWS/SYSTEM32/MSBIND.DLL"), "ctl:MSBIND.DLL");

  // A folder that cannot be made ends the project with a failure.
  std::ofstream(base / "file") << "x";
  // A regular file as parent makes creating the folder fail for a privileged user too, which a
  // read-only folder would not.
  r.folder = base / "file" / "p";
  EXPECT_FALSE(WriteDatabaseProject(r).ok());
}

}  // namespace
}  // namespace tezgah::vblib
