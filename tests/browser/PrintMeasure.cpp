// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/PrintMeasure.h"

#include "browser/Command.h"

#include <algorithm>
#include <limits>
#include <regex>
#include <sstream>

namespace leafsmith::test {

std::set<std::string> PrintedFamilies(const std::string& pdfPath) {
    std::set<std::string> families;
    std::istringstream lines(CommandOutput("pdffonts " + ShellQuoted(pdfPath) + " 2>/dev/null"));
    std::string line;
    // Skips the two header lines of pdffonts, the column names and the dashed rule.
    for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
    }
    while (std::getline(lines, line)) {
        // The font name is the first field. Any "XXXXXX+" subset prefix is cut off so that
        // fontconfig can match the PostScript name.
        std::string name = line.substr(0, line.find(' '));
        if (const std::size_t plus = name.find('+'); plus != std::string::npos)
            name = name.substr(plus + 1); // the subset tag
        std::string family =
            CommandOutput("fc-list " + ShellQuoted(":postscriptname=" + name) + " family 2>/dev/null");
        // Only the first family that fc-list prints is kept, up to a comma or newline. Names
        // fontconfig does not know give an empty string and are left out, and the set drops
        // repeats.
        family = family.substr(0, family.find_first_of(",\n"));
        if (!family.empty())
            families.insert(family);
    }
    return families;
}

double PrintedWord::Across() const {
    // Takes the word's midpoint relative to the text's span. For example, a word from 100 to 120
    // in text from 50 to 250 gives (110 - 50) / 200 = 0.3. An empty or inverted span gives 0.
    return textRight > textLeft ? ((left + right) / 2 - textLeft) / (textRight - textLeft) : 0;
}

PrintedWord FindPrintedWord(const std::string& pdfPath, int page, const std::string& word) {
    const std::string number = std::to_string(page);
    const std::string boxes = CommandOutput("pdftotext -bbox -f " + number + " -l " + number + " " +
                                            ShellQuoted(pdfPath) + " - 2>/dev/null");
    // Reads xMin, xMax and the text of each word element that pdftotext -bbox writes for the one
    // requested page.
    static const std::regex box(
        "<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    PrintedWord found;
    // textLeft starts at the largest double so that the first word sets it. A page with no words
    // leaves textLeft above textRight, and Across then returns 0.
    found.textLeft = std::numeric_limits<double>::max();
    found.textRight = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), box); it != std::sregex_iterator();
         ++it) {
        const double left = std::stod((*it)[1]);
        const double right = std::stod((*it)[2]);
        found.textLeft = std::min(found.textLeft, left);
        found.textRight = std::max(found.textRight, right);
        // Every word widens the text span, but only the first word equal to the given word sets
        // left and right.
        if (!found.found && (*it)[3] == word) {
            found.found = true;
            found.left = left;
            found.right = right;
        }
    }
    return found;
}

} // namespace leafsmith::test
