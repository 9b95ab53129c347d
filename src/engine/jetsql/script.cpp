#include "engine/jetsql/script.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/system_error_text.h"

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

bool ScriptReader::next(ScriptStatement& out) {
  const char* d = s_.data();
  const std::size_t n = s_.size();
  bool inStatement = false;
  std::size_t start = 0, startLine = 0;
  // A statement that ends at `end` (its ";" or the script's end); false
  // when there is nothing in it.
  auto finish = [&](std::size_t end) {
    while (end > start && (Blank(d[end - 1]) || d[end - 1] == '\n')) --end;
    inStatement = false;
    if (end <= start) return false;
    out = {s_.substr(start, end - start), startLine};
    return true;
  };
  while (pos_ < n) {
    const void* nl = std::memchr(d + pos_, '\n', n - pos_);
    if (!nl && !final_) break;  // a line cut off: the next piece completes it
    const std::size_t e = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - d) : n;
    std::size_t from = pos_;
    const std::size_t line = line_;
    pos_ = e + 1;
    ++line_;
    if (!inStatement) {
      while (from < e && Blank(d[from])) ++from;
      if (from == e) continue;
      inStatement = true;
      start = from;
      startLine = line;
    }
    const std::size_t length = e - from;
    if ((inside_ == 0 || inside_ == '\'') && !std::memchr(d + from, '"', length) &&
        !std::memchr(d + from, '[', length) && !std::memchr(d + from, '#', length)) {
      // The usual line: only single quotes, and their count says it all.
      if (CountByte(d + from, d + e, '\'') % 2 != 0) inside_ = inside_ ? 0 : '\'';
    } else {
      for (std::size_t i = from; i < e; ++i) {
        const char c = d[i];
        if (inside_) {
          if (c == inside_) inside_ = 0;
        } else if (c == '\'' || c == '"' || c == '#') {
          inside_ = c;
        } else if (c == '[') {
          inside_ = ']';
        }
      }
    }
    if (inside_ == 0) {
      std::size_t last = e;
      while (last > from && Blank(d[last - 1])) --last;
      if (last > from && d[last - 1] == ';' && finish(last - 1)) return true;
    }
  }
  if (!final_) {
    // A statement opens with nothing open before it, so reading it again
    // from its start with more of the script needs no other state.
    resume_ = inStatement ? start : pos_;
    resumeLine_ = inStatement ? startLine : line_;
    inside_ = 0;
    return false;
  }
  return inStatement && finish(n);
}

namespace {
constexpr std::size_t kScriptPiece = 1u << 20;
}  // namespace

StreamedScriptReader::StreamedScriptReader(int fd, bool skipUtf8Mark) : fd_(fd), skipMark_(skipUtf8Mark) {}

bool StreamedScriptReader::readMore() {
  if (ended_ || !status_) return false;
  const std::size_t have = buffer_.size();
  buffer_.resize(have + kScriptPiece);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data() + have, kScriptPiece);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    status_ = Status::IoFailure(SystemErrorText(errno));
    buffer_.resize(have);
    return false;
  }
  buffer_.resize(have + static_cast<std::size_t>(got));
  if (got == 0) ended_ = true;
  return true;
}

bool StreamedScriptReader::next(ScriptStatement& out) {
  if (!started_) {
    started_ = true;
    while (buffer_.size() < 3 && readMore()) {
    }
    if (!status_) return false;
    if (skipMark_ && buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) buffer_.erase(0, 3);
    reader_ = ScriptReader(buffer_, 1, ended_);
  }
  for (;;) {
    if (reader_.next(out)) return true;
    if (ended_) return false;
    // What is left (an unfinished statement, a cut-off line) moves to the
    // front and the next piece is read behind it.
    const std::size_t line = reader_.resumeLine();
    buffer_.erase(0, reader_.resumeAt());
    if (!readMore()) return false;
    reader_ = ScriptReader(buffer_, line, ended_);
  }
}

std::vector<ScriptStatement> SplitScript(std::string_view script) {
  std::vector<ScriptStatement> out;
  ScriptReader reader(script);
  for (ScriptStatement s; reader.next(s);) out.push_back(s);
  return out;
}

}  // namespace tezgah::jetsql
