#pragma once
// The program's locale: one setting (setting::Locale) that decides how
// values are written as text and how typed texts are read back as values,
// as the user's regional settings do for the Access engine on Windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/jet/schema.h"
#include "engine/jet/value.h"

namespace tezgah {

class Settings;

struct Locale {
  enum class DateOrder : std::uint8_t { DayMonthYear, MonthDayYear, YearMonthDay };

  std::string name;  // "tr" or "en"
  // Short date: Turkish dd.MM.yyyy, English M/d/yyyy.
  DateOrder dateOrder = DateOrder::MonthDayYear;
  char dateSeparator = '/';
  bool padDayMonth = false;  // "05.01" rather than "5.1"
  // Numbers: Turkish 1.234,5, English 1,234.5. Values are written without
  // grouping (as DAO's text of a value is); grouping is read when typed.
  char decimalSeparator = '.';
  char thousandsSeparator = ',';
  // Time: Turkish HH:mm:ss, English h:mm:ss AM/PM.
  bool clock24 = false;
  bool padHour = false;
  std::string amDesignator = "AM", pmDesignator = "PM";

  static Locale Turkish();
  static Locale English();
  // From LC_ALL, LC_TIME or LANG (the first that is set): Turkish for tr*,
  // English otherwise.
  static Locale FromSystem();
  // The setting's value: "tr"/"tr_TR..."/"turkish"/"türkçe", "en"/"en_US..."/
  // "english"; empty or "system" (or anything else) is the system's.
  static Locale FromSetting(std::string_view name);
  // Whether FromSetting knows the name (empty and "system" included).
  static bool KnownSetting(std::string_view name);

  bool operator==(const Locale&) const = default;
};

// The locale the engine uses to convert values; set once at start from the
// settings (setting::Locale). Until then it is the system's.
const Locale& ProgramLocale();
void SetProgramLocale(const Locale& locale);
void SetProgramLocaleFromSettings(const Settings& settings);

// The text of a field's value as DAO's ordinary conversion gives it: Null
// empty, booleans True/False, numbers without grouping in the locale's
// decimal form (doubles to 15 significant digits, singles to 7, E notation
// beyond), currency to at most 4 decimals, dates in the short date form with
// the time when it is not midnight (a time alone when the date is zero),
// GUIDs as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, binary as upper-case hex.
std::string FormatValue(const jet::Value& value, const jet::ColumnSpec& column, const Locale& locale);
// The same text written over `out`, reusing its buffer (for reading rows).
void FormatValueInto(std::string& out, const jet::Value& value, const jet::ColumnSpec& column, const Locale& locale);

// Short date (and time when not midnight) of a date value.
std::string FormatDate(jet::DateTime date, const Locale& locale);

// A number as text split into its parts: the value is digits x 10^exponent
// (digits without leading zeros; "0" for zero).
struct NumberText {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};
// Reads a number: blanks around it, an optional sign, digits (grouped in
// threes by `thousands` when it is not 0), `decimal` and more digits, an
// optional exponent (E-3). None when the text is anything else.
std::optional<NumberText> ReadNumberText(std::string_view text, char decimal, char thousands);
double ToDouble(const NumberText& number);

// A number typed in the locale's form: optional sign, digits with grouping
// in threes, the decimal separator, an optional exponent; blanks around it.
std::optional<double> ParseNumber(std::string_view text, const Locale& locale);

// A date typed in the locale's short date form (any of . / - between the
// parts, two-digit years as 1930-2029), yyyy-mm-dd in any locale, each
// optionally followed by a time (h:mm or h:mm:ss, AM/PM where the locale has
// them); or a time alone (day zero, 30.12.1899).
std::optional<jet::DateTime> ParseDate(std::string_view text, const Locale& locale);

// The date value of a calendar date and time of day; none when impossible
// (months 1..12, real days, years 100..9999, hour < 24, minutes and seconds < 60).
std::optional<jet::DateTime> MakeDate(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0);

struct CivilDateTime {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
// The calendar date and time (to the nearest second) of a date value.
CivilDateTime ToCivil(jet::DateTime date);

}  // namespace tezgah
