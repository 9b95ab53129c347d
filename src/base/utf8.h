#pragma once
// Small UTF-8 helpers shared by the codec and the generators.
#include <string>
#include <string_view>

namespace tezgah::utf8 {

void Append(std::string& out, char32_t codePoint);

// Reads the character at text[pos] and advances pos; malformed input gives
// U+FFFD and advances one byte.
char32_t Next(std::string_view text, std::size_t& pos);

std::u32string ToU32(std::string_view text);
std::string FromU32(std::u32string_view text);

}  // namespace tezgah::utf8
