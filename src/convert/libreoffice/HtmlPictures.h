#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace leafsmith::office {

// Points every src or background attribute value and every url() reference that names one of names
// (a bare file name, as the office writes it) at folder + "/" + name; everything else stays as it is.
[[nodiscard]] std::string RewritePictureReferences(const std::string& html,
                                                   const std::set<std::string>& names,
                                                   const std::string& folder);

// Moves the HTML file that the office stored into an otherwise empty staging folder to fragmentPath
// ("<dir>/<n>.htm"); the other files of the staging folder go to "<dir>/<n>_files/" and the references
// follow them; so do local files that the fragment links to (an HTML document's pictures). The staging
// folder is left empty.
void PlaceStagedFragment(const std::string& stagedHtmlPath, const std::string& fragmentPath);

} // namespace leafsmith::office
