#include "mysql/script_text.h"

#include <cstdio>

#include "platform/access_engine.h"
#include "platform/locale_format.h"
#include "shell/cp1254.h"
#include "shell/utf8.h"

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
    case dao::Text: return n + " VARCHAR(" + std::to_string(f.size > 0 ? f.size : 255) + ") ";
    case dao::LongBinary: return n + " LONGBLOB ";
    case dao::Memo: return n + " LONGTEXT ";
    case dao::Guid: return n + " VARCHAR(38) ";
    case dao::VarBinary: return n + " VARBINARY(" + std::to_string(f.size > 0 ? f.size : 255) + ") ";
    case dao::Decimal: {
      const int precision = f.precision > 0 ? f.precision : 18;
      const int scale = f.scale >= 0 && f.scale <= precision ? f.scale : 0;
      return n + " DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ") ";
    }
    default: return n + " LONGTEXT ";
  }
}

void AppendStringLiteral(std::string& out, std::string_view text) {
  out += '\'';
  for (char c : text) {
    switch (c) {
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\x1a': out += "\\Z"; break;
      default: out += c;
    }
  }
  out += '\'';
}

namespace {

// The engine writes numbers without grouping, in the locale's decimal form.
void AppendNumber(std::string& out, std::string_view text) {
  const char decimal = ProgramLocale().decimalSeparator;
  out += '\'';
  for (char c : text) out += c == decimal ? '.' : c;
  out += '\'';
}

void AppendDate(std::string& out, std::string_view text) {
  const auto date = ParseDate(text, ProgramLocale());
  if (!date) {
    AppendStringLiteral(out, text);
    return;
  }
  const CivilDateTime c = ToCivil(*date);
  char buf[40];
  std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:%02d'", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  out += buf;
}

}  // namespace

void AppendValueLiteral(std::string& out, int daoType, bool isNull, std::string_view text) {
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
    case dao::Decimal: AppendNumber(out, text); return;
    case dao::Date: AppendDate(out, text); return;
    case dao::LongBinary:
    case dao::VarBinary:
      out += "X'";
      out += text;
      out += '\'';
      return;
    default: AppendStringLiteral(out, text);
  }
}

std::string utf8_to_turkce2(std::string_view metin) {
  static const std::string bom = [] {
    std::string s;
    for (unsigned char b : {0xEF, 0xBB, 0xBF}) utf8::Append(s, cp1254::ToUnicode(b));
    return s;
  }();
  std::string out;
  out.reserve(metin.size() + 16);
  for (std::size_t i = 0; i < metin.size();) {
    if (metin.compare(i, bom.size(), bom) == 0) {
      i += bom.size();
      continue;
    }
    const std::size_t start = i;
    const char32_t c = utf8::Next(metin, i);
    switch (c) {
      case U'Ğ': case U'Ş': case U'İ': case U'ğ': case U'ş': case U'ı':
      case U'Ç': case U'Ö': case U'Ü': case U'ü': case U'ö': case U'ç': {
        const unsigned char byte = *cp1254::FromUnicode(c);
        utf8::Append(out, cp1254::ToUnicode(0xC3));
        utf8::Append(out, cp1254::ToUnicode(static_cast<unsigned char>(byte - 0x40)));
        break;
      }
      default: out.append(metin.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace tezgah::mysql
