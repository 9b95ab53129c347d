#pragma once
// The seven example pages that compute in the browser: a right triangle, a
// quadratic equation, a date difference and four grade-average calculators.
#include <string>
#include <string_view>

namespace tezgah::snippets {

inline constexpr int kCalcPageCount = 7;

// Where the credit links of pages 3 and 5 point: a setting, empty unless the
// user names one; without an address the credit stands as plain text.
inline constexpr std::string_view kCreditAddressSetting = "calc/creditAddress";
inline constexpr std::string_view kDefaultCreditAddress = "";

// The caption of the page's button, which is also the name a save proposes.
std::string CalcPageCaption(int k);
// Whole HTML document `k` (0..6), Windows-1254 declared, lines ended by
// CR LF; empty for another k. Page 4 is VBScript, which only Internet
// Explorer ever ran; the others are JavaScript.
// `creditAddress` is written into the links HTML-escaped.
std::string CalcPageText(int k, std::string_view creditAddress = kDefaultCreditAddress);

}  // namespace tezgah::snippets
