/*
 * Checks the conversions between text and stored column values in both directions, under Turkish
 * and English rules. ConvertLiteral turns an SQL literal into a jet::Value for a given column, and
 * FormatValue turns a value back into text; Through chains the two, so the tables of literals can
 * compare shown text. The last test runs the chain the other way round, formatting first and then
 * converting back. The number, date and calendar functions are also tested on their own. The
 * locale test changes environment variables and the program's locale, which the whole process
 * shares, and then puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/jetsql/convert.h"
#include "engine/locale_format.h"
#include "base/settings.h"

namespace tezgah {
namespace {

using jet::ColumnType;
using jetsql::Literal;

// The name F appears in the error messages checked further down. Precision, scale and notNull keep
// their defaults, so a test that needs them sets them on the result.
jet::ColumnSpec Col(ColumnType type, int size = 0) {
  jet::ColumnSpec c;
  c.name = "F";
  c.type = type;
  c.size = size;
  return c;
}

// Quoted text is read by the rules of the locale passed along with it. The trailing false fills
// the member that Boolean literals set to true.
Literal Text(std::string t) { return Literal{Literal::Kind::Text, std::move(t), false}; }
// Number literals follow SQL syntax, with "." as the decimal sign in either locale.
Literal Number(std::string t) { return Literal{Literal::Kind::Number, std::move(t), false}; }
// Date literals ignore the locale too: under Turkish rules 12/22/2026 is still read month first,
// and 22.12.2026 is refused.
Literal DateLit(std::string t) { return Literal{Literal::Kind::Date, std::move(t), false}; }

// Converts and writes the value back as text: the round trip a user sees.
std::string Through(const Literal& lit, const jet::ColumnSpec& col, const Locale& loc) {
  jet::Value v;
  const Status s = jetsql::ConvertLiteral(lit, col, loc, v);
  // The message is dropped, so ERR stands for any refusal. Tests that care about the wording call
  // ConvertLiteral themselves.
  if (!s.ok) return "ERR";
  return FormatValue(v, col, loc);
}

TEST(LocaleFormat, ValuesAsDaoWritesThem) {
  const Locale tr = Locale::Turkish(), en = Locale::English();
  // Doubles show at most 15 significant digits and Singles 7, so 12345678 as a Single becomes
  // 1.234568E+07. Exponents take over for large and small values: 1e15 and 0.00001 use one, 0.0001
  // does not.
  const auto cur = Col(ColumnType::Currency), dbl = Col(ColumnType::Double), sng = Col(ColumnType::Single);
  struct Case {
    // Currency counts ten-thousandths, so 15005000 is 1500.5 and -1 is -0.0001; INT64_MIN is there
    // because it has no positive counterpart to format. A Decimal holds sign, scale and three
    // 32-bit words, lowest first: scale 2 over 12345 is 123.45, and three full words give 2^96 -
    // 1. The first three groups of a Guid are stored with their bytes reversed.
    jet::Value value;
    jet::ColumnSpec col;
    // A date at midnight shows no time, and a time on day zero, 30 December 1899, shows no date. A
    // time on the day before shows both.
    const char* turkish;
    const char* english;
  } cases[] = {
      {jet::Null{}, Col(ColumnType::Text), "", ""},
      {std::string("Çağrı"), Col(ColumnType::Text), "Çağrı", "Çağrı"},
      {true, Col(ColumnType::Boolean), "True", "True"},
      {false, Col(ColumnType::Boolean), "False", "False"},
      {std::int64_t{-32768}, Col(ColumnType::Integer), "-32768", "-32768"},
      {jet::Currency{15000000}, cur, "1500", "1500"},
      {jet::Currency{15005000}, cur, "1500,5", "1500.5"},
      {jet::Currency{-1}, cur, "-0,0001", "-0.0001"},
      {jet::Currency{15001200}, cur, "1500,12", "1500.12"},
      {jet::Currency{500}, cur, "0,05", "0.05"},
      {jet::Currency{INT64_MIN}, cur, "-922337203685477,5808", "-922337203685477.5808"},
      {0.1, dbl, "0,1", "0.1"},
      {1234567.25, dbl, "1234567,25", "1234567.25"},
      {1.0 / 3.0, dbl, "0,333333333333333", "0.333333333333333"},
      {1e15, dbl, "1E+15", "1E+15"},
      {0.00001, dbl, "1E-05", "1E-05"},
      {0.0001, dbl, "0,0001", "0.0001"},
      {-2.5e-7, dbl, "-2,5E-07", "-2.5E-07"},
      {1.1f, sng, "1,1", "1.1"},
      {12345678.0f, sng, "1,234568E+07", "1.234568E+07"},
      {*MakeDate(2026, 12, 22), Col(ColumnType::DateTime), "22.12.2026", "12/22/2026"},
      {*MakeDate(2026, 1, 5, 14, 5, 9), Col(ColumnType::DateTime), "05.01.2026 14:05:09", "1/5/2026 2:05:09 PM"},
      {*MakeDate(1899, 12, 30, 0, 30, 0), Col(ColumnType::DateTime), "00:30:00", "12:30:00 AM"},
      {*MakeDate(1899, 12, 29, 6, 0, 0), Col(ColumnType::DateTime), "29.12.1899 06:00:00", "12/29/1899 6:00:00 AM"},
      {*MakeDate(100, 1, 1), Col(ColumnType::DateTime), "01.01.0100", "1/1/0100"},
      {jet::Bytes{0x00, 0xAB, 0x7F}, Col(ColumnType::Binary), "00AB7F", "00AB7F"},
      {jet::Guid{{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}},
       Col(ColumnType::Guid), "{00112233-4455-6677-8899-AABBCCDDEEFF}", "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
      {jet::Decimal{true, 2, {12345, 0, 0}}, Col(ColumnType::Numeric), "-123,45", "-123.45"},
      {jet::Decimal{false, 3, {1500, 0, 0}}, Col(ColumnType::Numeric), "1,5", "1.5"},
      {jet::Decimal{false, 0, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}}, Col(ColumnType::Numeric),
       "79228162514264337593543950335", "79228162514264337593543950335"},
  };
  // FormatValueInto writes over a buffer that held the previous value.
  std::string reused = "an earlier value, longer than any of these";
  // The first case is Null, so the first FormatValueInto must empty the buffer rather than leave
  // the earlier text in it.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatValue(c.value, c.col, tr), c.turkish) << c.english;
    EXPECT_EQ(FormatValue(c.value, c.col, en), c.english) << c.english;
    FormatValueInto(reused, c.value, c.col, tr);
    EXPECT_EQ(reused, c.turkish) << c.english;
    FormatValueInto(reused, c.value, c.col, en);
    EXPECT_EQ(reused, c.english) << c.english;
  }
}

TEST(LocaleFormat, DateValuesFollowTheAccessCalendar) {
  EXPECT_EQ(MakeDate(1899, 12, 30)->days, 0.0);
  // Day 0 is 30 December 1899, so the 31st is 1 and 1 January 1900 is 2.
  EXPECT_EQ(MakeDate(1900, 1, 1)->days, 2.0);
  EXPECT_EQ(MakeDate(2026, 12, 22)->days, 46378.0);
  // Before day 0 the whole part is negative but the fraction still counts forward from midnight:
  // 6:00 on day -1 is -1.25, where plain arithmetic would give -0.75.
  EXPECT_DOUBLE_EQ(MakeDate(1899, 12, 29, 6)->days, -1.25);
  EXPECT_FALSE(MakeDate(2026, 2, 29));
  EXPECT_TRUE(MakeDate(2024, 2, 29));
  // 1900 divides by 100 but not by 400, so it is no leap year.
  EXPECT_FALSE(MakeDate(1900, 2, 29));
  // Year 100 is the earliest accepted.
  EXPECT_FALSE(MakeDate(99, 1, 1));
  EXPECT_FALSE(MakeDate(2026, 13, 1));
  // 23:59:59.9 rounds into the next day rather than showing 24:00:00.
  const auto c = ToCivil(jet::DateTime{46378.0 + 86399.9 / 86400});
  // The value lies on the 22nd, so the carry must reach the day as well as the hour.
  EXPECT_EQ(c.day, 23);
  EXPECT_EQ(c.hour, 0);
}

TEST(LocaleFormat, EveryDayAccessCanStoreComesBackAsTheSameCalendarDate) {
  // Failures are counted rather than reported one by one, since the loops cover about 3.6 million
  // days.
  int wrong = 0;
  // The years run across day zero, so both negative and positive day numbers are tried.
  for (int year = 100; year <= 9999; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) {
        const auto date = MakeDate(year, month, day);
        // Days that do not exist, such as 30 February, come back empty and are passed over.
        if (!date) continue;
        const CivilDateTime c = ToCivil(*date);
        if (c.year != year || c.month != month || c.day != day) ++wrong;
      }
  EXPECT_EQ(wrong, 0);
}

TEST(LocaleFormat, ParsingTypedNumbersAndDates) {
  const Locale tr = Locale::Turkish(), en = Locale::English();
  EXPECT_EQ(ParseNumber("1500", tr), 1500);
  // Spaces around the number are ignored, and dots that stand before groups of three digits are
  // dropped.
  EXPECT_EQ(ParseNumber(" -1.234.567,5 ", tr), -1234567.5);
  EXPECT_EQ(ParseNumber("1,234,567.5", en), 1234567.5);
  EXPECT_EQ(ParseNumber("2,5E3", tr), 2500);
  // A missing whole part counts as zero.
  EXPECT_EQ(ParseNumber(",5", tr), 0.5);
  // A dot in Turkish groups thousands; one that cannot be grouping is no number
  // (rather than the 15 that a lax reading would make of 1.5).
  EXPECT_FALSE(ParseNumber("1.5", tr));
  // The same rule in English: a comma followed by one digit cannot be grouping.
  EXPECT_FALSE(ParseNumber("1,5", en));
  EXPECT_FALSE(ParseNumber("12a", tr));
  // Empty text is no number, not zero.
  EXPECT_FALSE(ParseNumber("", tr));
  EXPECT_FALSE(ParseNumber("-", tr));
  // Too large for a double, and refused rather than turned into infinity.
  EXPECT_FALSE(ParseNumber("1e999", en));

  struct DateCase {
    const char* text;
    // A reference, which is fine because tr and en outlive the array.
    const Locale& locale;
    // An empty value means the text must be refused. Turkish dates are day first and English ones
    // month first, while the year-first form works in both. 12/22/2026 is refused under Turkish
    // rules, since there is no month 22, and is not swapped round. Of the two-digit years, 26
    // becomes 2026 but 30 becomes 1930. A time alone falls on 30 December 1899, 12:00 am is hour
    // 0, and 13:00 PM is refused.
    std::optional<jet::DateTime> expected;
  } dates[] = {
      {"22.12.2026", tr, MakeDate(2026, 12, 22)},
      {"5.1.2026", tr, MakeDate(2026, 1, 5)},
      {"22/12/2026 14:30", tr, MakeDate(2026, 12, 22, 14, 30)},
      {"22.12.26", tr, MakeDate(2026, 12, 22)},
      {"1.1.30", tr, MakeDate(1930, 1, 1)},
      {"12/22/2026", en, MakeDate(2026, 12, 22)},
      {"12/22/2026 2:05:09 PM", en, MakeDate(2026, 12, 22, 14, 5, 9)},
      {"12/22/2026 12:00 am", en, MakeDate(2026, 12, 22, 0, 0)},
      {"2026-12-22", tr, MakeDate(2026, 12, 22)},
      {"2026-12-22 08:00:01", en, MakeDate(2026, 12, 22, 8, 0, 1)},
      {"14:30", tr, MakeDate(1899, 12, 30, 14, 30)},
      {"12/22/2026", tr, std::nullopt},
      {"31.02.2026", tr, std::nullopt},
      {"22.12.2026 25:00", tr, std::nullopt},
      {"22.12.2026x", tr, std::nullopt},
      {"13:00 PM", en, std::nullopt},
      {"bugün", tr, std::nullopt},
  };
  for (const auto& d : dates) {
    const auto got = ParseDate(d.text, d.locale);
    EXPECT_EQ(got.has_value(), d.expected.has_value()) << d.text;
    // The line above has already reported a mismatch; this keeps an empty optional from being
    // read.
    if (got && d.expected) {
      // Times of day are fractions such as 52509/86400 that binary cannot hold exactly, so the
      // comparison allows a few units of rounding.
      EXPECT_DOUBLE_EQ(got->days, d.expected->days) << d.text;
    }
  }
}

TEST(LocaleFormat, OneSettingChoosesTheLocale) {
  EXPECT_EQ(Locale::FromSetting("tr"), Locale::Turkish());
  EXPECT_EQ(Locale::FromSetting("tr_TR.UTF-8"), Locale::Turkish());
  EXPECT_EQ(Locale::FromSetting("Türkçe"), Locale::Turkish());
  EXPECT_EQ(Locale::FromSetting("en_US"), Locale::English());
  // KnownSetting tells an unknown name apart.
  EXPECT_FALSE(Locale::KnownSetting("klingon"));

  // Empty means the system's: the first of LC_ALL, LC_TIME, LANG that is set.
  const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")};
  // The texts are copied because setenv and unsetenv may invalidate the pointers getenv returned.
  // After this, saved only tells whether a variable was set at all.
  const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
  ::unsetenv("LC_ALL");
  ::setenv("LC_TIME", "tr_TR.UTF-8", 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  // LC_ALL is unset, so LC_TIME decides before the English LANG is looked at.
  EXPECT_EQ(Locale::FromSetting(""), Locale::Turkish());
  ::setenv("LC_ALL", "C", 1);
  // LC_ALL now outranks the Turkish LC_TIME, and the plain C locale counts as English.
  EXPECT_EQ(Locale::FromSystem(), Locale::English());
  const char* names[3] = {"LC_ALL", "LC_TIME", "LANG"};
  for (int i = 0; i < 3; ++i) {
    // A variable that was unset is removed again, as an empty one is not the same as none.
    if (saved[i]) {
      ::setenv(names[i], keep[i].c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }

  MemorySettings settings;
  settings.set(setting::Locale, "tr");
  // The locale is kept so that tests running later in the same process find it unchanged.
  const Locale before = ProgramLocale();
  SetProgramLocaleFromSettings(settings);
  EXPECT_EQ(ProgramLocale(), Locale::Turkish());
  SetProgramLocale(before);
}

TEST(ConvertLiteral, QuotedTextsBecomeTheColumnsType) {
  const Locale tr = Locale::Turkish(), en = Locale::English();
  struct Case {
    // Whole numbers and Currency round half to even: 2,5 gives 2 and 3,5 gives 4, while 0,00015 is
    // 1.5 ten-thousandths and gives 2 of them. The highest Currency is INT64_MAX ten-thousandths,
    // so a final 5807 fits and 5808 does not. 1e39 is beyond the range of a float.
    Literal lit;
    // A Text size counts characters, so the six Turkish letters fit in 6 though they take 12 bytes
    // of UTF-8. A Binary size counts bytes, and text goes in as UTF-16: "AB" fills all 4 as 41 00
    // 42 00, and "ABC" would need 6.
    jet::ColumnSpec col;
    const Locale& locale;
    // A null pointer means the text must come back unchanged, which spares writing out the 70000
    // characters of the Memo case.
    const char* shown;  // FormatValue in the same locale, or ERR
  } cases[] = {
      {Text("20"), Col(ColumnType::Integer), tr, "20"},
      {Text("1500"), Col(ColumnType::Currency), tr, "1500"},
      {Text("1.500,25"), Col(ColumnType::Currency), tr, "1500,25"},
      {Text("1,500.25"), Col(ColumnType::Currency), en, "1500.25"},
      {Text("0,00005"), Col(ColumnType::Currency), tr, "0"},        // half to even
      {Text("0,00015"), Col(ColumnType::Currency), tr, "0,0002"},
      {Text("922337203685477,5807"), Col(ColumnType::Currency), tr, "922337203685477,5807"},
      {Text("922337203685477,5808"), Col(ColumnType::Currency), tr, "ERR"},
      {Text("22.12.2026"), Col(ColumnType::DateTime), tr, "22.12.2026"},
      {Text("22.12.2026"), Col(ColumnType::DateTime), en, "ERR"},
      {Text("12/22/2026 10:30:00 AM"), Col(ColumnType::DateTime), en, "12/22/2026 10:30:00 AM"},
      {Text("12,5"), Col(ColumnType::Double), tr, "12,5"},
      {Text("12.5"), Col(ColumnType::Double), en, "12.5"},
      {Text("2,5"), Col(ColumnType::Integer), tr, "2"},   // half to even, as CInt
      {Text("3,5"), Col(ColumnType::Integer), tr, "4"},
      {Text("32767"), Col(ColumnType::Integer), tr, "32767"},
      {Text("32768"), Col(ColumnType::Integer), tr, "ERR"},
      {Text("-32768"), Col(ColumnType::Integer), tr, "-32768"},
      {Text("255"), Col(ColumnType::Byte), tr, "255"},
      {Text("-1"), Col(ColumnType::Byte), tr, "ERR"},
      {Text("2147483648"), Col(ColumnType::Long), tr, "ERR"},
      {Text("-2147483648"), Col(ColumnType::Long), tr, "-2147483648"},
      {Text("yirmi"), Col(ColumnType::Integer), tr, "ERR"},
      {Text(""), Col(ColumnType::Integer), tr, "ERR"},
      {Text("1e39"), Col(ColumnType::Single), en, "ERR"},
      {Text("True"), Col(ColumnType::Boolean), tr, "True"},
      {Text("evet"), Col(ColumnType::Boolean), tr, "True"},
      {Text("YANLIŞ"), Col(ColumnType::Boolean), tr, "False"},
      {Text("-1"), Col(ColumnType::Boolean), tr, "True"},
      {Text("0"), Col(ColumnType::Boolean), tr, "False"},
      {Text("belki"), Col(ColumnType::Boolean), tr, "ERR"},
      {Text("abcde"), Col(ColumnType::Text, 5), tr, "abcde"},
      {Text("abcdef"), Col(ColumnType::Text, 5), tr, "ERR"},
      {Text("ğüşıöç"), Col(ColumnType::Text, 6), tr, "ğüşıöç"},  // characters, not bytes
      {Text(std::string(70000, 'x')), Col(ColumnType::Memo), tr, nullptr},
      {Text("{00112233-4455-6677-8899-aabbccddeeff}"), Col(ColumnType::Guid), tr,
       "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
      {Text("00112233-4455-6677-8899-AABBCCDDEEFF"), Col(ColumnType::Guid), tr,
       "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
      {Text("{0011}"), Col(ColumnType::Guid), tr, "ERR"},
      {Text("AB"), Col(ColumnType::Binary, 4), tr, "41004200"},
      {Text("ABC"), Col(ColumnType::Binary, 4), tr, "ERR"},
  };
  for (const auto& c : cases) {
    const std::string got = Through(c.lit, c.col, c.locale);
    if (c.shown) {
      // The label is cut to 40 bytes to keep a failure readable.
      EXPECT_EQ(got, c.shown) << c.lit.text.substr(0, 40);
    } else {
      EXPECT_EQ(got, c.lit.text);
    }
  }
}

TEST(ConvertLiteral, PlainLiteralsAndNull) {
  const Locale tr = Locale::Turkish();
  auto decimal = Col(ColumnType::Numeric);
  // Five digits with two after the point give a largest value of 999.99. 1000 would need six
  // digits and is refused, while 123.455 is rounded to 123.46.
  decimal.precision = 5, decimal.scale = 2;
  struct Case {
    // A Number or Date literal put into a Text column is written out by the locale, so 12.5 is
    // stored as 12,5. True becomes -1 in a number column, which Byte cannot hold. A default
    // Literal is Null.
    Literal lit;
    jet::ColumnSpec col;
    const char* shown;
  } cases[] = {
      {Number("12.5"), Col(ColumnType::Double), "12,5"},  // SQL numbers always use "."
      {Number("-3"), Col(ColumnType::Currency), "-3"},
      {Number("1E3"), Col(ColumnType::Long), "1000"},
      {Number("12.5"), Col(ColumnType::Text, 10), "12,5"},
      {DateLit("12/22/2026"), Col(ColumnType::DateTime), "22.12.2026"},
      {DateLit("2026-12-22 10:30"), Col(ColumnType::DateTime), "22.12.2026 10:30:00"},
      {DateLit("12/22/2026"), Col(ColumnType::Text, 20), "22.12.2026"},
      {DateLit("22.12.2026"), Col(ColumnType::DateTime), "ERR"},
      {Literal{Literal::Kind::Boolean, "", true}, Col(ColumnType::Boolean), "True"},
      {Literal{Literal::Kind::Boolean, "", true}, Col(ColumnType::Integer), "-1"},
      {Literal{Literal::Kind::Boolean, "", true}, Col(ColumnType::Byte), "ERR"},
      {Number("123.455"), decimal, "123,46"},
      {Text("-999,99"), decimal, "-999,99"},
      {Text("1000"), decimal, "ERR"},
      {Number("5"), Col(ColumnType::Binary, 4), "ERR"},
      {Literal{}, Col(ColumnType::Text, 5), ""},
      {Literal{}, Col(ColumnType::Boolean), "False"},  // Yes/No holds no Null
  };
  for (const auto& c : cases) EXPECT_EQ(Through(c.lit, c.col, tr), c.shown) << c.lit.text;

  auto required = Col(ColumnType::Text, 5);
  required.notNull = true;
  jet::Value v;
  const Status s = jetsql::ConvertLiteral(Literal{}, required, tr, v);
  EXPECT_FALSE(s.ok);
  // Only the part that names the column is looked for, so the message may say more around it.
  EXPECT_NE(s.message.find("F alanı boş bırakılamaz"), std::string::npos);

  const Status longText = jetsql::ConvertLiteral(Text("abcdef"), Col(ColumnType::Text, 5), tr, v);
  // Here the whole message must match, with the column's name and its limit of 5 filled in.
  EXPECT_EQ(longText.message, "F alanına yazılan değer çok uzun (en çok 5 karakter)");
}

}  // namespace
}  // namespace tezgah

namespace tezgah {
namespace {

// One locale for both ways: what FormatValue writes, ConvertLiteral reads back
// as the same value, in either locale.
TEST(ConvertLiteral, ReadsBackWhatFormatValueWrites) {
  struct Case {
    // The Double values have at most 15 significant digits, as many as FormatValue writes. A value
    // such as 1/3 would be shown as 0.333333333333333 and come back as a different double.
    jet::Value value;
    jet::ColumnSpec col;
  } cases[] = {
      {std::int64_t{255}, Col(ColumnType::Byte)},
      {std::int64_t{-32768}, Col(ColumnType::Integer)},
      {std::int64_t{2147483647}, Col(ColumnType::Long)},
      {jet::Currency{-9223372036854775807LL}, Col(ColumnType::Currency)},
      {jet::Currency{15005000}, Col(ColumnType::Currency)},
      {0.125, Col(ColumnType::Double)},
      {1e300, Col(ColumnType::Double)},
      {-2.5e-7, Col(ColumnType::Double)},
      {123456789012345.0, Col(ColumnType::Double)},
      {0.5f, Col(ColumnType::Single)},
      {-1234.5f, Col(ColumnType::Single)},
      {true, Col(ColumnType::Boolean)},
      {false, Col(ColumnType::Boolean)},
      {*MakeDate(2026, 12, 22), Col(ColumnType::DateTime)},
      {*MakeDate(2026, 1, 5, 0, 0, 1), Col(ColumnType::DateTime)},
      {*MakeDate(2026, 1, 5, 12, 0, 0), Col(ColumnType::DateTime)},
      {*MakeDate(1999, 7, 31, 23, 59, 59), Col(ColumnType::DateTime)},
      {*MakeDate(1899, 12, 30, 13, 45, 0), Col(ColumnType::DateTime)},
      {jet::Guid{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}, Col(ColumnType::Guid)},
      {std::string("İşçi 'ağ' \"ç\""), Col(ColumnType::Text, 50)},
  };
  auto decimal = Col(ColumnType::Numeric);
  // These limits cannot be passed through Col, so the Decimal is checked apart from the table.
  decimal.precision = 28, decimal.scale = 4;
  for (const Locale& locale : {Locale::Turkish(), Locale::English()}) {
    for (const auto& c : cases) {
      const std::string text = FormatValue(c.value, c.col, locale);
      jet::Value back;
      // The text goes in as a quoted literal because that kind follows the locale; a Number
      // literal would not take the Turkish decimal comma.
      const Status s = jetsql::ConvertLiteral(Text(text), c.col, locale, back);
      // Asserted first, since back holds no converted value after a failure.
      ASSERT_TRUE(s.ok) << locale.name << " " << text << ": " << s.message;
      // Values are variants, and equal ones hold the same type as well: 0.5f must come back as a
      // float, not a double.
      EXPECT_TRUE(back == c.value) << locale.name << " " << text << " reads back as " << FormatValue(back, c.col, locale);
    }
    // All three words are in use and the number has 28 digits, the full precision of the column,
    // so a lost carry between words would show.
    const jet::Decimal d{true, 4, {0x12345678, 0x9ABCDEF0, 0x0FFFFFFF}};
    jet::Value back;
    ASSERT_TRUE(jetsql::ConvertLiteral(Text(FormatValue(d, decimal, locale)), decimal, locale, back).ok);
    EXPECT_TRUE(back == jet::Value(d)) << FormatValue(d, decimal, locale);
  }
}

}  // namespace
}  // namespace tezgah
