// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// The hidden text that marks the start of page k (k >= 1) in a document before its export. The token is
// new for every build, so a document's own text cannot pose as a marker.
[[nodiscard]] inline std::string PageMarker(const std::string& token, int page) {
    return "[[LeafsmithPage" + token + "-" + std::to_string(page) + "]]";
}

} // namespace leafsmith
