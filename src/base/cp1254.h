#pragma once
// Windows-1254 (Turkish) code page: the byte form of every text file the
// program reads or writes. Inside the program text is UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tezgah::cp1254 {

// Where a character that the code page cannot hold stands in the text.
struct Unencodable {
  char32_t codePoint = 0;
  std::size_t line = 1;    // 1-based; lines end at LF
  std::size_t column = 1;  // 1-based, counted in characters
  std::string describe() const;  // Turkish, for the user
};

// Every byte maps to one character, so decoding never fails and
// Encode(Decode(b)) == b for any bytes b.
std::string Decode(std::string_view bytes);
// The same into `out` (replacing what it held), keeping its buffer: for a
// long run of short texts.
void DecodeInto(std::string_view bytes, std::string& out);

// UTF-8 to Windows-1254. Fails on the first character with no byte (or on
// malformed UTF-8, reported as U+FFFD at its place).
std::optional<std::string> Encode(std::string_view utf8, Unencodable* problem = nullptr);
// The same into `out` (replacing what it held), keeping its buffer; false
// where Encode fails (what `out` then holds is not to be used).
bool EncodeInto(std::string_view utf8, std::string& out, Unencodable* problem = nullptr);

// Appends `utf8` to `out` in Windows-1254, a "?" for every character with no
// byte (and for every malformed byte); gives how many were so replaced.
std::size_t AppendReplacing(std::string& out, std::string_view utf8);

// The character of one byte, and the byte of one character.
char32_t ToUnicode(unsigned char byte);
std::optional<unsigned char> FromUnicode(char32_t codePoint);

}  // namespace tezgah::cp1254
