#pragma once
// A name or value the generators write into a page as text.
#include <string>
#include <string_view>

namespace tezgah {

// &, < and > as entities, every other byte as it is (the pages are
// single-byte Windows-1254, so no character is split).
std::string HtmlText(std::string_view text);

}  // namespace tezgah
