#include "platform/jetsql/script.h"

#include <cstdint>
#include <cstring>

namespace tezgah::jetsql {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// How many bytes of [p, end) are c, eight at a time: a script is megabytes
// of lines, and this count is most of what splitting it costs.
std::size_t CountByte(const char* p, const char* end, char c) {
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
  std::size_t count = 0;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t x = word ^ pattern;  // a zero byte where c was
    const std::uint64_t zero = ~(((x & low7) + low7) | x | low7);
    count += static_cast<std::size_t>(((zero >> 7) * 0x0101010101010101ull) >> 56);  // 0x80 per such byte
  }
  for (; p < end; ++p) count += *p == c;
  return count;
}

}  // namespace

std::vector<ScriptStatement> SplitScript(std::string_view s) {
  std::vector<ScriptStatement> out;
  const char* d = s.data();
  const std::size_t n = s.size();
  // The mark that closes what we are inside of ('\'', '"', '#' or ']'), or 0.
  // A quote written twice inside a text closes and opens it again, which
  // comes to the same.
  char inside = 0;
  bool inStatement = false;
  std::size_t start = 0, startLine = 0;
  auto finish = [&](std::size_t end) {
    while (end > start && (Blank(d[end - 1]) || d[end - 1] == '\n')) --end;
    if (end > start) out.push_back({s.substr(start, end - start), startLine});
    inStatement = false;
  };
  std::size_t line = 1;
  for (std::size_t b = 0; b < n; ++line) {
    const void* nl = std::memchr(d + b, '\n', n - b);
    const std::size_t e = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - d) : n;
    std::size_t from = b;
    if (!inStatement) {
      while (from < e && Blank(d[from])) ++from;
      if (from < e) {
        inStatement = true;
        start = from;
        startLine = line;
      }
    }
    if (inStatement) {
      const std::size_t length = e - from;
      if ((inside == 0 || inside == '\'') && !std::memchr(d + from, '"', length) &&
          !std::memchr(d + from, '[', length) && !std::memchr(d + from, '#', length)) {
        // The usual line: only single quotes, and their count says it all.
        if (CountByte(d + from, d + e, '\'') % 2 != 0) inside = inside ? 0 : '\'';
      } else {
        for (std::size_t i = from; i < e; ++i) {
          const char c = d[i];
          if (inside) {
            if (c == inside) inside = 0;
          } else if (c == '\'' || c == '"' || c == '#') {
            inside = c;
          } else if (c == '[') {
            inside = ']';
          }
        }
      }
      if (inside == 0) {
        std::size_t last = e;
        while (last > from && Blank(d[last - 1])) --last;
        if (last > from && d[last - 1] == ';') finish(last - 1);
      }
    }
    b = e + 1;
  }
  if (inStatement) finish(n);
  return out;
}

}  // namespace tezgah::jetsql
