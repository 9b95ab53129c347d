#pragma once
// The ordered list of text lines that every generator builds, and the
// template helpers that fill it.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tezgah {

// Stored template lines carry this in place of a double quote.
inline constexpr std::string_view QuotePlaceholder = "$$$";

class LineList {
 public:
  // Appends the line unchanged.
  void add(std::string line) { lines_.push_back(std::move(line)); }

  std::size_t count() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  // 1-based, as the generators count their lines.
  const std::string& line(std::size_t k) const { return lines_.at(k - 1); }
  const std::vector<std::string>& lines() const { return lines_; }

  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }

 private:
  std::vector<std::string> lines_;
};

// Replaces every "$$$" (left to right, non-overlapping) by one double quote.
std::string ReplaceQuotePlaceholders(std::string_view line);

// Appends `line` with its placeholders replaced.
void AddTemplateLine(LineList& list, std::string_view line);

// Appends the pieces joined, with the placeholders of the joined line
// replaced (a "$$$" may span pieces), building the line in one allocation:
// the field loops add thousands of such lines on every keystroke.
void AddTemplatePieces(LineList& list, std::initializer_list<std::string_view> pieces);

// The text a text box shows for the list: every line followed by CR LF.
std::string COL_TEXTBOX(const LineList& list);

// Splits a text box's text back into lines at CR LF (a last empty piece after
// a final CR LF is not a line).
LineList SplitLines(std::string_view text);

}  // namespace tezgah
