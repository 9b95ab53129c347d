#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tezgah {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number that starts at text[pos] (sign, digits, one point);
// zero when no digit is read.
std::size_t NumberLength(std::string_view text, std::size_t pos) {
  std::size_t i = pos;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return digits ? i - pos : 0;
}

double Parse(std::string_view number) {
  return std::strtod(std::string(number).c_str(), nullptr);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  const std::size_t len = NumberLength(text, pos);
  return len == 0 ? 0.0 : Parse(text.substr(pos, len));
}

std::optional<double> StrictNumber(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  const std::size_t len = NumberLength(text, begin);
  if (len == 0 || begin + len != end) return std::nullopt;
  return Parse(text.substr(begin, len));
}

std::string FormatNumber(double value) {
  if (value == 0) return "0";  // also for -0
  if (std::floor(value) == value && std::fabs(value) < 1e15) {
    // Exact as an integer; to_chars is many times faster than printf, and the
    // field loops write one number per generated line.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
    return std::string(buf, end);
  }
  if (std::isfinite(value) && std::floor(value) == value) {
    // Big whole numbers stay plain digits: %g would switch to an exponent and
    // round neighbouring field numbers to the same text.
    char buf[320];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed).ptr;
    return std::string(buf, end);
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

}  // namespace tezgah
