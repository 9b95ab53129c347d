#pragma once
// Writing generated text to disk, and making the folders it goes into.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/status.h"

namespace tezgah {

// Paths are UTF-8 text, as the user typed them.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// One file written by the rules of WorkspaceWriter with its own folder as
// the guarded one: not through a link, replaced whole, never half written;
// the folder must be there.
// `text` is written in Windows-1254 with one more CR LF; a character with no
// byte in that code page fails the write, naming the character and where.
Status WriteTextFile(const std::filesystem::path& path, std::string_view text);

// The same without the extra CR LF and in any of the program's encodings.
Status WriteBytesFile(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes as they are.
Status ReadBytesFile(const std::filesystem::path& path, std::string& bytes);
// Everything that can still be read from an open descriptor (a file, a pipe).
Status ReadAllFrom(int fd, std::string& bytes);

// Reads a Windows-1254 text file into UTF-8.
Status ReadTextFile(const std::filesystem::path& path, std::string& utf8);

}  // namespace tezgah
