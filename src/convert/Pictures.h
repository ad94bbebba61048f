// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace leafsmith {

// The picture formats a site may publish, told by content, never by name: the extension (with its dot)
// that a file of these bytes gets, or "" when they are not a picture.
[[nodiscard]] std::string PictureExtension(const std::string& firstBytes);

// Gives every picture a page refers to its numbered file in the site's images folder: "images/<k><ext>",
// k counting from 0 in order of first reference, one file per picture however often it is used.
// Pictures the export wrote (in exportFolder) are moved; pictures the document links to (relative to
// linkFolder, or absolute) are copied, and only when their content is a real picture. Anything else, and
// references with a scheme other than file: (http:, data:, ...), keeps its reference unchanged; a
// reference that names no picture is reported once in Warnings().
class PictureRelocator {
public:
    PictureRelocator(std::string exportFolder, std::string linkFolder, std::string imagesFolder);

    // The reference to write in place of value (an attribute or url() value as the page has it).
    [[nodiscard]] std::string Relocate(const std::string& value);
    [[nodiscard]] const std::vector<std::string>& Warnings() const { return m_warnings; }
    // How many pictures have been placed into the images folder.
    [[nodiscard]] int Count() const { return m_counter; }

private:
    // The file the reference names, or "" when it names none on this machine.
    [[nodiscard]] std::string Resolve(const std::string& value) const;

    std::string m_exportFolder;
    std::string m_linkFolder;
    std::string m_imagesFolder;
    std::map<std::string, std::string> m_placed; // resolved file -> new reference
    std::set<std::string> m_skipped;             // values reported once
    std::vector<std::string> m_warnings;
    int m_counter = 0;
};

} // namespace leafsmith
