#pragma once
// Access values as the exact texts SQL servers read: no locale, no rounding
// beyond what the target type itself keeps. Shared by every target.
#include <optional>
#include <string>
#include <string_view>

#include "engine/jet/value.h"

namespace tezgah::migrate {

// "-922337203685477.5808": every one of the four decimals.
void AppendCurrencyText(std::string& out, jet::Currency value);
// The decimal's own digits and scale: "-0.0100" for scale 4.
void AppendDecimalText(std::string& out, const jet::Decimal& value);
// "YYYY-MM-DD HH:MM:SS", rounded to the nearest second. Access counts days
// from 1899-12-30; before it the whole part counts back and the fraction
// still runs forward from midnight (-1.25 is 1899-12-29 06:00). None for a
// value outside the years 1 to 9999.
std::optional<std::string> DateTimeText(jet::DateTime value);
// An extended date/time ("YYYY-MM-DD HH:MM:SS[.fffffff]") to microseconds,
// the seventh decimal rounded: "YYYY-MM-DD HH:MM:SS.ffffff". None for a
// text of another form.
std::optional<std::string> ExtendedDateTimeText(std::string_view value);
// The shortest text that reads back as the same double. A float is written
// as the double it widens to: its own shortest text can read back, as a
// server reads it (a double first), just above the largest float.
void AppendShortest(std::string& out, double value);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" as Access shows a GUID.
void AppendGuidText(std::string& out, const jet::Guid& value);
// Upper-case hex digits of bytes.
void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t size);

// `text` as one field of a tab-separated bulk format (MariaDB's LOAD DATA
// with ESCAPED BY '\\', PostgreSQL's COPY text format): a backslash before
// a backslash, \t, \n and \r for a tab and the line breaks, and \0 for a
// NUL where `escapeNul` (COPY has no escape for it: PostgreSQL's texts
// hold none, and such a text is refused before). Inline: it runs once a field.
inline void AppendTabbedField(std::string& out, std::string_view text, bool escapeNul) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* escape = nullptr;
    switch (text[i]) {
      case '\0':
        if (!escapeNul) continue;
        escape = "\\0";
        break;
      case '\\': escape = "\\\\"; break;
      case '\t': escape = "\\t"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      default: continue;
    }
    out.append(text, from, i - from);
    out += escape;
    from = i + 1;
  }
  out.append(text, from, text.size() - from);
}

// A DefaultValue Access keeps for a column, when it is a plain literal: a
// number ("-12.5"), a text in double or single quotes (a doubled quote
// inside standing for one), or Yes/No, True/False, On/Off. The literal's
// value: the number's digits, the text itself, "1" or "0". None for an
// expression (=Date(), GenGUID(), #1/1/2000#, [Other]+1).
struct PlainDefault {
  enum class Kind { Number, Text, Truth } kind = Kind::Number;
  std::string value;
};
std::optional<PlainDefault> ReadPlainDefault(std::string_view expression);

// A column's DefaultValue read for the column's type as every target reads
// it: a Yes/No's truth ("1" or "0"), a number's digits (Yes -1, No 0), a
// date's "YYYY-MM-DD HH:MM:SS" (a number of Access's days), a text's text
// (a text, GUID or memo column's). None for an expression, or a literal
// that does not suit the type (a text for a number, Yes/No for a text).
// Each target writes it in its own words.
struct TypedDefault {
  enum class Kind { Truth, Number, Date, Text } kind = Kind::Number;
  std::string value;
  PlainDefault::Kind written = PlainDefault::Kind::Number;  // as Access keeps it
};
std::optional<TypedDefault> ReadTypedDefault(jet::ColumnType type, std::string_view defaultValue);

}  // namespace tezgah::migrate
