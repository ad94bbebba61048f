// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/StyleScope.h"

#include <cctype>
#include <vector>

namespace leafsmith {
namespace {

// Strips leading and trailing whitespace by std::isspace; text that is all whitespace gives "".
std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string WithoutComments(const std::string& css) {
    std::string result;
    result.reserve(css.size());
    char quote = 0;
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (quote) {
            result += c;
            // A backslash inside a string copies the next character too, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < css.size())
                result += css[++i];
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            result += c;
        } else if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            // An unclosed comment drops everything after it. Setting i to the comment's final '/'
            // lets the loop's ++i step past it.
            const std::size_t end = css.find("*/", i + 2);
            i = end == std::string::npos ? css.size() : end + 1;
            result += ' ';
        } else if (c == '<' && css.compare(i, 4, "<!--") == 0) {
            i += 3; // markers that hide a style sheet from old browsers
        } else if (c == '-' && css.compare(i, 3, "-->") == 0) {
            i += 2;
        } else {
            result += c;
        }
    }
    return result;
}

// The index just past the block that opens at css[open] == '{', or css.size() when it never closes.
std::size_t BlockEnd(const std::string& css, std::size_t open) {
    // Only braces outside quoted strings count. Depth rises at each '{', and the block ends where
    // it returns to zero, so nested @media blocks are skipped whole.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = open; i < css.size(); ++i) {
        const char c = css[i];
        if (quote) {
            // Skips the escaped character so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return css.size();
}

// Splits a selector list at the commas that are not inside parentheses, brackets or quotes.
std::vector<std::string> SplitSelectors(const std::string& list) {
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    char quote = 0;
    // For example, "a, b:is(c, d)" gives ["a", "b:is(c, d)"].
    for (const char c : list) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[') {
            ++depth;
        } else if ((c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(Trim(current));
            current.clear();
            continue;
        }
        current += c;
    }
    // The last part is always pushed, so an empty list or a trailing comma yields an empty entry;
    // ScopeRules skips those.
    parts.push_back(Trim(current));
    return parts;
}

// Case-insensitive prefix test with a word-boundary check. word must be lowercase, since only text
// is lowered. "BODY.x" matches "body", but "bodyx" and "body-x" do not.
bool StartsWithWord(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return i == text.size() ||
           !(std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-' || text[i] == '_');
}

// Examples with scope ".s": "p" gives ".s p"; "html body p" gives ".s p"; "body.x p" gives ".s p";
// "html > body" gives ".s".
std::string ScopeSelector(const std::string& selector, const std::string& scope) {
    std::string rest = selector;
    // "html body p", "body.x p", "html > body" all name the document's root: the scope stands for it.
    bool root = false;
    // "html" is tried before "body", so "html body" and "html > body" are both consumed, while
    // "body html" keeps its "html".
    for (const char* word : {"html", "body"}) {
        std::string trimmed = Trim(rest);
        if (StartsWithWord(trimmed, word)) {
            rest = trimmed.substr(std::char_traits<char>::length(word));
            root = true;
            const std::string next = Trim(rest);
            if (!next.empty() && next[0] == '>')
                rest = next.substr(1);
        }
    }
    if (root) {
        // A class or pseudo-class right after "body" qualifies the root; there is nothing to qualify.
        if (!rest.empty() && (rest[0] == '.' || rest[0] == ':' || rest[0] == '[' || rest[0] == '#'))
            rest = Trim(rest.substr(rest.find_first_of(" \t\r\n>+~") == std::string::npos
                                        ? rest.size()
                                        : rest.find_first_of(" \t\r\n>+~")));
        // Whatever is left after the root words is a descendant selector. Nothing left means the
        // selector was the root itself.
        rest = Trim(rest);
        return rest.empty() ? scope : scope + " " + rest;
    }
    return scope + " " + Trim(rest);
}

// Scans from one '{' or ';' to the next. A ';' before any '{' ends a statement, which is skipped.
// A '{' starts a block whose end BlockEnd finds, so the body holds any nested rules.
std::vector<StyleRule> RulesOf(const std::string& css) {
    std::vector<StyleRule> rules;
    std::size_t i = 0;
    while (i < css.size()) {
        const std::size_t open = css.find_first_of("{;", i);
        if (open == std::string::npos)
            break;
        const std::string prelude = Trim(css.substr(i, open - i));
        if (css[open] == ';') { // a statement such as @import or @charset: none is kept
            i = open + 1;
            continue;
        }
        const std::size_t end = BlockEnd(css, open);
        // The body excludes both braces. For "a{x}", open is 1 and end is 4, so the body is
        // css.substr(2, 1), which is "x".
        const std::string body = css.substr(open + 1, end > open + 1 ? end - open - 2 : 0);
        i = end;
        // A block with no prelude, such as a stray "{...}", is dropped. So every rule kept has a
        // non-empty prelude, which ScopeRules relies on when it reads prelude[0].
        if (!prelude.empty())
            rules.push_back({prelude, body});
    }
    return rules;
}

std::string ScopeRules(const std::string& css, const std::string& scope,
                       const std::function<std::string(const std::string&)>& rewriteUrl) {
    std::string result;
    // Each rule is handled as follows: an @-rule is kept, recursed into or dropped by its name;
    // otherwise every selector is scoped and the body's url() values are rewritten.
    for (const auto& [prelude, body] : RulesOf(css)) {
        if (prelude[0] == '@') {
            // Conditional groups keep their condition and have their inner rules scoped
            // recursively, so "@media print { p {} }" gives "@media print {\n.s p {}\n}".
            if (StartsWithWord(prelude, "@media") || StartsWithWord(prelude, "@supports"))
                result += prelude + " {\n" + ScopeRules(body, scope, rewriteUrl) + "}\n";
            else if (StartsWithWord(prelude, "@font-face"))
                result += prelude + " {" + RewriteStyleUrls(body, rewriteUrl) + "}\n";
            continue; // @page and anything unknown style the printed page, not this one
        }
        // Empty selectors, for example from "a,,b", are left out of the joined list.
        std::string selectors;
        for (const std::string& selector : SplitSelectors(prelude)) {
            if (selector.empty())
                continue;
            if (!selectors.empty())
                selectors += ", ";
            selectors += ScopeSelector(selector, scope);
        }
        // A rule whose selectors were all empty is dropped entirely.
        if (!selectors.empty())
            result += selectors + " {" + RewriteStyleUrls(body, rewriteUrl) + "}\n";
    }
    return result;
}

} // namespace

std::string RewriteStyleUrls(const std::string& style,
                             const std::function<std::string(const std::string&)>& rewriteUrl) {
    std::string result;
    std::size_t copied = 0;
    // The at < 3 test keeps the "url" check from reading before the start of the string.
    for (std::size_t at = 0; (at = style.find('(', at)) != std::string::npos; ++at) {
        if (at < 3 || !(std::tolower(static_cast<unsigned char>(style[at - 3])) == 'u' &&
                        std::tolower(static_cast<unsigned char>(style[at - 2])) == 'r' &&
                        std::tolower(static_cast<unsigned char>(style[at - 1])) == 'l'))
            continue;
        const std::size_t close = style.find(')', at);
        if (close == std::string::npos)
            break;
        std::string value = Trim(style.substr(at + 1, close - at - 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // An empty rewriteUrl leaves the value unchanged, but it is still re-quoted.
        const std::string replaced = rewriteUrl ? rewriteUrl(value) : value;
        // Copies everything up to and including "(" that has not been copied yet.
        result.append(style, copied, at + 1 - copied);
        result += '"';
        for (const char c : replaced) {
            if (c == '"' || c == '\\')
                result += '\\';
            result += c;
        }
        result += '"';
        // The ")" itself is left to the next append. Setting at to close makes the search resume
        // after it.
        copied = close;
        at = close;
    }
    result.append(style, copied, std::string::npos);
    return result;
}

// Comments are removed first, so braces or semicolons inside them cannot split rules.
std::vector<StyleRule> StyleRules(const std::string& css) {
    return RulesOf(WithoutComments(css));
}

std::string ScopeStyleSheet(const std::string& css, const std::string& scope,
                            const std::function<std::string(const std::string&)>& rewriteUrl) {
    std::string scoped = ScopeRules(WithoutComments(css), scope, rewriteUrl);
    // The sheet is written inside a <style> element: "</" must not end it early.
    for (std::size_t at = 0; (at = scoped.find("</", at)) != std::string::npos; at += 3)
        scoped.replace(at, 2, "<\\/");
    // The loop above advances by 3, the length of "<\/", past each replacement so it never finds
    // its own output again. "</style>" becomes "<\/style>", which CSS reads as the same
    // characters.
    return scoped;
}

} // namespace leafsmith
