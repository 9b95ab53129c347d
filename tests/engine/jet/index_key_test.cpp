/*
 * Checks the bytes EncodeIndexKey makes for values and their columns. Key and TextKeyHex encode a
 * single column and record a failure if that throws, and Hex turns the bytes into text. Some tests
 * compare with fixed hex keys; others encode neighbouring values and compare the keys, since an
 * index is ordered by its key bytes and those must follow the order of the values. The rest is
 * input that must be refused with a JetError. The tests share no state and can run in any order.
 */
#include "engine/jet/index_key.h"

#include "engine/jet/bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace tezgah::jet {
namespace {

// Each byte becomes two digits, and in ASCII 0-9 come before a-f, so two of these strings compare
// in the same order as the bytes themselves. The text order test relies on that when it compares
// hex.
std::string Hex(const Bytes& b) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (std::uint8_t c : b) s += d[c >> 4], s += d[c & 15];
  return s;
}

std::string TextKeyHex(const std::string& s, bool asc = true) {
  Bytes key;
  EXPECT_NO_THROW(key = EncodeIndexKey({Value{s}}, {{ColumnType::Text, asc}}));
  return Hex(key);
}

Bytes Key(const Value& v, ColumnType type, bool asc = true, std::uint8_t scale = 0) {
  Bytes key;
  EXPECT_NO_THROW(key = EncodeIndexKey({v}, {{type, asc, scale}}));
  return key;
}

// Keys as Access 2003 wrote them into index pages (General sort order).
TEST(IndexKey, TextKeysMatchWhatAccessWrote) {
  // In the simple cases a key is a flag, one weight per character, 01, accents and a closing 00.
  // "Table1" is 7f, then 6d 4a 4c 5e 51 38, then 01 00. In "ümlaut" the ü has the weight 6f of a
  // plain u, and its accent 13 stands after the 01; in "ääkkösiä" a 02 holds the place of each
  // unaccented letter that comes before a later accent. The last text is split after \x1d because
  // the digits that follow would otherwise join the escape.
  struct Case {
    std::string text, hex;
  } cases[] = {
      {"Table1", "7f6d4a4c5e51380100"},
      {"Admin User", "7f4a4f605962076f6b51690100"},
      {"CORE USER", "7f4d646951076f6b51690100"},
      {"Core User", "7f4d646951076f6b51690100"},  // case does not count
      {"ümlaut", "7f6f605e4a6f6d011300"},
      {"ääkkösiä", "7f4a4a5c5c646b594a01131302021302021300"},
      {"-1", "7f38010101018007068200"},  // a hyphen weighs nothing; it is kept with its place
      {std::string("3L9\x1d" "52\x02_AB(\xc2\xa5\x05!!V"),
       "7f3c5e48403a2b034a4c1434a9090971010101018013061a801b0604802f060700"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextKeyHex(c.text), c.hex) << c.text;

  // Every character from U+0001 to U+00FF in one value: weights, accents
  // and unprintable characters of the whole Latin-1 range at once.
  std::string all;
  // Builds UTF-8 by hand: below 0x80 a character is one byte, from there on two, so U+00FC becomes
  // C3 BC.
  for (char32_t ch = 1; ch <= 0xFF; ++ch) {
    if (ch < 0x80) all += static_cast<char>(ch);
    else all += static_cast<char>(0xC0 | (ch >> 6)), all += static_cast<char>(0x80 | (ch & 0x3F));
  }
  const char* expected =
      "7f0803080408050806080707090a0c0e10121416182c1a1c1e36383a3c3e404244464820222e303224264a4c4d4f5153"
      "5557595b5c5e6062646668696b6d6f717375767827292a2b022b032b074a4c4d4f51535557595b5c5e6062646668696b"
      "6d6f71737576782b092b0b2b0d2b0f08022b1034a634a734a834a92b1134aa2b1234ab4a330534ac34ad2b1334ae3304"
      "3a3c2b1434af34b034b12b153864330737123716371a2b164a4a4a4a4a4a4a514d51515151595959594f626464646464"
      "3309646f6f6f6f766d576b6b4a4a4a4a4a4a4a514d51515151595959594f626464646464330a646f6f6f6f766d577601"
      "020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202"
      "020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202"
      "0202020202020202020202020302020202020202020202020202020302020202020f0e1219131a021c0f0e12130f0e12"
      "1368190f0e12191302210f0e12130e02020f0e1219131a021c0f0e12130f0e121368190f0e12191302210f0e12130e02"
      "13010101800706038007060480070605800706068007060780070608800706098007060a801b060b801b060c801b060d"
      "801b060e801b060f801b0610801b0611801b0612801b0613801b0614801b0615801b0616801b0617801b0618801b0619"
      "801b061a801b061b801b061c80370680804b0682818f061d818f061e818f061f818f0620818f0621818f0622818f0623"
      "818f0624818f0625818f0626818f0627818f0628818f0629818f062a818f062b818f062c818f062d818f062e818f062f"
      "818f0630818f0631818f0632818f0633818f0634818f0635818f0636818f0637818f0638818f0639818f063a818f063b"
      "818f063c818f063d81c3068300"
      ;
  EXPECT_EQ(TextKeyHex(all), expected);
}

TEST(IndexKey, TextOrderIsTheGeneralSortOrder) {
  // Accents weigh less than letters, case not at all; Turkish letters sort
  // with their base letters, as in Access's General order.
  const std::vector<std::string> ascending = {"cay", "çay", "caz", "çek", "Gül", "güm", "Işık",
                                              "İzmir", "Ömer", "oya", "Şule", "sürü", "ünye", "Zeynep"};
  // Neighbours are compared in both directions. "cay" and "çay" have equal weights, so the accent
  // after the 01 decides, while "caz" differs in a weight and so sorts after both.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(TextKeyHex(ascending[i]), TextKeyHex(ascending[i + 1])) << ascending[i];
    EXPECT_GT(TextKeyHex(ascending[i], false), TextKeyHex(ascending[i + 1], false)) << ascending[i];
  }
  EXPECT_EQ(TextKeyHex("ağaç"), TextKeyHex("AĞAÇ"));
  EXPECT_NE(TextKeyHex("ı"), TextKeyHex("i"));
  EXPECT_EQ(TextKeyHex("abc   "), TextKeyHex("abc"));  // trailing spaces are not indexed
  EXPECT_EQ(TextKeyHex(std::string(300, 'x')), TextKeyHex(std::string(255, 'x')));
  EXPECT_NE(TextKeyHex("€ ‘quoted’ – …"), "");
}

// Access 2010's General order (1033, version 1): keys as Access wrote them
// into its catalogue, the order of the weights, and the characters whose
// codes are not known refused with the character and the text named.
TEST(IndexKey, TheNewerGeneralOrder) {
  // The last two fields, 1033 and 1, choose the newer order. Its weights here take two bytes per
  // character: "Tables" is 0e99 0e02 0e09 0e48 0e21 0e91 between the flag 7f and the ending 01 00.
  auto key = [](const std::string& s) {
    Bytes k;
    EXPECT_NO_THROW(k = EncodeIndexKey({Value{s}}, {{ColumnType::Text, true, 0, 1033, 1}})) << s;
    return Hex(k);
  };
  struct Case {
    const char* text;
    const char* hex;
  };
  const Case cases[] = {
      {"Tables", "7f0e990e020e090e480e210e910100"},
      {"MSysRel", "7f0e510e910ea70e910e8a0e210e480100"},
      {"-1", "7f0d19010101018007068200"},  // the hyphen stands by position, after the weights
      {"\x03" "DirData", "7f0e1a0e320e8a0e1a0e020e990e02010101018007060500"},
      {"f_0A.9 y", "7f0e2307440d170e0207330d2107020ea70100"},
  };
  for (const Case& c : cases) EXPECT_EQ(key(c.text), c.hex) << c.text;
  EXPECT_EQ(key("Tables"), key("TABLES"));
  EXPECT_EQ(key("ab  "), key("ab"));
  // In the keys above, the space and the underscore start with 07, digits with 0d and letters with
  // 0e, which gives this order. "a" comes before "ab" because the 01 that ends its weights is
  // lower than the 0e of the next letter.
  const char* ascending[] = {"", " a", "_", "0", "9", "a", "ab", "B", "y"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i)
    EXPECT_LT(key(ascending[i]), key(ascending[i + 1])) << ascending[i];
  // Access's files hold no descending index of this order to learn from.
  EXPECT_THROW(EncodeIndexKey({Value{std::string("a")}}, {{ColumnType::Text, false, 0, 1033, 1}}), JetError);
  // Y, a and r occur in the accepted texts above, so it is the z that gets "Yazar" refused. One
  // character without a code is enough to refuse the whole text.
  for (const char* unknown : {"Yazar", "ZAMAN", "Çizelge", "ılık", "a+b", "a'b"}) {
    try {
      (void)EncodeIndexKey({Value{std::string(unknown)}}, {{ColumnType::Text, true, 0, 1033, 1}});
      ADD_FAILURE() << unknown;
    } catch (const JetError& e) {
      EXPECT_NE(std::string(e.what()).find("(LCID 1033, sürüm 1)"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string("'") + unknown + "'"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Hex(EncodeIndexKey({Value{Null{}}}, {{ColumnType::Text, true, 0, 1033, 1}})), "00");
}

TEST(IndexKey, NumbersSortByValueBothWays) {
  std::mt19937_64 rng(3);
  struct Kind {
    ColumnType type;
    std::function<Value(double)> make;
    std::vector<double> values;
  };
  // 255 and 256 stand side by side because a key with its low byte first would put them the wrong
  // way round.
  std::vector<double> ints = {-32768, -1000, -1, 0, 1, 2, 255, 256, 32767};
  std::vector<double> reals = {-1e300, -2.5, -1, -1e-300, 0, 1e-300, 0.5, 1, 3.25, 1e300};
  std::vector<Kind> kinds = {
      {ColumnType::Byte, [](double v) { return Value{std::int64_t(v)}; }, {0, 1, 2, 127, 128, 255}},
      {ColumnType::Integer, [](double v) { return Value{std::int64_t(v)}; }, ints},
      {ColumnType::Long, [](double v) { return Value{std::int64_t(v)}; }, {-2147483648.0, -70000, -1, 0, 1, 70000, 2147483647.0}},
      {ColumnType::Currency, [](double v) { return Value{Currency{std::int64_t(v * 10000)}}; }, {-922337203685477.0, -1.5, 0, 0.0001, 1, 922337203685477.0}},
      {ColumnType::Single, [](double v) { return Value{float(v)}; }, {-3e38, -2.5, -1, 0, 1e-30, 0.5, 3e38}},
      {ColumnType::Double, [](double v) { return Value{v}; }, reals},
      {ColumnType::DateTime, [](double v) { return Value{DateTime{v}}; }, {-657434, -1.5, 0, 0.25, 36526.5, 2958465}},
  };
  for (const Kind& k : kinds) {
    for (std::size_t i = 0; i + 1 < k.values.size(); ++i) {
      Bytes a = Key(k.make(k.values[i]), k.type), b = Key(k.make(k.values[i + 1]), k.type);
      EXPECT_LT(a, b) << int(k.type) << " " << k.values[i];
      EXPECT_GT(Key(k.make(k.values[i]), k.type, false), Key(k.make(k.values[i + 1]), k.type, false));
    }
    // Nulls first when ascending, last when descending.
    EXPECT_LT(Key(Value{Null{}}, k.type), Key(k.make(k.values.front()), k.type));
    // Nulls hold their place by the flag alone: 00 is below the 7f of an ascending value, and ff
    // is above the 80 of a descending one.
    EXPECT_GT(Key(Value{Null{}}, k.type, false), Key(k.make(k.values.front()), k.type, false));
  }
  // The sign bit of a Long is flipped so that negatives sort below zero: 1 becomes 80000001. In a
  // descending column the bytes are inverted as well, so 19 goes from 80000013 to 7fffffec and its
  // flag from 7f to 80. A Byte has no sign and is stored as it is.
  EXPECT_EQ(Hex(Key(Value{std::int64_t{1}}, ColumnType::Long)), "7f80000001");
  EXPECT_EQ(Hex(Key(Value{std::int64_t{19}}, ColumnType::Long, false)), "807fffffec");  // as Access wrote it
  EXPECT_EQ(Hex(Key(Value{std::int64_t{7}}, ColumnType::Byte)), "7f07");
  EXPECT_EQ(Hex(Key(Value{Null{}}, ColumnType::Long)), "00");
  EXPECT_EQ(Hex(Key(Value{Null{}}, ColumnType::Long, false)), "ff");
}

TEST(IndexKey, BooleanGuidNumericAndSeveralColumns) {
  // True sorts first; a null Boolean indexes as false.
  EXPECT_EQ(Hex(Key(Value{true}, ColumnType::Boolean)), "7f00");
  EXPECT_EQ(Hex(Key(Value{false}, ColumnType::Boolean)), "7fff");
  EXPECT_EQ(Hex(Key(Value{Null{}}, ColumnType::Boolean)), "7fff");
  EXPECT_EQ(Hex(Key(Value{true}, ColumnType::Boolean, false)), "80ff");

  Guid g;
  for (int i = 0; i < 16; ++i) g.bytes[i] = static_cast<std::uint8_t>(i);  // as stored: groups 1-3 little-endian
  // The first three groups are turned to high byte first, 00 01 02 03 becoming 03 02 01 00; 09
  // follows the first eight bytes and 08 the last eight.
  EXPECT_EQ(Hex(Key(Value{g}, ColumnType::Guid)), "7f" "0302010005040706" "09" "08090a0b0c0d0e0f" "08");

  auto dec = [](bool neg, std::uint32_t units, std::uint8_t scale) {
    Decimal d;
    d.negative = neg;
    d.scale = scale;
    d.magnitude = {units, 0, 0};
    return Value{d};
  };
  // Column scale 2: 1.5 and 1.50 are one key; order follows the value.
  EXPECT_EQ(Key(dec(false, 15, 1), ColumnType::Numeric, true, 2), Key(dec(false, 150, 2), ColumnType::Numeric, true, 2));
  // 1.5 brought to scale 2 is 150 units, 0x96: the flag 7f, ff ahead of the positive number, then
  // sixteen bytes of magnitude with the highest first.
  EXPECT_EQ(Hex(Key(dec(false, 15, 1), ColumnType::Numeric, true, 2)), "7fff" + std::string(30, '0') + "96");
  std::vector<Value> ordered = {dec(true, 300, 2), dec(true, 1, 2), dec(false, 0, 2), dec(false, 1, 2), dec(false, 4000000000u, 2)};
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i)
    EXPECT_LT(Key(ordered[i], ColumnType::Numeric, true, 2), Key(ordered[i + 1], ColumnType::Numeric, true, 2));
  EXPECT_EQ(Key(dec(true, 0, 2), ColumnType::Numeric, true, 2), Key(dec(false, 0, 2), ColumnType::Numeric, true, 2));

  // Columns follow each other, each with its own flag and direction.
  Bytes two;
  ASSERT_NO_THROW(two = EncodeIndexKey({Value{std::int64_t{5}}, Value{std::string("Ab")}},
                                       {{ColumnType::Long, true}, {ColumnType::Text, false}}));
  // The weights 4a 4c and the ending 01 00 are inverted to b5 b3 and fe ff, and a plain 00 closes
  // the descending text. The Long in front keeps its own direction.
  EXPECT_EQ(Hex(two), "7f80000005" "80" "b5b3" "feff" "00");
  EXPECT_TRUE(IsAllNullKey({Value{Null{}}, Value{Null{}}}, {{ColumnType::Long}, {ColumnType::Text}}));
  EXPECT_FALSE(IsAllNullKey({Value{Null{}}, Value{std::int64_t{1}}}, {{ColumnType::Long}, {ColumnType::Long}}));
  // A null Boolean is keyed as false, so it does not count as null.
  EXPECT_FALSE(IsAllNullKey({Value{Null{}}}, {{ColumnType::Boolean}}));
}

TEST(IndexKey, ValuesThatCannotBeIndexedAreRefused) {
  struct Case {
    Value value;
    ColumnType type;
  } cases[] = {
      {Value{std::int64_t{256}}, ColumnType::Byte},
      {Value{std::int64_t{-1}}, ColumnType::Byte},
      {Value{std::int64_t{40000}}, ColumnType::Integer},
      {Value{std::int64_t{1} << 40}, ColumnType::Long},
      {Value{std::string("12")}, ColumnType::Long},
      {Value{std::int64_t{12}}, ColumnType::Text},
      {Value{Bytes{1, 2}}, ColumnType::OLE},
      {Value{std::string("漢字")}, ColumnType::Text},
  };
  for (const Case& c : cases) {
    try {
      (void)EncodeIndexKey({c.value}, {{c.type, true}});
      ADD_FAILURE() << "indexed: type " << int(c.type);
    } catch (const JetError& e) {
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
  // Only the General collations have codes here; a Turkish (1055) column
  // is refused.
  EXPECT_THROW(EncodeIndexKey({Value{std::string("a")}}, {{ColumnType::Text, true, 0, 1055, 0}}), JetError);
  // A null needs no text codes, so it passes even in a collation that is refused for text.
  EXPECT_NO_THROW(EncodeIndexKey({Value{Null{}}}, {{ColumnType::Text, true, 0, 1055, 0}}));
  // There must be as many columns as values; a surplus on either side is refused.
  EXPECT_THROW(EncodeIndexKey({Value{std::int64_t{1}}}, {}), JetError);
  EXPECT_THROW(EncodeIndexKey({}, {{ColumnType::Long}}), JetError);
}

}  // namespace
}  // namespace tezgah::jet
