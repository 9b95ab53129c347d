/*
 * Turns stored template text into finished generator lines, and converts a line list to and from
 * the CR LF text of a text box. Both template adders share one in-place replacement, which needs
 * no second buffer because a quote is shorter than its placeholder.
 */
#include "base/line_list.h"

#include <algorithm>

namespace tezgah {

namespace {

// Left to right over non-overlapping occurrences, compacting in place.
// Everything at or after `read` is still unchanged, so each search sees the
// original text; memchr-based searching keeps long lines cheap.
void ReplaceQuotePlaceholdersInPlace(std::string& line) {
  std::size_t read = line.find(QuotePlaceholder);
  if (read == std::string::npos) return;
  std::size_t write = read;
  while (read != std::string::npos) {
    // With a$$$b$$$c, the first pass writes its quote at 1 and moves b from 4 to 2; the second
    // writes at 3 and moves c from 8 to 4, leaving 5 characters.
    line[write++] = '"';
    read += QuotePlaceholder.size();
    const std::size_t next = line.find(QuotePlaceholder, read);
    const std::size_t end = next == std::string::npos ? line.size() : next;
    std::copy(line.begin() + read, line.begin() + end, line.begin() + write);  // forward: write < read
    write += end - read;
    read = next;
  }
  line.resize(write);
}

}  // namespace

std::string ReplaceQuotePlaceholders(std::string_view line) {
  std::string out(line);
  ReplaceQuotePlaceholdersInPlace(out);
  return out;
}

void AddTemplateLine(LineList& list, std::string_view line) {
  list.add(ReplaceQuotePlaceholders(line));
}

void AddTemplatePieces(LineList& list, std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  std::string line;
  line.reserve(size);
  for (std::string_view p : pieces) line.append(p);
  ReplaceQuotePlaceholdersInPlace(line);
  list.add(std::move(line));
}

std::string COL_TEXTBOX(const LineList& list) {
  std::size_t size = 0;
  for (const auto& l : list) size += l.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& l : list) {
    text += l;
    text += "\r\n";
  }
  return text;
}

LineList SplitLines(std::string_view text) {
  LineList list;
  std::size_t pos = 0;
  // Two breaks in a row give an empty line, while a text ending in CR LF leaves pos at its size
  // and ends the loop. A lone LF stays inside its line.
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos) {
      list.add(std::string(text.substr(pos)));
      break;
    }
    list.add(std::string(text.substr(pos, end - pos)));
    pos = end + 2;
  }
  return list;
}

}  // namespace tezgah
