// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace leafsmith {

// Rewrites a document's style sheet so that it styles only what lies inside the element matched by
// scope (e.g. ".leafsmith-content"): every selector is prefixed with the scope, and "html" / "body" at
// a selector's start become the scope itself. @page rules and @import (which would load another file)
// are dropped; @media and @supports blocks are scoped inside. Each url(...) value passes through
// rewriteUrl. Comments are dropped.
[[nodiscard]] std::string ScopeStyleSheet(const std::string& css, const std::string& scope,
                                          const std::function<std::string(const std::string&)>& rewriteUrl);

// One rule of a style sheet: its selectors or @-rule head, trimmed, and what its braces hold.
struct StyleRule {
    std::string prelude;
    std::string body;
};
// The top-level rules of a style sheet without its comments; statements such as @import are left out.
[[nodiscard]] std::vector<StyleRule> StyleRules(const std::string& css);

// The url(...) values of a style attribute or sheet passed through rewriteUrl; everything else stays.
[[nodiscard]] std::string RewriteStyleUrls(const std::string& style,
                                           const std::function<std::string(const std::string&)>& rewriteUrl);

} // namespace leafsmith
