#pragma once
#include <string>
#include <string_view>

namespace tezgah::webpages {

// A table name as a statement needs it: in brackets when it holds anything
// but letters, digits and "_" (a blank would end the name), else unchanged.
std::string SqlName(std::string_view name);

}  // namespace tezgah::webpages
