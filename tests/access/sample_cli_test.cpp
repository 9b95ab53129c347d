#include <gtest/gtest.h>

#include <sstream>

#include <filesystem>

#include "engine/jet/file_store.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;
using test::RunCommand;

std::string Tezgah(const std::string& args) { return "'" + test::TezgahBinary().string() + "' " + args; }

TEST(SampleCli, CatalogueListsTheSixAndShowsOneAsTheBoxDoes) {
  auto r = RunCommand(Tezgah("mdb catalogue"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "BASVURU\nELEMANLAR1\nELEMANLAR2\nSBEBASVURU\nSTAJ\nZIYARET\n");
  r = RunCommand(Tezgah("mdb catalogue ZIYARET"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "AD_SOYAD TEXT(50) NOT NULL PRIMARY KEY\r\nBOLUM TEXT(50)\r\nSORU1 TEXT(50)\r\n"
            "SORU2 TEXT(50)\r\nTALEP TEXT(50)\r\nMAIL TEXT(50)\r\nTARIH TEXT(50)\r\n");
  r = RunCommand(Tezgah("mdb catalogue ELEMANLAR"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ELEMANLAR1"), std::string::npos) << r.err;
}

TEST(SampleCli, RefusedSamplesExitNonZeroAndWriteNothing) {
  const fs::path dir = test::FreshTempDir("sample-cli-refused");
  const std::string file = (dir / "F.mdb").string();
  for (const std::string args : {"--rows bin", "--table ''"}) {
    const auto r = RunCommand(Tezgah("mdb sample '" + file + "' " + args));
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_FALSE(r.err.empty()) << args;
    EXPECT_TRUE(fs::is_empty(dir)) << args;
  }
  EXPECT_NE(RunCommand(Tezgah("mdb sample '" + file + "' --kind 3")).status, 0);
}

TEST(SampleCli, SampleAndCatalogueTableMadeFromTheCommandLine) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path dir = test::FreshTempDir("sample-cli");
  const std::string file = (dir / "FABRIKA.mdb").string();
  auto r = RunCommand(Tezgah("mdb sample '" + file + "' --rows 25 --table PERSONEL"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "25 KAYITLI " + file + " OLUŞTURULDU\n");
  EXPECT_NE(jet::FileStore::Open(file, false)->header().databaseKey, 0u) << "the sample database is written encoded";
  const auto dump = test::ReadWithMdbTools(file);
  ASSERT_TRUE(dump.ok()) << dump.error;
  ASSERT_TRUE(dump.Table("PERSONEL"));
  EXPECT_EQ(dump.Table("PERSONEL")->rows.size(), 25u);

  // The catalogue table goes into the same file beside the sample one.
  r = RunCommand(Tezgah("mdb create '" + file + "' STAJLAR --sample STAJ"));
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& read : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
    ASSERT_TRUE(read.ok()) << read.reader << ": " << read.error;
    ASSERT_TRUE(read.Table("STAJLAR")) << read.reader;
    EXPECT_EQ(read.Table("STAJLAR")->columns.size(), 14u);
    EXPECT_EQ(read.Table("STAJLAR")->Column("OGRENCI_TELEFONU")->size, 255);
    EXPECT_EQ(read.Table("PERSONEL")->rows.size(), 25u) << read.reader;
  }
  EXPECT_EQ(RunCommand(Tezgah("mdb create '" + file + "' X --sample YOK")).status, 2);
}

// --kind 1: the sample as an Access 97 file. Its Turkish names and cities
// keep every letter for both readers, and a catalogue table added with
// --kind 1 has no key.
TEST(SampleCli, Access97SampleKeepsItsTurkishLetters) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path dir = test::FreshTempDir("sample-cli-97");
  const std::string file = (dir / "FABRIKA97.mdb").string();
  auto r = RunCommand(Tezgah("mdb sample '" + file + "' --rows 1000 --kind 1"));
  ASSERT_EQ(r.status, 0) << r.err;
  {
    auto store = jet::FileStore::Open(file, false);
    EXPECT_EQ(store->format().version, jet::kJet3.version);
    EXPECT_EQ(store->header().codePage, 1254);
  }
  const auto rows = RunCommand(Tezgah("mdb rows '" + file + "' ELEMANLAR"));
  ASSERT_EQ(rows.status, 0) << rows.err;
  std::vector<std::string> ours;  // ADSOYAD and SEHIR of every row
  std::istringstream lines(rows.out);
  std::string line;
  std::getline(lines, line);  // the field names
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string name, city;
    std::getline(cells, name, '\t');
    std::getline(cells, city, '\t');
    ours.push_back(name + "/" + city);
  }
  ASSERT_EQ(ours.size(), 1000u);
  bool turkish = false;
  for (const auto& v : ours)
    for (const char* letter : {"Ş", "ş", "Ğ", "ğ", "İ", "ı"}) turkish = turkish || v.find(letter) != std::string::npos;
  EXPECT_TRUE(turkish) << "the sample should hold the letters 1252 lacks";
  for (const auto& read : {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)}) {
    ASSERT_TRUE(read.ok()) << read.reader << ": " << read.error;
    const test::MdbTable* t = read.Table("ELEMANLAR");
    ASSERT_TRUE(t) << read.reader;
    ASSERT_EQ(t->rows.size(), ours.size()) << read.reader;
    for (std::size_t k = 0; k < ours.size(); ++k)
      ASSERT_EQ(t->rows[k][0].value_or("") + "/" + t->rows[k][1].value_or(""), ours[k]) << read.reader << " row " << k;
  }
  r = RunCommand(Tezgah("mdb create '" + file + "' STAJLAR --sample STAJ --kind 1"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto tools = test::ReadWithMdbTools(file);
  ASSERT_TRUE(tools.Table("STAJLAR"));
  EXPECT_FALSE(tools.Table("STAJLAR")->PrimaryKey());
}

TEST(SampleCli, ABadTableNameOrAFolderIsSaidInWords) {
  const fs::path dir = test::FreshTempDir("sample-cli-names");
  auto r = RunCommand(Tezgah("mdb create '" + (dir / "a.mdb").string() + "' 'iki kelime' --sample STAJ"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("\"iki kelime\" TABLO ADINDA BOŞLUK OLAMAZ"), std::string::npos) << r.err;
  fs::create_directory(dir / "klasor.mdb");
  r = RunCommand(Tezgah("mdb create '" + (dir / "klasor.mdb").string() + "' T --sample STAJ"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("BİR KLASÖR, ACCESS DOSYASI DEĞİL"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tezgah
