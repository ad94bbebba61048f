// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace leafsmith {

// Rewrites a document's style sheet so that it styles only what lies inside the element matched by
// scope (e.g. ".leafsmith-content"): every selector is prefixed with the scope, and "html" / "body" at
// a selector's start become the scope itself. @page rules and @import (which would load another file)
// are dropped; @media and @supports blocks are scoped inside. Each url(...) value passes through
// rewriteUrl. Comments are dropped.
[[nodiscard]] std::string ScopeStyleSheet(const std::string& css, const std::string& scope,
                                          const std::function<std::string(const std::string&)>& rewriteUrl);

// The url(...) values of a style attribute or sheet passed through rewriteUrl; everything else stays.
[[nodiscard]] std::string RewriteStyleUrls(const std::string& style,
                                           const std::function<std::string(const std::string&)>& rewriteUrl);

} // namespace leafsmith
