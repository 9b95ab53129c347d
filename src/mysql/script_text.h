#pragma once
// The pieces of MySQL text the converter's script is made of: quoted
// identifiers, the column type of an engine field, value literals, and the
// Turkish-letter rewriting for servers that read the script as UTF-8.
#include <string>
#include <string_view>

#include "access/table_reading.h"

namespace tezgah::mysql {

// ⟦name⟧: the name in back quotes, a back quote inside it doubled.
std::string Quoted(std::string_view name);

// ALAN_TIPI: ⟦name⟧ and the MySQL type of the field, ending with one space
// ("`ADSOYAD` VARCHAR(50) "). Every engine type gives a valid column.
std::string ALAN_TIPI(const AlanKaydi& field);

// The value of a field as a MySQL literal, from the engine's text of it (in
// the program's locale): NULL for Null; numbers with "." as the decimal
// separator; 1/0 for booleans; dates 'YYYY-MM-DD HH:MM:SS'; binary X'..';
// text in apostrophes with ' \ NUL CR LF and Ctrl-Z escaped, and with
// `turkce2` through utf8_to_turkce2 (the other literals are ASCII).
void AppendValueLiteral(std::string& out, int daoType, bool isNull, std::string_view text, bool turkce2);

// A date value (days since 30.12.1899) as 'YYYY-MM-DD HH:MM:SS'.
void AppendDateLiteral(std::string& out, double days);

// A text as a MySQL string literal (apostrophes included).
void AppendStringLiteral(std::string& out, std::string_view text, bool turkce2);

// utf8_to_turkce2: "ï»¿" removed, and every character outside ASCII
// written as the UTF-8 bytes of the character that its Windows-1254 byte
// stands for in MariaDB's latin1 (Windows-1252), each byte as the character
// Windows-1254 gives it. A file written in Windows-1254 then holds valid
// UTF-8, and a latin1 connection gives back the original byte. For the
// twelve Turkish letters these are the two bytes C3 and the letter's byte
// minus 0x40 (Ş, DE, becomes C3 9E: Þ); for €, 80, the three E2 82 AC.
std::string utf8_to_turkce2(std::string_view metin);
// The same appended to `out` (the script reuses one buffer for its rows).
void AppendTurkce2(std::string& out, std::string_view metin);

}  // namespace tezgah::mysql
