// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/BrowserMeasure.h"

#include "browser/Command.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace leafsmith::test {
namespace {

std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    for (const unsigned char c : fs::absolute(path).lexically_normal().string()) {
        if (std::isalnum(c) || std::string("/-._~").find(static_cast<char>(c)) != std::string::npos) {
            url += static_cast<char>(c);
        } else {
            static const char* const hex = "0123456789ABCDEF";
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// A JavaScript string literal.
std::string Literal(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '<')
            literal += "\\u00" + std::string(c == '"' ? "22" : c == '\\' ? "5c" : "3c");
        else if (c == '\n')
            literal += "\\n";
        else
            literal += c;
    }
    return literal + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string list = "[";
    for (const std::string& item : items)
        list += (list.size() > 1 ? "," : "") + Literal(item);
    return list + "]";
}

std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},          {"&gt;", ">"},
                                                            {"&quot;", "\""},       {"&#39;", "'"},
                                                            {"&nbsp;", "\xC2\xA0"}, {"&amp;", "&"}};
    // "&amp;" is replaced last, so "&amp;lt;" ends as the text "&lt;" and not "<". After each
    // replacement the search moves one byte past its start, so an inserted "&" is not read again
    // as the start of an entity.
    for (const auto& [entity, character] : entities)
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
            text.replace(at, std::char_traits<char>::length(entity), character);
    return text;
}

} // namespace

std::string PageMeasurements::Text(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

double PageMeasurements::Number(const std::string& key) const {
    const std::string text = Text(key);
    // Text that is present but not a number becomes 0 through strtod, not NaN.
    return text.empty() ? std::nan("") : std::strtod(text.c_str(), nullptr);
}

std::string ChromiumPath() {
    const char* configured = std::getenv("LEAFSMITH_CHROMIUM");
    // An empty variable counts as unset.
    return configured && *configured ? configured : "/usr/bin/chromium";
}

std::vector<PageMeasurements> MeasurePages(const MeasureRequest& request) {
    if (!fs::exists(ChromiumPath()))
        throw std::runtime_error(ChromiumPath() + " is missing: install the Debian package chromium.");
    // The process id keeps test processes that run at the same time from sharing a folder.
    const fs::path folder = fs::temp_directory_path() / ("leafsmith-measure-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(std::rand()));
    // The browser gets its own profile folder inside the temporary folder, so that profile is
    // removed together with the harness.
    fs::create_directories(folder / "profile");
    std::ostringstream page;
    // The probe and font lists are set as window globals before the measuring script loads, so the
    // script can read them. Each page then gets an iframe of windowWidth by 2000 pixels, in
    // request order.
    page << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><script>\nwindow.leafsmithProbes = "
         << List(request.probes) << ";\nwindow.leafsmithFonts = " << List(request.fonts)
         << ";\n</script>\n<script src=\"" << FileUrl(LEAFSMITH_MEASURE_SCRIPT)
         << "\"></script></head><body style=\"margin: 0\">\n";
    for (const std::string& path : request.pages)
        page << "<iframe src=\"" << FileUrl(path) << "\" style=\"border: 0; display: block\" width=\""
             << request.windowWidth << "\" height=\"2000\"></iframe>\n";
    page << "</body></html>\n";
    const fs::path harness = folder / "measure.htm";
    std::ofstream(harness) << page.str();

    // --dump-dom prints the DOM after the load to standard output, and CommandOutput returns that
    // text. The host resolver rule makes every host name fail to resolve, and the window is 20
    // pixels wider than the frames.
    const std::string dom = CommandOutput(
        ShellQuoted(ChromiumPath()) +
        " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --allow-file-access-from-files --hide-scrollbars"
        " --host-resolver-rules=\"MAP * ~NOTFOUND\""
        " --window-size=" +
        std::to_string(request.windowWidth + 20) +
        ",1000 --user-data-dir=" + ShellQuoted((folder / "profile").string()) + " --dump-dom " +
        ShellQuoted(FileUrl(harness.string())) + " 2>/dev/null");
    std::error_code ignored;
    // The folder is removed before the output is parsed. The error_code overload keeps a failed
    // removal from throwing.
    fs::remove_all(folder, ignored);

    const std::string open = "<pre id=\"leafsmith-measurements\">";
    const std::size_t begin = dom.find(open);
    const std::size_t end = dom.find("</pre>", begin);
    if (begin == std::string::npos || end == std::string::npos)
        throw std::runtime_error("The browser gave no measurements for the pages.");
    std::vector<PageMeasurements> pages(request.pages.size());
    // The pre element's text comes back HTML-escaped in the dumped DOM, so it is unescaped before
    // it is split into lines.
    std::istringstream lines(Unescaped(dom.substr(begin + open.size(), end - begin - open.size())));
    // Each line is "index<TAB>key<TAB>value", and the value keeps any later tabs. For example,
    // "1\tcontent.width\t960" sets pages[1] "content.width" to "960". Lines without two tabs and
    // indexes past the page count are dropped, and a repeated key keeps its last value.
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        const std::size_t second = line.find('\t', tab + 1);
        if (tab == std::string::npos || second == std::string::npos)
            continue;
        const std::size_t index = std::stoul(line.substr(0, tab));
        if (index < pages.size())
            pages[index].values[line.substr(tab + 1, second - tab - 1)] = line.substr(second + 1);
    }
    return pages;
}

} // namespace leafsmith::test
