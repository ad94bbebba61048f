// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeWordProcessor.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "convert/PageMarker.h"

#include <algorithm>
#include <filesystem>

namespace leafsmith::test {
namespace {

// Escapes <, > and & so a plain text line cannot turn into markup in the export.
std::string Escaped(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (c == '<')
            result += "&lt;";
        else if (c == '>')
            result += "&gt;";
        else if (c == '&')
            result += "&amp;";
        else
            result += c;
    }
    return result;
}

// A linked picture as the office's export writes it: the link resolved against the document's folder,
// then written relative to the export when the two share their first folder, else absolute.
std::string AsTheOfficeLinks(const std::string& link, const std::string& linkFolder,
                             const std::string& exportFolder) {
    namespace fs = std::filesystem;
    // A colon before the first slash marks a scheme such as http: or data:, and such links are
    // returned unchanged unless they start with file:. With no slash at all, find gives npos and
    // any colon counts.
    const std::size_t colon = link.find(':');
    if (colon != std::string::npos && colon < link.find('/') && link.compare(0, 5, "file:") != 0)
        return link; // http:, data: ...
    std::string path = link.compare(0, 7, "file://") == 0 ? link.substr(7) : link;
    // Relative links are resolved against the link folder before being normalised.
    const fs::path absolute =
        (fs::path(path).is_relative() ? fs::path(linkFolder) / path : fs::path(path)).lexically_normal();
    const fs::path folder = fs::path(exportFolder).lexically_normal();
    // For "/a/doc/l.gif" this gives "a". With the export folder "/a/work/", that link comes out as
    // "../doc/l.gif", while "/etc/x" shares no first folder and stays "/etc/x".
    const auto first = [](const fs::path& p) { // the first folder below the root
        auto part = p.begin();
        if (part != p.end())
            ++part;
        return part != p.end() ? *part : fs::path();
    };
    return first(absolute) == first(folder) ? absolute.lexically_relative(folder).string()
                                            : absolute.string();
}

} // namespace

FakeWordProcessor::FakeWordProcessor(std::shared_ptr<FakeLog> log, FakeFaults faults)
    : m_log(std::move(log)), m_faults(std::move(faults)) {}

// Logs every operation, then throws when it is the failOn operation and its count in the shared
// log equals failOnCall. That count includes calls by earlier processors from the same factory.
void FakeWordProcessor::Call(const std::string& operation) {
    m_log->calls.push_back(operation);
    if (operation == m_faults.failOn &&
        std::count(m_log->calls.begin(), m_log->calls.end(), operation) == m_faults.failOnCall)
        throw Error("Fake failure in " + operation);
}

void FakeWordProcessor::Open(const std::string& path, const std::string& linkFolder,
                             const std::string& displayName) {
    // Logged first, so a failing Open still shows in the calls.
    Call("Open");
    m_log->linkFolder = linkFolder;
    m_log->displayName = displayName;
    // An empty link folder means links resolve against the document's own folder.
    m_linkFolder = linkFolder.empty() ? std::filesystem::path(path).parent_path().string() : linkFolder;
    if (!FileExists(path))
        throw Error("Cannot open the document \"" + displayName + "\".");
    const std::string text = ReadWholeFile(path);
    m_pages.clear();
    std::size_t start = 0;
    // Splits on form feeds. Text with no feed is one page, empty text is one empty page, and a
    // trailing feed adds an empty last page.
    for (;;) {
        const std::size_t feed = text.find('\f', start);
        m_pages.push_back(text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos)
            break;
        start = feed + 1;
    }
}

int FakeWordProcessor::PageCount() const {
    // A negative fault value means the real count; a set value lets a test claim more pages than
    // the text holds.
    return m_faults.pageCount >= 0 ? m_faults.pageCount : static_cast<int>(m_pages.size());
}

void FakeWordProcessor::MarkPageStarts(const std::string& token) {
    Call("MarkPageStarts");
    // Only stored here; ExportHtml puts a marker built from this token on every page after the
    // first.
    m_token = token;
}

void FakeWordProcessor::ExportHtml(const std::string& htmlPath) {
    Call("ExportHtml");
    // The hook runs before anything is written, so a stop requested there leaves no HTML file.
    if (m_faults.duringExport)
        m_faults.duringExport();
    // Keeps the trailing slash. With no slash, rfind gives npos, npos+1 wraps to 0 and the folder
    // is empty.
    const std::string folder = htmlPath.substr(0, htmlPath.rfind('/') + 1);
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"content-type\" "
                       "content=\"text/html; charset=utf-8\"/>\n<style type=\"text/css\">\n"
                       "p { margin-bottom: 0.1in }\na:link { color: #000080 }\n</style>\n</head>\n"
                       "<body lang=\"en-US\" link=\"#000080\">\n";
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        const std::string marker =
            page == 0 || m_token.empty()
                ? std::string()
                : "<span style=\"display: none\">" + PageMarker(m_token, static_cast<int>(page)) + "</span>";
        // Tracks whether this page's marker has been placed; the marker goes into the first line
        // that takes it.
        bool marked = marker.empty();
        for (const std::string& line : SplitLines(m_pages[page])) {
            std::string out;
            // A picture line writes a PNG beside the HTML under the given name.
            if (line.rfind("picture:", 0) == 0) {
                const std::string name = line.substr(8);
                WriteWholeFile(folder + name, TinyPng());
                out = "<p>" + std::string(marked ? "" : marker) + "<img src=\"" + name + "\"></p>";
                marked = true;
            } else if (line.rfind("link:", 0) == 0) {
                out = "<p>" + std::string(marked ? "" : marker) + "<img src=\"" +
                      AsTheOfficeLinks(line.substr(5), m_linkFolder, folder) + "\"></p>";
                marked = true;
            } else if (line.rfind("html:", 0) == 0) {
                out = line.substr(5);
                // Raw HTML takes the marker only at a {marker} placeholder; without one, the
                // marker waits for a later line.
                if (const std::size_t at = out.find("{marker}"); at != std::string::npos) {
                    out.replace(at, 8, marked ? "" : marker);
                    marked = true;
                }
            } else {
                out = "<p>" + std::string(marked ? "" : marker) + Escaped(line) + "</p>";
                marked = true;
            }
            html += out + "\n";
        }
        // A page where no line took the marker gets an empty paragraph holding it.
        if (!marked)
            html += "<p>" + marker + "</p>\n";
    }
    html += "</body>\n</html>\n";
    WriteWholeFile(htmlPath, html);
}

// Logs the Quit and counts it; FailuresQuitTheWordProcessor compares this count with the starts.
void FakeWordProcessor::Quit() noexcept {
    m_log->calls.push_back("Quit");
    ++m_log->quits;
}

// Counts only and is never added to the calls list.
void FakeWordProcessor::Interrupt() noexcept {
    ++m_log->interrupts;
}

WordProcessorFactory MakeFakeFactory(std::shared_ptr<FakeLog> log, FakeFaults faults) {
    // Captures log and faults by copy. Each call logs Start and builds a new processor sharing the
    // same log, unless Start is the failing operation.
    return [log, faults]() -> std::unique_ptr<WordProcessor> {
        log->calls.push_back("Start");
        ++log->starts;
        if (faults.failOn == "Start")
            throw Error("Fake failure in Start");
        return std::make_unique<FakeWordProcessor>(log, faults);
    };
}

// Joins pages with form feeds, the reverse of the split in Open.
std::string FakeDocumentText(const std::vector<std::string>& pages) {
    std::string text;
    for (std::size_t i = 0; i < pages.size(); ++i)
        text += (i ? "\f" : "") + pages[i];
    return text;
}

std::string TinyPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
        0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // Built with an explicit length, so a zero byte in the table does not end the string.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace leafsmith::test
