// The sample databases as real readers see them: every file made here is
// read back by mdbtools and by mdb-reader.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "access/catalogue_save.h"
#include "access/sample_catalogue.h"
#include "access/sample_rows.h"
#include "access/sample_values.h"
#include "access/table_definition.h"
#include "engine/locale_format.h"
#include "base/text_file.h"
#include "support/mdb_readers.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;
using test::MdbDump;
using test::MdbTable;

std::vector<MdbDump> BothReaders(const fs::path& file) {
  return {test::ReadWithMdbTools(file), test::ReadWithMdbReader(file)};
}

std::string Column(const MdbTable& t, const std::string& name, std::size_t row) {
  for (std::size_t c = 0; c < t.columns.size(); ++c) {
    if (t.columns[c].name == name) return t.rows[row][c].value_or("<Null>");
  }
  return "<no column>";
}

// "YYYY-MM-DD" of today minus `days`, local time.
std::string IsoDaysBack(int days) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::chrono::sys_days today{std::chrono::year(local.tm_year + 1900) /
                                    std::chrono::month(unsigned(local.tm_mon + 1)) / std::chrono::day(unsigned(local.tm_mday))};
  const std::chrono::year_month_day d{today - std::chrono::days(days)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()), unsigned(d.day()));
  return text;
}

class SampleDatabase : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::FreshTempDir("sample-db"); }
  fs::path dir;
};

TEST_F(SampleDatabase, ThousandRowsAsBothReadersSeeThem) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path file = dir / "FABRIKA.mdb";
  VbRnd rnd;
  const auto outcome = MAKE_FABRIKA_MDB(file, "ELEMANLAR", "1000", 0, {}, rnd);
  ASSERT_TRUE(outcome.status().ok) << outcome.status().message;
  EXPECT_EQ(outcome.message, "1000 KAYITLI " + file.string() + " OLUŞTURULDU");

  const std::set<std::string> cities(sample::kCities.begin(), sample::kCities.end());
  const std::regex telephone("212 [0-8][1-9] [0-8][0-8]");
  const std::string oldest = IsoDaysBack(6916), today = IsoDaysBack(0);
  for (const MdbDump& dump : BothReaders(file)) {
    ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
    EXPECT_EQ(dump.TableNames(), std::vector<std::string>{"ELEMANLAR"}) << dump.reader;
    const MdbTable* t = dump.Table("ELEMANLAR");
    ASSERT_TRUE(t);
    const std::pair<const char*, const char*> types[] = {{"ADSOYAD", "text"}, {"SEHIR", "text"},
                                                         {"TELEFON", "text"}, {"YAS", "integer"},
                                                         {"MAAS", "currency"}, {"GIRIS", "datetime"}};
    ASSERT_EQ(t->columns.size(), 6u) << dump.reader;
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_EQ(t->columns[c].name, types[c].first) << dump.reader;
      EXPECT_EQ(t->columns[c].type, types[c].second) << dump.reader << " " << types[c].first;
    }
    EXPECT_EQ(t->Column("ADSOYAD")->size, 50);
    EXPECT_EQ(t->Column("TELEFON")->size, 9);
    EXPECT_FALSE(t->PrimaryKey().has_value()) << dump.reader;
    ASSERT_EQ(t->rows.size(), 1000u) << dump.reader;

    std::set<std::string> names, seenCities;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
      names.insert(Column(*t, "ADSOYAD", r));
      const std::string city = Column(*t, "SEHIR", r);
      EXPECT_TRUE(cities.count(city)) << city;
      seenCities.insert(city);
      const std::string phone = Column(*t, "TELEFON", r);
      EXPECT_TRUE(std::regex_match(phone, telephone)) << phone;
      const int age = std::stoi(Column(*t, "YAS", r));
      EXPECT_TRUE(age >= 16 && age <= 35) << age;
      const std::string salary = Column(*t, "MAAS", r);
      EXPECT_TRUE(std::regex_match(salary, std::regex("[0-9]+"))) << salary;  // whole currency
      EXPECT_TRUE(std::stoi(salary) >= 600 && std::stoi(salary) <= 10599) << salary;
      const std::string date = Column(*t, "GIRIS", r);
      EXPECT_EQ(date.substr(10), " 00:00:00") << date;
      EXPECT_TRUE(date.substr(0, 10) >= oldest && date.substr(0, 10) <= today) << date;
    }
    EXPECT_EQ(names.size(), 1000u) << dump.reader;
    EXPECT_EQ(seenCities.size(), cities.size()) << dump.reader;
  }
}

TEST_F(SampleDatabase, NoRowsReplacesAnExistingFileAndCancelKeepsIt) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path file = dir / "ESKI.mdb";
  { std::ofstream(file) << "eski içerik"; }

  // A cancelled run leaves the old file and no temporary one.
  const auto cancelled = MAKE_FABRIKA_MDB(file, "ELEMANLAR", "5000", 0,
                                          [](std::int64_t done, std::int64_t) { return done < 400; });
  EXPECT_TRUE(cancelled.cancelled());
  EXPECT_FALSE(cancelled.status().ok);
  EXPECT_EQ(fs::file_size(file), std::string("eski içerik").size());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  const auto empty = MAKE_FABRIKA_MDB(file, "PERSONEL", "0", 2);
  ASSERT_TRUE(empty.status().ok) << empty.status().message;
  EXPECT_EQ(empty.message, "0 KAYITLI " + file.string() + " OLUŞTURULDU");
  for (const MdbDump& dump : BothReaders(file)) {
    ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
    ASSERT_TRUE(dump.Table("PERSONEL")) << dump.reader;
    EXPECT_TRUE(dump.Table("PERSONEL")->rows.empty());
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SampleDatabase, ASecondDatabaseOfTheRunGetsOtherRows) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path a = dir / "A.mdb", b = dir / "B.mdb";
  ASSERT_TRUE(MAKE_FABRIKA_MDB(a, "T", "20", 0).status().ok);
  ASSERT_TRUE(MAKE_FABRIKA_MDB(b, "T", "20", 0).status().ok);
  const MdbDump da = test::ReadWithMdbTools(a), db = test::ReadWithMdbTools(b);
  ASSERT_TRUE(da.ok() && db.ok()) << da.error << db.error;
  EXPECT_NE(da.Table("T")->rows, db.Table("T")->rows);
}

TEST_F(SampleDatabase, DatesAreRightInTheTurkishAndTheEnglishLocale) {
  TEZGAH_REQUIRE_MDB_READERS();
  const Locale before = ProgramLocale();
  const std::string oldest = IsoDaysBack(6916), today = IsoDaysBack(0);
  for (const Locale& locale : {Locale::Turkish(), Locale::English()}) {
    SetProgramLocale(locale);
    const fs::path file = dir / (locale.name + ".mdb");
    VbRnd rnd;
    ASSERT_TRUE(MAKE_FABRIKA_MDB(file, "T", "300", 0, {}, rnd).status().ok) << locale.name;
    const MdbDump dump = test::ReadWithMdbTools(file);
    ASSERT_TRUE(dump.ok()) << dump.error;
    std::set<std::string> days;
    for (std::size_t r = 0; r < dump.Table("T")->rows.size(); ++r) {
      const std::string date = Column(*dump.Table("T"), "GIRIS", r).substr(0, 10);
      EXPECT_TRUE(date >= oldest && date <= today) << locale.name << " " << date;
      days.insert(date);
    }
    EXPECT_GT(days.size(), 100u) << locale.name;  // days and months not swapped into a few values
    EXPECT_TRUE(days.count(today)) << locale.name;
  }
  SetProgramLocale(before);
}

TEST_F(SampleDatabase, EveryCatalogueEntrySavedAsItsDefinitionSays) {
  TEZGAH_REQUIRE_MDB_READERS();
  for (std::string_view entry : kCatalogueEntries) {
    const std::string name(entry);
    const LineList definition = *CatalogueDefinition(name);
    const fs::path file = dir / (name + ".mdb");
    const Status saved = SaveTableDefinition(file, name, 0, COL_TEXTBOX(definition));
    ASSERT_TRUE(saved.ok) << name << ": " << saved.message;
    for (const MdbDump& dump : BothReaders(file)) {
      ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
      const MdbTable* t = dump.Table(name);
      ASSERT_TRUE(t) << dump.reader << " " << name;
      ASSERT_EQ(t->columns.size(), definition.count()) << dump.reader << " " << name;
      for (std::size_t c = 0; c < definition.count(); ++c) {
        const std::string& line = definition.line(c + 1);
        EXPECT_EQ(t->columns[c].name, line.substr(0, line.find(' '))) << dump.reader;
        std::smatch size;
        if (std::regex_search(line, size, std::regex("TEXT\\(([0-9]+)\\)"))) {
          EXPECT_EQ(t->columns[c].type, "text") << dump.reader << " " << line;
          EXPECT_EQ(t->columns[c].size, std::stoi(size[1])) << dump.reader << " " << line;
        }
      }
      if (dump.reader == "mdbtools") {
        const auto key = t->PrimaryKey();
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(*key, std::vector<std::string>{t->columns[0].name}) << name;
      }
    }
  }
}

TEST_F(SampleDatabase, ElemanlarTwoHasNumberCurrencyAndDateColumns) {
  TEZGAH_REQUIRE_MDB_READERS();
  const fs::path file = dir / "E2.mdb";
  ASSERT_TRUE(SaveTableDefinition(file, "ELEMANLAR2", 0, COL_TEXTBOX(COL_ELEMANLAR2())).ok);
  // Saving into an existing file adds the table beside the first one.
  ASSERT_TRUE(SaveTableDefinition(file, "ZIYARET", 2, COL_TEXTBOX(COL_ZIYARET())).ok);
  for (const MdbDump& dump : BothReaders(file)) {
    ASSERT_TRUE(dump.ok()) << dump.reader << ": " << dump.error;
    const MdbTable* t = dump.Table("ELEMANLAR2");
    ASSERT_TRUE(t && dump.Table("ZIYARET")) << dump.reader;
    EXPECT_EQ(t->Column("TELEFON")->size, 9);
    EXPECT_EQ(t->Column("YAS")->type, "integer") << dump.reader;
    EXPECT_EQ(t->Column("MAAS")->type, "currency") << dump.reader;
    EXPECT_EQ(t->Column("GIRIS")->type, "datetime") << dump.reader;
  }
}

}  // namespace
}  // namespace tezgah
