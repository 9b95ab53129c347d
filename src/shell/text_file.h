#pragma once
// Writing generated text to disk, and making the folders it goes into.
#include <filesystem>
#include <string>
#include <string_view>

#include "shell/status.h"

namespace tezgah {

// Paths are UTF-8 text, as the user typed them.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// Creates or empties the file and writes `text` and one more CR LF, in
// Windows-1254. Fails, writing nothing, when a character has no byte in that
// code page; the message says which character and where.
Status WriteTextFile(const std::filesystem::path& path, std::string_view text);

// The same without the extra CR LF and in any of the program's encodings.
Status WriteBytesFile(const std::filesystem::path& path, std::string_view bytes);

// Save-alls write below the working folder. A symbolic link on the way
// there (a folder below it, or the file itself) would carry the write out
// of it, so it is refused, naming the link; the working folder itself may
// be one. Parts of `path` that do not exist yet are fine.
Status RefuseLinksBelow(const std::filesystem::path& root, const std::filesystem::path& path);

// Makes every folder along `path` exist (a file standing where a folder is
// needed counts as present); stops at the first folder it cannot create.
Status makedizin(const std::filesystem::path& path);

// The file's bytes as they are.
Status ReadBytesFile(const std::filesystem::path& path, std::string& bytes);
// Everything that can still be read from an open descriptor (a file, a pipe).
Status ReadAllFrom(int fd, std::string& bytes);

// Reads a Windows-1254 text file into UTF-8.
Status ReadTextFile(const std::filesystem::path& path, std::string& utf8);

}  // namespace tezgah
