#include <gtest/gtest.h>

#include <set>
#include <string>

#include "access/sample_values.h"
#include "access/vb_random.h"
#include "base/turkish_collation.h"
#include "base/utf8.h"

namespace tezgah {
namespace {

TEST(TurkishCollation, TurkishLettersFollowTheirLatinNeighbours) {
  // Each pair in alphabetical order; byte order of UTF-8 gets most of them wrong.
  const char* pairs[][2] = {{"CZ", "ÇA"},   {"GZ", "ĞA"},     {"HZ", "IA"},  {"IZ", "İA"},
                            {"İZ", "JA"},   {"OZ", "ÖA"},     {"ÖZ", "PA"},  {"SZ", "ŞA"},
                            {"ŞZ", "TA"},   {"UZ", "ÜA"},     {"ÜZ", "VA"},  {"AĞRI", "AKSARAY"},
                            {"KIRŞEHİR", "KİLİS"}, {"YOZGAT", "YURT DIŞI"}, {"ADA", "ADALI"},
                            {"YURT DIŞI", "YURTA"}, {"abc", "ABC"}};
  for (const auto& p : pairs) {
    EXPECT_LT(TurkishCompare(p[0], p[1]), 0) << p[0] << " < " << p[1];
    EXPECT_GT(TurkishCompare(p[1], p[0]), 0) << p[1] << " > " << p[0];
  }
  EXPECT_EQ(TurkishCompare("ŞİFRE", "ŞİFRE"), 0);
}

template <std::size_t N>
void ExpectSortedUniqueUpper(const std::array<std::string_view, N>& list, const char* what) {
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < N; ++i) {
    EXPECT_TRUE(seen.insert(list[i]).second) << what << " repeats " << list[i];
    if (i > 0) {
      EXPECT_LT(TurkishCompare(list[i - 1], list[i]), 0) << what << ": " << list[i - 1] << " / " << list[i];
    }
    for (char32_t c : utf8::ToU32(list[i])) {
      EXPECT_EQ(std::u32string_view(U"abcçdefgğhıijklmnoöpqrsştuüvwxyz").find(c), std::u32string_view::npos)
          << what << " has a lower-case letter: " << list[i];
    }
  }
}

TEST(SampleValues, ListsHaveTheirSizesOrderAndEnds) {
  using namespace sample;
  ExpectSortedUniqueUpper(kCities, "cities");
  ExpectSortedUniqueUpper(kFirstNames, "first names");
  ExpectSortedUniqueUpper(kSurnames, "surnames");

  EXPECT_EQ(kCities.size(), 83u);
  EXPECT_EQ(kFirstNames.size(), 272u);
  EXPECT_EQ(kSurnames.size(), 410u);
  const std::string_view firstCities[] = {"ADANA", "ADIYAMAN", "AFYON", "AĞRI", "AKSARAY"};
  const std::string_view firstNames[] = {"ABDULKADİR", "ABDULLAH", "ABDURRAHMAN", "ADALET", "ADEM"};
  const std::string_view firstSurnames[] = {"ABLAK", "AÇIKGÖZ", "ADA", "ADALI", "AKBAL"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(kCities[i], firstCities[i]);
    EXPECT_EQ(kFirstNames[i], firstNames[i]);
    EXPECT_EQ(kSurnames[i], firstSurnames[i]);
  }
  EXPECT_EQ(kCities[81], "YURT DIŞI");
  EXPECT_EQ(kCities[82], "ZONGULDAK");
  for (std::string_view named : {"İÇEL", "KIBRIS", "İSTANBUL", "ANKARA", "İZMİR"}) {
    EXPECT_NE(std::find(kCities.begin(), kCities.end(), named), kCities.end()) << named;
  }
  for (std::string_view old : {"MERSİN", "AFYONKARAHİSAR"}) {
    EXPECT_EQ(std::find(kCities.begin(), kCities.end(), old), kCities.end()) << old;
  }
}

TEST(SampleValues, PoolIsEveryFirstNameWithEverySurname) {
  using namespace sample;
  EXPECT_EQ(kNamePoolSize, 111520u);
  EXPECT_EQ(PoolName(0), "ABDULKADİR ABLAK");
  EXPECT_EQ(PoolName(1), "ABDULKADİR AÇIKGÖZ");
  EXPECT_EQ(PoolName(410), "ABDULLAH ABLAK");
  EXPECT_EQ(PoolName(kNamePoolSize - 1), std::string(kFirstNames.back()) + " " + std::string(kSurnames.back()));
}

TEST(VbRnd, FollowsTheClassicRuntimeSequence) {
  // The first ten values of Rnd in a Visual Basic program that never calls
  // Randomize, as the runtime prints them (seven significant digits).
  const double known[] = {0.7055475, 0.533424,   0.5795186, 0.2895625, 0.301948,
                          0.7747401, 0.01401764, 0.7607236, 0.81449,   0.7090379};
  VbRnd rnd;
  for (double expected : known) {
    const double got = rnd.Next();
    EXPECT_NEAR(got, expected, expected * 5e-7) << "got " << got;
  }
}

}  // namespace
}  // namespace tezgah
