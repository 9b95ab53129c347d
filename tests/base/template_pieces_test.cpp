// Joined template pieces are replaced as one line: a "$$$" may be split over
// a parameter and the stored text around it.
#include <gtest/gtest.h>

#include "base/line_list.h"

namespace tezgah {
namespace {

TEST(AddTemplatePieces, ReplacesTheJoinedLineAsAddTemplateLineDoes) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"name=$$$", "adres1", "$$$>"},
      {"a$", "$$b"},           // one placeholder over two pieces
      {"$$", "$$", "$$"},      // six in a row: two quotes
      {"x", "$$$$", "y"},      // four: a quote and a dollar
      {"$", "", "$"},          // two dollars stay
      {"", "plain", ""},
      {"if (", "f", ".value==$$$$$$) {", "f", ".focus();return false;}"},
  };
  for (const auto& pieces : cases) {
    std::string joined;
    for (auto p : pieces) joined += p;
    LineList expected, actual;
    AddTemplateLine(expected, joined);
    switch (pieces.size()) {
      case 2: AddTemplatePieces(actual, {pieces[0], pieces[1]}); break;
      case 3: AddTemplatePieces(actual, {pieces[0], pieces[1], pieces[2]}); break;
      default: AddTemplatePieces(actual, {pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]}); break;
    }
    EXPECT_EQ(actual.lines(), expected.lines()) << joined;
  }
  LineList list;
  AddTemplatePieces(list, {"a$", "$$b"});
  EXPECT_EQ(list.line(1), "a\"b");
}

}  // namespace
}  // namespace tezgah
