// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// An SVG picture as a site may publish it, or "" when the bytes are not one (not well-formed XML, no
// <svg> root in the SVG namespace, or entities declared outside the file). Only drawing elements and
// attributes are kept: scripts, event attributes, foreign content, animation, comments, processing
// instructions and every reference that leaves the file (href, url(), @import) are dropped.
[[nodiscard]] std::string CleanSvg(const std::string& bytes);

} // namespace leafsmith
