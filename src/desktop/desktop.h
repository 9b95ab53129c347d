#pragma once
// The desktop services the windows use: the clipboard and the file browser.
#include <string>
#include <string_view>

#include "base/status.h"

namespace tezgah {

// Empties the clipboard and puts `text` on it as plain text (failures ignored).
void CopyToClipboard(std::string_view text);
std::string ClipboardText();

// Opens a folder in the system file browser without waiting; a failure when
// no browser could be started. A window that has nothing to add when the
// browser does not come (the files are written all the same) ignores it.
Status gozat(std::string_view folder);

// Opens an address (a web page) with the desktop's standard opener.
Status OpenAddress(std::string_view address);

}  // namespace tezgah
