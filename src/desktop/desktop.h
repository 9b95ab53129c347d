#pragma once
// The desktop services the windows use: the clipboard and the file browser.
#include <string>
#include <string_view>

namespace tezgah {

// Empties the clipboard and puts `text` on it as plain text (failures ignored).
void CopyToClipboard(std::string_view text);
std::string ClipboardText();

// Opens a folder in the system file browser without waiting; false when no
// browser could be started.
bool gozat(std::string_view folder);

// Opens an address (a web page) with the desktop's standard opener.
bool OpenAddress(std::string_view address);

}  // namespace tezgah
