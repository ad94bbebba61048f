// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// An HTML document without its `<meta http-equiv>` tags, but for the one that names its character set
// (content-type). The office opens a page as it prints it only without them: it keeps the others as
// comments, whose windows crash it, and a refresh would load another page. The rest stays byte for byte.
[[nodiscard]] std::string WithoutHttpEquivMetas(const std::string& html);

} // namespace leafsmith
