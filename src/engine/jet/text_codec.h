#pragma once
// Text as Jet 4 stores it: UTF-16 little endian, or the compressed form
// (FF FE, then runs of one-byte characters toggled by 00 bytes); and as
// Jet 3 stores it: one byte a character in the file's code page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tezgah::jet {

// Decodes a stored text value (either form) to UTF-8.
std::string DecodeJetText(const std::uint8_t* data, std::size_t length);
// Plain UTF-16LE to UTF-8 (names in table definitions).
std::string DecodeUtf16(const std::uint8_t* data, std::size_t length);

// UTF-8 to UTF-16 code units.
std::u16string ToUtf16(std::string_view utf8);
// UTF-16LE bytes of a text.
std::vector<std::uint8_t> EncodeUtf16(std::string_view utf8);
// Decodes into `out`, reusing its storage (the hot path of table scans).
void DecodeJetTextInto(const std::uint8_t* data, std::size_t length, std::string& out);
// Appends the stored form of a value to `out`; returns the bytes added.
std::size_t AppendJetText(std::string_view utf8, bool allowCompression, std::vector<std::uint8_t>& out);
// The stored form of a value: compressed when allowed and shorter.
std::vector<std::uint8_t> EncodeJetText(std::string_view utf8, bool allowCompression);

// Jet 3 text in `codePage`: 1254 (Turkish) and 1252 (Western); any other
// code page is read as 1252, whose letters most such files use.
std::string DecodeCodePage(const std::uint8_t* data, std::size_t length, std::uint16_t codePage);
void DecodeCodePageInto(const std::uint8_t* data, std::size_t length, std::uint16_t codePage, std::string& out);
// Appends the bytes of `utf8` in `codePage`; false (out unchanged) when a
// character has no byte there.
bool EncodeCodePage(std::string_view utf8, std::uint16_t codePage, std::vector<std::uint8_t>& out);
// The character a byte stands for in `codePage`.
char32_t CodePageChar(std::uint8_t byte, std::uint16_t codePage);

}  // namespace tezgah::jet
