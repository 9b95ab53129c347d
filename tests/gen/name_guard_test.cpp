/*
 * Checks which names count as identifiers for generated code, and that a refusal comes back as an
 * error Status carrying the field's label and the value.
 */
#include "gen/common/name_guard.h"

#include <gtest/gtest.h>

namespace tezgah {
namespace {

TEST(CodeIdentifier, LettersDigitsAndUnderscoreNotStartingWithADigit) {
  struct Case {
    const char* name;
    bool ok;
  };
  // Turkish letters pass, but × and € do not, so being outside ASCII is not enough; a lone 0xff
  // byte is refused as well.
  const Case cases[] = {
      {"adres", true},      {"_x1", true},          {"öğrenci", true},  {"ŞİRKET_ADI", true},
      {"ılık", true},       {"Ça2", true},          {"", false},        {"1adres", false},
      {"a b", false},       {"a-b", false},         {"a.b", false},     {"a\"b", false},
      {"a'b", false},       {"a$b", false},         {"a\nb", false},    {"a×b", false},
      {"a):x=1:y=(", false}, {"€", false},          {"a\xff", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsCodeIdentifier(c.name), c.ok) << c.name;
}

TEST(CodeIdentifier, RefusalNamesTheValueAndTheText) {
  const Status refused = CheckCodeIdentifier("a b", "Alan adı öneki");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.kind, ErrorKind::InvalidArgument);
  EXPECT_NE(refused.message.find("Alan adı öneki \"a b\" olamaz"), std::string::npos) << refused.message;
  EXPECT_TRUE(CheckCodeIdentifier("adres", "Alan adı öneki"));
}

}  // namespace
}  // namespace tezgah
