// The texts a migration writes for values no server type shows alike:
// Access's dates, extended dates, decimals, and the defaults it keeps.
#include <gtest/gtest.h>

#include "migrate/mysql_target.h"
#include "migrate/postgres_target.h"
#include "migrate/sqlite_target.h"
#include "migrate/value_text.h"

namespace tezgah::migrate {
namespace {

// Checks the texts on two levels: first the functions that turn a single date, decimal or default
// expression into text, then the column definitions that the three targets build. The tests walk
// tables of cases, and where a result may be absent, "-" often takes its place so that it compares
// like a text. The last test puts a default into a one-column plan and looks only at what each
// target writes after DEFAULT.
TEST(MigrateValueText, AccessDatesCountDaysFrom1899AndTheTimeForwardFromMidnight) {
  const struct {
    double days;
    const char* text;
  } cases[] = {
      {0, "1899-12-30 00:00:00"},        {1.5, "1899-12-31 12:00:00"},
      {-1.25, "1899-12-29 06:00:00"},    {-53688, "1753-01-01 00:00:00"},
      {-657434, "0100-01-01 00:00:00"},  {2958465.99999, "9999-12-31 23:59:59"},
      {45000.999999999, "2023-03-16 00:00:00"},  // 45000 is 2023-03-15: rounds up into the next day
      {-0.5, "1899-12-30 12:00:00"},
  };
  // The whole part picks the day and the fraction counts forward even below zero: -1.25 is day -1,
  // 1899-12-29, plus a quarter day, 06:00. So -0.5 gives noon of 1899-12-30, just as 0.5 would.
  for (const auto& c : cases) EXPECT_EQ(DateTimeText(jet::DateTime{c.days}).value_or("-"), c.text) << c.days;
  // Day 2958465 is 9999-12-31, so this number lies past the last four-digit year and gets no text.
  EXPECT_FALSE(DateTimeText(jet::DateTime{3.0e6}));
}

TEST(MigrateValueText, ExtendedDatesLoseTheirSeventhDecimalRounded) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"2023-01-02 03:04:05", "2023-01-02 03:04:05.000000"},
      {"2023-01-02 03:04:05.1234564", "2023-01-02 03:04:05.123456"},
      {"2023-01-02 03:04:05.1234565", "2023-01-02 03:04:05.123457"},
      {"2023-12-31 23:59:59.9999995", "2024-01-01 00:00:00.000000"},
      {"0001-01-01 00:00:00.5", "0001-01-01 00:00:00.500000"},
      {"9999-12-31 23:59:59.9999999", "9999-12-31 23:59:59.999999"},
  };
  // A half rounds up, and the carry may run through to the year: 2023-12-31 23:59:59.9999995
  // becomes 2024-01-01. On the last day of 9999 there is no next year to carry into, so the
  // fraction stays at .999999.
  for (const auto& c : cases) EXPECT_EQ(ExtendedDateTimeText(c.in).value_or("-"), c.out) << c.in;
  // Refused in turn: nothing at all, no time, month 13, a comma before the fraction, and eight
  // decimals where seven are the limit.
  for (const char* bad : {"", "2023-01-02", "2023-13-02 03:04:05", "2023-01-02 03:04:05,1", "2023-01-02 03:04:05.12345678"})
    EXPECT_FALSE(ExtendedDateTimeText(bad)) << bad;
}

TEST(MigrateValueText, DecimalsKeepTheirScaleAndSign) {
  const struct {
    bool negative;
    std::uint8_t scale;
    // Lowest 32 bits first, so {0, 1, 0} is 4294967296. The scale then sets the point: 123456 with
    // scale 2 is 1234.56.
    std::array<std::uint32_t, 3> magnitude;
    const char* text;
  } cases[] = {
      {false, 0, {0, 0, 0}, "0"},           {true, 2, {0, 0, 0}, "0.00"},
      {true, 4, {100, 0, 0}, "-0.0100"},   {false, 2, {123456, 0, 0}, "1234.56"},
      {false, 0, {0, 1, 0}, "4294967296"}, {true, 28, {0x0FFFFFFF, 0x3E250261, 0x204FCE5E}, "-0.9999999999999999999999999999"},
  };
  // Zero drops its sign but keeps its scale, "0.00". Trailing zeros stay and leading ones are
  // filled in: 100 with scale 4, negative, is "-0.0100".
  for (const auto& c : cases) {
    std::string out;
    AppendDecimalText(out, jet::Decimal{c.negative, c.scale, c.magnitude});
    EXPECT_EQ(out, c.text);
  }
  std::string currency;
  // Currency counts ten-thousandths, so -1 is the smallest step below zero.
  AppendCurrencyText(currency, jet::Currency{-1});
  EXPECT_EQ(currency, "-0.0001");
}

TEST(MigrateValueText, OnlyPlainDefaultsAreLiterals) {
  using K = PlainDefault::Kind;
  const struct {
    const char* expression;
    bool plain;
    K kind;
    const char* value;
  } cases[] = {
      {"0", true, K::Number, "0"},
      {" -12.5 ", true, K::Number, "-12.5"},
      {"\"O\"\"Brien\"", true, K::Text, "O\"Brien"},
      {"'tek'", true, K::Text, "tek"},
      {"\"\"", true, K::Text, ""},
      {"Yes", true, K::Truth, "1"},
      {"off", true, K::Truth, "0"},
      {"=Date()", false, K::Number, ""},
      {"GenGUID()", false, K::Number, ""},
      {"#1/1/2000#", false, K::Number, ""},
      {"\"a\" & \"b\"", false, K::Number, ""},
      {"1e5", false, K::Number, ""},
      {"1.", false, K::Number, ""},
      {"", false, K::Number, ""},
  };
  for (const auto& c : cases) {
    const auto d = ReadPlainDefault(c.expression);
    ASSERT_EQ(d.has_value(), c.plain) << c.expression;
    // A refused expression ends here; the kind and value in its row are not compared.
    if (!d) continue;
    EXPECT_EQ(d->kind, c.kind) << c.expression;
    // The value comes without its wrapping: outer blanks and quotes gone, a doubled quote made
    // single, a truth word turned into 1 or 0.
    EXPECT_EQ(d->value, c.value) << c.expression;
  }
}

// A column's plain default as each target writes it after DEFAULT ("-"
// for none): the same reading of the literal for the column's type, each
// server's own words for truth, texts and exact numbers.
TEST(MigrateValueText, EachTargetWritesAPlainDefaultInItsOwnWords) {
  using jet::ColumnType;
  const struct {
    ColumnType type;
    const char* expression;
    // The column type decides the reading: Yes is 1 or true for a Boolean but -1 for a Long.
    // SQLite gets Currency as text with four decimals, '1.5000', so 1.23456, with five, has no
    // default there.
    const char *mysql, *postgres, *sqlite;
  } cases[] = {
      {ColumnType::Boolean, "Yes", "1", "true", "1"},
      {ColumnType::Boolean, "0", "0", "false", "0"},
      {ColumnType::Boolean, "2", "1", "true", "1"},
      {ColumnType::Boolean, "\"x\"", "0", "false", "0"},  // a new row's Yes/No is No
      {ColumnType::Long, "Yes", "-1", "-1", "-1"},
      {ColumnType::Long, "12", "12", "12", "12"},
      {ColumnType::Long, "1.5", "1.5", "1.5", "-"},  // SQLite stores an integer column's default as it comes
      {ColumnType::Long, "'12'", "-", "-", "-"},
      {ColumnType::Double, "-0.25", "-0.25", "-0.25", "-0.25"},
      {ColumnType::Currency, "1.5", "1.5", "1.5", "'1.5000'"},
      {ColumnType::Currency, "No", "0", "0", "-"},
      {ColumnType::Currency, "1.23456", "1.23456", "1.23456", "-"},
      {ColumnType::DateTime, "1.5", "'1899-12-31 12:00:00'", "'1899-12-31 12:00:00'", "'1899-12-31 12:00:00'"},
      {ColumnType::DateTime, "'1.5'", "-", "-", "-"},
      {ColumnType::Text, "\"O'Brien\"", "'O\\'Brien'", "'O''Brien'", "'O''Brien'"},
      {ColumnType::Text, "12", "'12'", "'12'", "'12'"},
      {ColumnType::Text, "On", "-", "-", "-"},
      {ColumnType::Memo, "'a\\b'", "('a\\\\b')", "E'a\\\\b'", "'a\\b'"},
      {ColumnType::Guid, "'{12345678-1234-1234-1234-123456789ABC}'", "'{12345678-1234-1234-1234-123456789ABC}'",
       "'{12345678-1234-1234-1234-123456789ABC}'", "'{12345678-1234-1234-1234-123456789ABC}'"},
      {ColumnType::Guid, "'kimlik'", "'kimlik'", "-", "'kimlik'"},
      {ColumnType::Guid, "12", "'12'", "-", "'12'"},
  };
  for (const auto& c : cases) {
    TablePlan table;
    table.name = "T";
    ColumnPlan column;
    column.name = "C";
    column.type = c.type;
    // Room for the Text defaults above; the 38 characters of the braced Guid are expected whole
    // all the same.
    column.length = 20;
    column.defaultValue = c.expression;
    // The column is complete before it joins the table, and the table before it joins the plan,
    // since two of the targets are constructed from that plan.
    table.columns.push_back(column);
    MigrationPlan plan;
    plan.tables.push_back(table);
    const MysqlTarget mysql;
    const PostgresTarget postgres(plan);
    const SqliteTarget sqlite(plan);
    auto after = [&](const MigrationTarget& target) {
      // A definition that fails turns into an empty text and so also reads as "-".
      const std::string definition = target.ColumnDefinition(table, column).value_or("");
      const auto at = definition.find(" DEFAULT ");
      // Skips the nine characters of " DEFAULT " and takes all the rest, so the default has to be
      // the last part of the definition.
      return at == std::string::npos ? std::string("-") : definition.substr(at + 9);
    };
    EXPECT_EQ(after(mysql), c.mysql) << c.expression;
    EXPECT_EQ(after(postgres), c.postgres) << c.expression;
    EXPECT_EQ(after(sqlite), c.sqlite) << c.expression;
  }
}

}  // namespace
}  // namespace tezgah::migrate
