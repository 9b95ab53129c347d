#pragma once
// The Visual Basic code library: 33 ready-made pieces of VB6 source, each
// built by its producer. Producers only build text.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_list.h"
#include "base/status.h"

namespace tezgah::vblib {

// What the one computed snippet (KARAKTERLER) asks: the first and the last
// character code. An empty answer means the input box was cancelled.
struct CharacterRangeAnswers {
  std::optional<std::string> first;
  std::optional<std::string> last;
};

// Where a producer gets what it asks the user and the settings it uses.
struct SnippetInputs {
  // Asks the two codes; by default the defaults 32 and 255 are taken.
  std::function<CharacterRangeAnswers()> askCharacterRange;
  // The web address that HTTP_GIT opens.
  std::string httpAddress = "https://www.example.com/";
};

using SnippetProducer = Result<LineList> (*)(const SnippetInputs&);

struct SnippetRow {
  std::string_view name;  // as the list shows it, case included
  SnippetProducer produce;
};

// The 33 rows in the order the window adds them to its list.
const std::vector<SnippetRow>& SnippetCatalogue();

// The 33 names as the window's sorted list shows them: Turkish alphabetical
// order without regard to case (ç after c, ı before i, İ with i).
std::vector<std::string> SortedSnippetNames();

// The row whose name matches exactly (case-sensitively), or none.
const SnippetRow* FindSnippet(std::string_view name);

// The characters of the Windows Turkish code page from `first` to `last`
// (both included) as one line, in UTF-8; empty when first > last. Codes
// outside 0-255 are refused.
Result<std::string> CharacterRun(int first, int last);

// Reads one answer of KARAKTERLER's input boxes: a whole number 0-255.
Result<int> CharacterCode(const std::optional<std::string>& answer, std::string_view which);

}  // namespace tezgah::vblib
