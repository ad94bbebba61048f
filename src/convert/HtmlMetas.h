// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leafsmith {

// An HTML document without the `<meta>` tags that do not change how it prints: only those naming its
// character set and LibreOffice's own footnote settings stay. Opening a page hidden, the office keeps
// the others it cannot read as comments, whose windows crash it; a refresh would load another page.
[[nodiscard]] std::string WithoutInertMetas(const std::string& html);

} // namespace leafsmith
