#include "mysql/script_text.h"

#include <algorithm>
#include <array>


#include "engine/access_engine.h"
#include "engine/locale_format.h"
#include "base/cp1254.h"
#include "base/utf8.h"

namespace tezgah::mysql {

std::string Quoted(std::string_view name) {
  std::string q = "`";
  for (char c : name) {
    if (c == '`') q += '`';
    q += c;
  }
  q += '`';
  return q;
}

std::string ALAN_TIPI(const AlanKaydi& f) {
  const std::string n = Quoted(f.name);
  switch (f.type) {
    case dao::Boolean: return n + " TINYINT(1) DEFAULT 0 ";
    case dao::Byte:
    case dao::Integer:
    case dao::Long: return n + " INTEGER ";
    case dao::Currency: return n + " DECIMAL(19,4) ";
    case dao::Single: return n + " FLOAT ";
    case dao::Double: return n + " DOUBLE ";
    case dao::Date: return n + " DATETIME ";
    case dao::BigInt: return n + " BIGINT ";
    case dao::TimeStamp: return n + " DATETIME(6) ";  // Access keeps 100 ns, MySQL microseconds
    case dao::Text: return n + " VARCHAR(" + std::to_string(f.size > 0 ? f.size : 255) + ") ";
    case dao::LongBinary: return n + " LONGBLOB ";
    case dao::Memo: return n + " LONGTEXT ";
    case dao::Guid: return n + " VARCHAR(38) ";
    case dao::VarBinary: return n + " VARBINARY(" + std::to_string(f.size > 0 ? f.size : 255) + ") ";
    case dao::Decimal: {
      // A calculated decimal of an .accdb file declares no precision: each
      // value has its own scale, up to 28 digits; this type holds them all.
      if (f.precision <= 0 && f.scale <= 0) return n + " DECIMAL(65,30) ";
      const int precision = f.precision > 0 ? f.precision : 18;
      const int scale = f.scale >= 0 && f.scale <= precision ? f.scale : 0;
      return n + " DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ") ";
    }
    default: return n + " LONGTEXT ";  // also the complex columns' text (attachment names, values)
  }
}

void AppendStringLiteral(std::string& out, std::string_view text, bool turkce2) {
  out += '\'';
  // 1: escaped; 2: outside ASCII, which the letter rewriting looks at.
  static const std::array<unsigned char, 256> special = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {'\'', '\\', '\0', '\r', '\n', '\x1a'}) t[c] = 1;
    for (int c = 0x80; c < 0x100; ++c) t[c] = 2;
    return t;
  }();
  const unsigned char stop = turkce2 ? 3 : 1;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && !(special[static_cast<unsigned char>(text[end])] & stop)) ++end;
    out.append(text.data() + i, end - i);
    if (end == text.size()) break;
    if (special[static_cast<unsigned char>(text[end])] == 2) {
      // Up to the next escaped character, through the letter rewriting.
      std::size_t next = end;
      while (next < text.size() && special[static_cast<unsigned char>(text[next])] != 1) ++next;
      AppendTurkce2(out, text.substr(end, next - end));
      i = next;
      continue;
    }
    i = end + 1;
    switch (text[end]) {
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\x1a': out += "\\Z"; break;
    }
  }
  out += '\'';
}

namespace {

// The engine writes numbers without grouping, in the locale's decimal form.
void AppendNumber(std::string& out, std::string_view text) {
  const char decimal = ProgramLocale().decimalSeparator;
  out += '\'';
  const std::size_t start = out.size();
  out.append(text);
  if (decimal != '.') std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), decimal, '.');
  out += '\'';
}

void AppendCivil(std::string& out, const CivilDateTime& c) {
  char buf[] = "'0000-00-00 00:00:00'";
  auto put = [&buf](int at, int value, int width) {
    for (int k = at + width - 1; k >= at; --k, value /= 10) buf[k] = static_cast<char>('0' + value % 10);
  };
  put(1, c.year, 4);
  put(6, c.month, 2);
  put(9, c.day, 2);
  put(12, c.hour, 2);
  put(15, c.minute, 2);
  put(18, c.second, 2);
  out.append(buf, sizeof buf - 1);
}

void AppendDate(std::string& out, std::string_view text) {
  const auto date = ParseDate(text, ProgramLocale());
  if (!date) {
    AppendStringLiteral(out, text, false);
    return;
  }
  AppendCivil(out, ToCivil(*date));
}

}  // namespace

void AppendValueLiteral(std::string& out, int daoType, bool isNull, std::string_view text, bool turkce2) {
  if (isNull) {
    out += "NULL";
    return;
  }
  switch (daoType) {
    case dao::Boolean: out += text == "True" || text == "Doğru" ? '1' : '0'; return;
    case dao::Byte:
    case dao::Integer:
    case dao::Long:
    case dao::Currency:
    case dao::Single:
    case dao::Double:
    case dao::Decimal:
    case dao::BigInt: AppendNumber(out, text); return;
    case dao::Date: AppendDate(out, text); return;
    case dao::TimeStamp: {
      // "YYYY-MM-DD HH:MM:SS.fffffff": the seventh digit is beyond DATETIME(6).
      const std::size_t point = text.find('.');
      AppendStringLiteral(out, point != std::string_view::npos && text.size() > point + 7 ? text.substr(0, point + 7) : text,
                          false);
      return;
    }
    case dao::LongBinary:
    case dao::VarBinary:
      out += "X'";
      out += text;
      out += '\'';
      return;
    default: AppendStringLiteral(out, text, turkce2);
  }
}

namespace {

// The character each byte 0x80..0xFF stands for in MariaDB's latin1, which
// is Windows-1252 with its five unassigned bytes as the C1 controls.
char32_t Latin1Character(unsigned char byte) {
  static constexpr char16_t k80to9F[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  return byte >= 0x80 && byte < 0xA0 ? k80to9F[byte - 0x80] : byte;
}

// For each Windows-1254 byte 0x80..0xFF: the UTF-8 bytes of its latin1
// character, each byte written as the character the script's code page
// (Windows-1254) gives it, so that the file holds exactly those bytes.
const std::array<std::string, 128>& ByteForms() {
  static const std::array<std::string, 128> forms = [] {
    std::array<std::string, 128> t;
    for (int b = 0x80; b < 0x100; ++b) {
      std::string utf8;
      utf8::Append(utf8, Latin1Character(static_cast<unsigned char>(b)));
      for (unsigned char u : utf8) utf8::Append(t[b - 0x80], cp1254::ToUnicode(u));
    }
    return t;
  }();
  return forms;
}

// The Windows-1254 byte of every character below U+0800, 0 for none.
const std::array<unsigned char, 0x800>& TwoByteCodes() {
  static const std::array<unsigned char, 0x800> table = [] {
    std::array<unsigned char, 0x800> t{};
    for (char32_t c = 0x80; c < 0x800; ++c) t[c] = cp1254::FromUnicode(c).value_or(0);
    return t;
  }();
  return table;
}

}  // namespace

void AppendTurkce2(std::string& out, std::string_view metin) {
  // ï (the first character of "ï»¿") and every rewritten character are
  // outside ASCII: runs of ASCII bytes are copied as they are.
  static const std::string bom = [] {
    std::string s;
    for (unsigned char b : {0xEF, 0xBB, 0xBF}) utf8::Append(s, cp1254::ToUnicode(b));
    return s;
  }();
  const auto& forms = ByteForms();
  const auto& codes = TwoByteCodes();
  for (std::size_t i = 0; i < metin.size();) {
    std::size_t run = i;
    while (run < metin.size() && static_cast<unsigned char>(metin[run]) < 0x80) ++run;
    out.append(metin.data() + i, run - i);
    i = run;
    if (i >= metin.size()) break;
    if (metin.compare(i, bom.size(), bom) == 0) {
      i += bom.size();
      continue;
    }
    const std::size_t start = i;
    const char32_t c = utf8::Next(metin, i);
    const unsigned char byte = c < 0x800 ? codes[c] : cp1254::FromUnicode(c).value_or(0);
    if (byte >= 0x80)
      out.append(forms[byte - 0x80]);
    else
      out.append(metin.data() + start, i - start);  // no Windows-1254 byte: the writer reports it
  }
}

void AppendDateLiteral(std::string& out, double days) { AppendCivil(out, ToCivil(jet::DateTime{days})); }

std::string utf8_to_turkce2(std::string_view metin) {
  std::string out;
  out.reserve(metin.size() + 16);
  AppendTurkce2(out, metin);
  return out;
}

}  // namespace tezgah::mysql
