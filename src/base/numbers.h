#pragma once
// The two ways the generators read a number from a parameter box, and how a
// loop number is written into a generated line.
#include <optional>
#include <string>
#include <string_view>

namespace tezgah {

// Blanks skipped, an optional sign, digits with at most one ".", read up to
// the first other character; empty or non-numeric text gives 0.
double LeadingNumber(std::string_view text);

// The whole text must be a number (blanks around it allowed); otherwise none.
std::optional<double> StrictNumber(std::string_view text);

// Decimal without blanks or leading zeros, "-" only when negative; a
// non-whole value keeps its fraction with "." (1.5).
std::string FormatNumber(double value);

}  // namespace tezgah
