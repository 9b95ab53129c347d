#pragma once
// PHP 8 sends its default_charset (UTF-8) in the page's header, and a header
// wins over the page's own meta tag: a generated page, whose text is
// Windows-1254, says so itself before any output.
#include <string_view>

#include "base/line_list.h"

namespace tezgah {

inline constexpr std::string_view kWindows1254Header =
    "header('Content-Type: text/html; charset=windows-1254');";

// The page with the header call put at the start of its first line, so
// that its lines stay where they were: "<?php" becomes "<?php header(...);",
// any other line gets "<?php header(...); ?>" before it.
LineList StartInWindows1254(const LineList& page);

}  // namespace tezgah
