#include "base/cp1254.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/utf8.h"

namespace tezgah::cp1254 {
namespace {

// 0x80..0x9F; the five holes of the code page (81, 8D, 8E, 8F, 90, 9D, 9E)
// map to the control characters of the same value, as the platform does.
constexpr std::array<char32_t, 32> kHigh80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char32_t Map(unsigned char b) {
  if (b < 0x80) return b;
  if (b < 0xA0) return kHigh80[b - 0x80];
  switch (b) {  // the Turkish letters that replace Latin-1's Icelandic ones
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return b;
  }
}

// Every character of the code page lies below U+2200 (the highest is
// U+2122), so the byte of a character is one index into a flat table; 0
// marks "no byte" (U+0000 is ASCII and never looked up here).
constexpr char32_t kReverseSize = 0x2200;

const std::array<unsigned char, kReverseSize>& ReverseTable() {
  static const auto table = [] {
    std::array<unsigned char, kReverseSize> t{};
    for (int b = 0x80; b < 256; ++b) t[Map(static_cast<unsigned char>(b))] = static_cast<unsigned char>(b);
    return t;
  }();
  return table;
}

// Where the run of ASCII bytes that starts at `i` ends, eight bytes a step.
std::size_t AsciiRunEnd(std::string_view text, std::size_t i) {
  for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// Line and column (in characters) of byte `end` of `text`: worked out only
// when a character fails, so the encoding loop does not count.
Unencodable LocateAt(std::string_view text, std::size_t end, char32_t c) {
  Unencodable where{c, 1, 1};
  for (std::size_t pos = 0; pos < end;) {
    const char32_t d = utf8::Next(text, pos);
    if (d == '\n') {
      ++where.line;
      where.column = 1;
    } else {
      ++where.column;
    }
  }
  return where;
}

}  // namespace

char32_t ToUnicode(unsigned char byte) { return Map(byte); }

std::optional<unsigned char> FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c >= kReverseSize) return std::nullopt;
  const unsigned char b = ReverseTable()[c];
  if (b == 0) return std::nullopt;
  return b;
}

void DecodeInto(std::string_view bytes, std::string& out) {
  out.clear();
  out.reserve(bytes.size() + bytes.size() / 4);
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII, most of any text, go across at once.
    std::size_t run = i;
    for (std::uint64_t word; run + 8 <= bytes.size(); run += 8) {
      std::memcpy(&word, bytes.data() + run, 8);
      if (word & 0x8080808080808080ull) break;
    }
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    out.append(bytes.data() + i, run - i);
    if (run == bytes.size()) break;
    utf8::Append(out, Map(static_cast<unsigned char>(bytes[run])));
    i = run + 1;
  }
}

std::string Decode(std::string_view bytes) {
  std::string out;
  DecodeInto(bytes, out);
  return out;
}

bool EncodeInto(std::string_view text, std::string& out, Unencodable* problem) {
  out.clear();
  out.reserve(text.size());
  const auto& table = ReverseTable();
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t run = AsciiRunEnd(text, pos);
    out.append(text.data() + pos, run - pos);
    if (run == text.size()) break;
    pos = run;
    const std::size_t start = pos;
    const char32_t c = utf8::Next(text, pos);  // U+FFFD (malformed) has no byte
    const unsigned char byte = c < kReverseSize ? table[c] : 0;
    if (byte == 0) {
      if (problem) *problem = LocateAt(text, start, c);
      return false;
    }
    out.push_back(static_cast<char>(byte));
  }
  return true;
}

std::size_t AppendReplacing(std::string& out, std::string_view text) {
  const auto& table = ReverseTable();
  std::size_t replaced = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t run = AsciiRunEnd(text, pos);
    out.append(text.data() + pos, run - pos);
    if (run == text.size()) break;
    pos = run;
    const char32_t c = utf8::Next(text, pos);
    const unsigned char byte = c < kReverseSize ? table[c] : 0;
    if (byte == 0) ++replaced;
    out.push_back(byte ? static_cast<char>(byte) : '?');
  }
  return replaced;
}

std::optional<std::string> Encode(std::string_view text, Unencodable* problem) {
  std::string out;
  if (!EncodeInto(text, out, problem)) return std::nullopt;
  return out;
}

std::string Unencodable::describe() const {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
  std::string ch;
  if (codePoint != 0xFFFD) utf8::Append(ch, codePoint);
  return "Türkçe (Windows-1254) kod sayfasında karşılığı olmayan karakter " +
         (ch.empty() ? std::string() : "'" + ch + "' ") + "(" + code + "), satır " +
         std::to_string(line) + ", sütun " + std::to_string(column);
}

}  // namespace tezgah::cp1254
