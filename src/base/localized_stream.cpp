/*
 * Collects written characters until a line feed arrives, then sends the whole lines through
 * LocalizedLines to the target stream, keeping the unfinished rest for later writes or a flush.
 */
#include "base/localized_stream.h"

#include "base/english_catalogue.h"

namespace tezgah {

// No put area is set, so a single-character put arrives here.
LocalizedLineBuffer::int_type LocalizedLineBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (pending_.back() == '\n') PassCompleteLines();
  return c;
}

std::streamsize LocalizedLineBuffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  PassCompleteLines();
  return n;
}

int LocalizedLineBuffer::sync() {
  PassCompleteLines();
  if (!pending_.empty()) {
    // After a flush in mid-line, the two parts go through LocalizedLines separately.
    target_ << LocalizedLines(pending_);
    pending_.clear();
  }
  target_.flush();
  return target_ ? 0 : -1;
}

void LocalizedLineBuffer::PassCompleteLines() {
  const std::size_t last = pending_.rfind('\n');
  if (last == std::string::npos) return;
  target_ << LocalizedLines(std::string_view(pending_).substr(0, last + 1));
  pending_.erase(0, last + 1);
}

}  // namespace tezgah
