#include "access/sample_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "access/sample_values.h"
#include "support/test_paths.h"

namespace tezgah {
namespace {
namespace fs = std::filesystem;

TEST(SampleRows, DrawsStayInTheirRangesAndNamesNeverRepeat) {
  NamePool pool;
  VbRnd rnd;
  std::string last;
  std::set<std::string> names, cities;
  const std::regex telephone("212 [0-8][1-9] [0-8][0-8]");
  bool sawToday = false;
  for (int k = 0; k < 20000; ++k) {
    const SampleRow row = DrawSampleRow(pool, rnd, last);
    ASSERT_TRUE(names.insert(row.name).second) << row.name;
    cities.insert(row.city);
    ASSERT_EQ(row.telephone.size(), 9u);
    ASSERT_TRUE(std::regex_match(row.telephone, telephone)) << row.telephone;
    ASSERT_GE(row.age, 16);
    ASSERT_LE(row.age, 35);
    ASSERT_GE(row.salary, 600);
    ASSERT_LE(row.salary, 10599);
    ASSERT_GE(row.daysBack, 0);
    ASSERT_LE(row.daysBack, 364 * 19);
    sawToday |= row.daysBack == 0;
  }
  EXPECT_EQ(cities.size(), sample::kCities.size());
  EXPECT_TRUE(sawToday);
  EXPECT_EQ(pool.size(), sample::kNamePoolSize - 20000);
}

TEST(SampleRows, AnEmptyPoolRepeatsTheLastNameAndKeepsDrawing) {
  NamePool pool;
  VbRnd rnd;
  std::string last;
  std::set<std::string> names;
  for (std::size_t k = 0; k < sample::kNamePoolSize; ++k) names.insert(DrawSampleRow(pool, rnd, last).name);
  EXPECT_EQ(names.size(), sample::kNamePoolSize);
  EXPECT_EQ(pool.size(), 0u);
  const std::string lastDrawn = last;
  std::set<std::string> telephones;
  for (int k = 0; k < 5; ++k) {
    const SampleRow row = DrawSampleRow(pool, rnd, last);
    EXPECT_EQ(row.name, lastDrawn);
    telephones.insert(row.telephone);
  }
  EXPECT_GT(telephones.size(), 1u);
}

TEST(SampleRows, TakingByPositionFollowsThePoolOrder) {
  NamePool pool;
  EXPECT_EQ(pool.Take(1), "ABDULKADİR ABLAK");
  EXPECT_EQ(pool.Take(1), "ABDULKADİR AÇIKGÖZ");
  EXPECT_EQ(pool.Take(409), "ABDULLAH ABLAK");  // 408 ABDULKADİR names are left before it
  EXPECT_EQ(pool.Take(pool.size()), sample::PoolName(sample::kNamePoolSize - 1));
  EXPECT_EQ(pool.size(), sample::kNamePoolSize - 4);
}

TEST(SampleRows, StatementTexts) {
  EXPECT_EQ(SampleTableSql("ELEMANLAR"),
            "CREATE TABLE ELEMANLAR(ADSOYAD  TEXT(50) ,SEHIR TEXT(50),TELEFON TEXT(9),YAS SHORT,"
            "MAAS CURRENCY,GIRIS DATE)");
  SampleRow row{"ALİ KAYA", "İZMİR", "212 37 08", 25, 5000, 0};
  EXPECT_EQ(SampleInsertSql("ELEMANLAR", row, "22.12.2026"),
            "INSERT INTO ELEMANLAR(ADSOYAD,SEHIR,TELEFON,YAS,MAAS,GIRIS)VALUES('ALİ KAYA','İZMİR',"
            "'212 37 08','25','5000','22.12.2026')");
}

TEST(SampleRows, RefusedRequestsWriteNothingAndKeepAnExistingFile) {
  const fs::path dir = test::FreshTempDir("sample-refused");
  const fs::path target = dir / "FABRIKA.mdb";
  { std::ofstream(target) << "eski"; }
  struct Case {
    const char *table, *count;
    int kind;
    const char* messagePart;
  } cases[] = {
      {"ELEMANLAR", "bin", 0, "KAYIT SAYISI"},
      {"ELEMANLAR", "", 0, "KAYIT SAYISI"},
      {"", "1000", 0, "TABLO ADI"},
      {"   ", "1000", 2, "TABLO ADI"},
  };
  for (const Case& c : cases) {
    const auto outcome = MAKE_FABRIKA_MDB(target, c.table, c.count, c.kind);
    EXPECT_FALSE(outcome.status().ok) << c.table << "/" << c.count << "/" << c.kind;
    EXPECT_NE(outcome.status().message.find(c.messagePart), std::string::npos) << outcome.status().message;
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "eski");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tezgah
