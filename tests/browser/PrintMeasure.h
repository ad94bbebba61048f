// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>

namespace leafsmith::test {

// The font families a PDF print uses (pdffonts' embedded names, mapped to families by fontconfig).
[[nodiscard]] std::set<std::string> PrintedFamilies(const std::string& pdfPath);

// Where a word stands on a printed page (1-based): its left and right edge and the left and right
// edge of all text on that page, in points. Found is false when the page does not hold the word.
struct PrintedWord {
    bool found = false;
    double left = 0;
    double right = 0;
    double textLeft = 0;
    double textRight = 0;
    // Where the word's centre stands across the page's text, 0 at its left edge, 1 at its right.
    [[nodiscard]] double Across() const;
};
[[nodiscard]] PrintedWord FindPrintedWord(const std::string& pdfPath, int page, const std::string& word);

} // namespace leafsmith::test
