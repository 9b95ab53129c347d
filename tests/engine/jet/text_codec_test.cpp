// Stored texts decoded to UTF-8: the plain UTF-16 form and the compressed
// form, with the inputs that take the decoder off its quick paths.
#include "engine/jet/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tezgah::jet {
namespace {

// UTF-16LE bytes of plain ASCII text.
std::vector<std::uint8_t> Units(const std::string& ascii) {
  std::vector<std::uint8_t> b;
  // The zero is the high byte, which comes second in little-endian order: "AB" becomes 41 00 42
  // 00.
  for (char c : ascii) b.insert(b.end(), {static_cast<std::uint8_t>(c), 0});
  return b;
}

struct Case {
  const char* what;
  std::vector<std::uint8_t> stored;
  std::string utf8;
};

TEST(JetText, DecodesTrickyInputsToTheExpectedUtf8) {
  // After the mark FF FE each byte is one Latin-1 character, and a 00 byte switches between that
  // and two-byte units: 'A' 00 5E 01 00 'B' gives A, U+015E, B. A high surrogate must outlast such
  // switches to meet its low half. Lone surrogates become U+FFFD and a half unit at the end is
  // dropped. The expected literals are split where a hex digit follows an escape, which would
  // otherwise swallow it.
  const std::vector<Case> cases = {
      {"empty", {}, ""},
      {"ASCII longer than a block, with a short tail", Units("AHMET YILMAZ 12345"), "AHMET YILMAZ 12345"},
      {"Turkish letters", {0x5F, 0x01, 0x1F, 0x01, 0x31, 0x01, 0x30, 0x01, 0xE7, 0x00, 0xF6, 0x00, 0xFC, 0x00},
       "\xC5\x9F\xC4\x9F\xC4\xB1\xC4\xB0\xC3\xA7\xC3\xB6\xC3\xBC"},
      {"Turkish letters among ASCII", {0x30, 0x01, 'S', 0, 'T', 0, 'A', 0, 'N', 0, 'B', 0, 'U', 0, 'L', 0, ' ', 0,
                                       0x5E, 0x01},
       "\xC4\xB0STANBUL \xC5\x9E"},
      {"surrogate pair", {0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
      {"lone high and low surrogates", {0x00, 0xD8, 'A', 0, 0x00, 0xDC}, "\xEF\xBF\xBD" "A" "\xEF\xBF\xBD"},
      {"high surrogate at the end", {'A', 0, 0x3D, 0xD8}, "A\xEF\xBF\xBD"},
      {"odd length", {'A', 0, 'B'}, "A"},
      {"NUL unit", {'A', 0, 0, 0, 'B', 0}, std::string("A\0B", 3)},
      {"compressed ASCII", {0xFF, 0xFE, 'A', 'L', 'I'}, "ALI"},
      {"compressed Latin-1 letters", {0xFF, 0xFE, 0xC7, 'A', 'N', 0xDC}, "\xC3\x87" "AN" "\xC3\x9C"},
      {"compressed with toggles", {0xFF, 0xFE, 'A', 0x00, 0x5E, 0x01, 0x00, 'B'}, "A\xC5\x9E" "B"},
      {"compressed pair split by two toggles", {0xFF, 0xFE, 0x00, 0x3D, 0xD8, 0x00, 0x00, 0x01, 0xDE},
       "\xF0\x9F\x98\x81"},
      {"compressed unit cut short", {0xFF, 0xFE, 'A', 0x00, 0x5E}, "A"},
      {"compressed, longer than a block", {0xFF, 0xFE, 'C', 0xC7, 'A', 'N', 'A', 'K', 'K', 'A', 'L', 'E', ' ', 'V', 'E',
                                            ' ', 0xD6, 'Z', 0xDC},
       "C\xC3\x87" "ANAKKALE VE \xC3\x96Z\xC3\x9C"},
  };
  // Longer than any expected text, so bytes left over from it would show. The empty case runs
  // first and must clear it.
  std::string reused = "an earlier, longer value in the same buffer";
  for (const auto& c : cases) {
    // An empty vector may give a null pointer here, with size 0.
    EXPECT_EQ(DecodeJetText(c.stored.data(), c.stored.size()), c.utf8) << c.what;
    DecodeJetTextInto(c.stored.data(), c.stored.size(), reused);
    EXPECT_EQ(reused, c.utf8) << c.what;
  }
}

}  // namespace
}  // namespace tezgah::jet
