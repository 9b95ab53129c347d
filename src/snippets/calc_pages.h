#pragma once
// The seven example pages that compute in the browser: a right triangle, a
// quadratic equation, a date difference and four grade-average calculators.
#include <string>

namespace tezgah::snippets {

inline constexpr int kCalcPageCount = 7;

// The caption of the page's button, which is also the name a save proposes.
std::string CalcPageCaption(int k);
// Whole HTML document `k` (0..6), Windows-1254 declared, lines ended by
// CR LF; empty for another k. Page 4 is VBScript, which only Internet
// Explorer ever ran; the others are JavaScript.
std::string CalcPageText(int k);

}  // namespace tezgah::snippets
