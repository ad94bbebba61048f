// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace leafsmith {

// The export with the picture of each formula (its <img name="NAME">) replaced by the formula as
// MathML, which a browser lays out as text at any size. formulas maps an object's name to the MathML
// the office wrote for it; only MathML's presentation elements and attributes are kept, so a
// document's formula can bring no script, link or style into the page. Unknown names change nothing.
[[nodiscard]] std::string InlineFormulas(const std::string& exportHtml,
                                         const std::map<std::string, std::string>& formulas);

// The MathML as an inline <math> element of presentation markup only; "" when it is not MathML.
[[nodiscard]] std::string CleanMathMl(const std::string& mathml);

} // namespace leafsmith
