#pragma once
// The HTML board: fifteen ready-made form fragments (mostly drop-down lists
// of Turkish data) and the builder that turns typed lines into a list.
#include <string>
#include <string_view>

namespace tezgah::snippets {

inline constexpr int kHtmlBoxCount = 15;

// The fragment of box `k` (0..14), lines ended by CR LF; empty for another k.
std::string HtmlBoxText(int k);

// A grade counted in hundredths (400 for 4.00) as the conversion lists
// write it: decimal comma, no trailing zeros ("4", "3,9", "3,99").
std::string Hundredths(int value);
// The percentage, in hundredths, that the grade `hundredths` (100..400)
// converts to: the integer part of (9000 + 70 (G - 100)) / 3.
int GradePercentHundredths(int hundredths);

// What the builder's box holds at start: SEÇİNİZ and the twelve months with
// their numbers ("OCAK;1"), each line ended by CR LF.
std::string SelectBuilderStartLines();

// SelectListBuilder: `lines` (CR LF or LF between lines) into a whole
// "select" element, the value of each line taken from the left of its ";"
// (`valuesLeft`) or from the right. Values and labels are escaped for HTML
// ("&" kept, for the entities users type).
std::string SelectListBuilder(std::string_view lines, bool valuesLeft);

}  // namespace tezgah::snippets
