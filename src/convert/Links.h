// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// Gives a document's own links back the form the document gave them. The office writes a relative link
// relative to its export, in the build's private work folder, after resolving it against the folder it
// read the document from: the document's own folder for an HTML document, the work folder (where the
// working copy lies) for the others. A link that named the document itself ("" and the like) names the
// page itself; no link names the work folder. Links with a scheme (http:, mailto:, ...), absolute paths
// outside the work folder and links within the page ("#...") stay as they are.
class LinkRewriter {
public:
    // All absolute: the export's folder, the document's own folder, the work folder, the working copy.
    LinkRewriter(const std::string& exportFolder, const std::string& documentFolder,
                 const std::string& workFolder, const std::string& workingCopy);

    // The value to write in place of a link as the export has it (an href, say).
    [[nodiscard]] std::string Rewrite(const std::string& value) const;

private:
    std::string m_exportFolder;
    std::string m_documentFolder;
    std::string m_workFolder;
    std::string m_workingCopy;
};

} // namespace leafsmith
