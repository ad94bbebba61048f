// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace leafsmith {

// One INCLUDEPICTURE field instruction of an RTF document: where its group lies and what it names.
struct IncludedPicture {
    std::size_t begin = 0; // the instruction's group, "{\*\fldinst ...}", as bytes of the document
    std::size_t end = 0;
    std::string target;    // the picture as the field names it (a path or a URL)
    bool computed = false; // the name comes from a field inside the instruction: it cannot be known here
};

// The INCLUDEPICTURE fields of an RTF document, in order.
[[nodiscard]] std::vector<IncludedPicture> IncludedPictures(const std::string& rtf);

// The office reads the pictures an RTF document includes by name while it loads the document, and embeds
// them. Before the copy at copyPath is opened, every such field that names a file outside
// documentFolder (links resolved), or no real picture, is emptied, and the others name the picture by
// its absolute path (the copy lies elsewhere). Returns the warnings for the pictures skipped. Files that
// are not RTF stay as they are.
[[nodiscard]] std::vector<std::string> ConfineIncludedPictures(const std::string& copyPath,
                                                               const std::string& documentFolder);

} // namespace leafsmith
