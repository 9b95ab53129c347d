#pragma once
// Stored stretches that several ASP pages share: the opening of a page that
// changes data, and the end after a successful statement.
#include <string>
#include <string_view>

#include "base/line_list.h"

namespace tezgah::asp {

// The line that opens the script of a page that changes data: anything
// but a POST gets a refusal with a link to `formPage`, and the page ends
// there. A template line.
std::string PostOnlyScriptOpening(std::string_view formPage);

// After a successful statement: the thanks, the link back to default.asp,
// then the closing of the script, the connection and the page.
void AddThanksAndPageEnd(LineList& list);

}  // namespace tezgah::asp
