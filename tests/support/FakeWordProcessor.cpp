#include "support/FakeWordProcessor.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"

#include <algorithm>

namespace leafsmith::test {

FakeWordProcessor::FakeWordProcessor(std::shared_ptr<FakeLog> log, FakeFaults faults)
    : m_log(std::move(log)), m_faults(std::move(faults)) {}

void FakeWordProcessor::Call(const std::string& operation) {
    m_log->calls.push_back(operation);
    if (operation == m_faults.failOn &&
        std::count(m_log->calls.begin(), m_log->calls.end(), operation) == m_faults.failOnCall)
        throw Error("Fake failure in " + operation);
}

void FakeWordProcessor::Open(const std::string& path, const std::string& linkFolder) {
    Call("Open");
    m_log->linkFolder = linkFolder;
    if (!FileExists(path))
        throw Error("Cannot open the document \"" + path + "\".");
    const std::string text = ReadWholeFile(path);
    m_pages.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t feed = text.find('\f', start);
        m_pages.push_back(text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos)
            break;
        start = feed + 1;
    }
    m_openedPages = static_cast<int>(m_pages.size());
    m_cursor = m_selection = 0;
}

int FakeWordProcessor::PageCount() const {
    return m_faults.reportPageCount ? m_openedPages : 0;
}

void FakeWordProcessor::GoToNextPage() {
    Call("GoToNextPage");
    // On the last page there is no next page and the insertion point stays at the start.
    m_cursor = m_pages.size() > 1 ? 1 : 0;
}

void FakeWordProcessor::ExtendSelectionToStart() {
    Call("ExtendSelectionToStart");
    m_selection = m_cursor;
}

bool FakeWordProcessor::Cut() {
    Call("Cut");
    if (m_selection == 0)
        return false;
    m_clipboard.assign(m_pages.begin(), m_pages.begin() + static_cast<std::ptrdiff_t>(m_selection));
    m_pages.erase(m_pages.begin(), m_pages.begin() + static_cast<std::ptrdiff_t>(m_selection));
    m_cursor = m_selection = 0;
    return true;
}

void FakeWordProcessor::SelectWholeStory() {
    Call("SelectWholeStory");
    m_selection = m_pages.size();
}

void FakeWordProcessor::Copy() {
    Call("Copy");
    m_clipboard.assign(m_pages.begin(), m_pages.begin() + static_cast<std::ptrdiff_t>(m_selection));
}

void FakeWordProcessor::AddDocument() {
    Call("AddDocument");
    m_newDocument.clear();
    m_newDocumentActive = true;
}

void FakeWordProcessor::Paste() {
    Call("Paste");
    if (!m_newDocumentActive)
        throw Error("Fake: paste into the source document");
    m_newDocument.insert(m_newDocument.end(), m_clipboard.begin(), m_clipboard.end());
}

void FakeWordProcessor::SaveAsHtml(const std::string& fragmentPath) {
    Call("SaveAsHtml");
    const std::string stem = FileNamePart(fragmentPath).substr(0, FileNamePart(fragmentPath).rfind('.'));
    const std::string folder =
        fragmentPath.substr(0, fragmentPath.size() - FileNamePart(fragmentPath).size());
    std::vector<std::string> html{"<html>", "<body>"};
    for (const std::string& page : m_newDocument) {
        for (const std::string& line : SplitLines(page)) {
            if (line.rfind("picture:", 0) == 0) {
                const std::string name = line.substr(8);
                CreateFolders(folder + stem + "_files");
                WriteWholeFile(folder + stem + "_files/" + name, "picture " + name);
                html.push_back("<img src=\"" + stem + "_files/" + name + "\">");
            } else {
                html.push_back("<p>" + line + "</p>");
            }
        }
    }
    html.push_back("</body>");
    html.push_back("</html>");
    WriteWholeFile(fragmentPath, JoinLines(html));
}

void FakeWordProcessor::CloseWindow() {
    Call("CloseWindow");
    m_newDocumentActive = false;
}

void FakeWordProcessor::Quit() noexcept {
    m_log->calls.push_back("Quit");
    ++m_log->quits;
}

WordProcessorFactory MakeFakeFactory(std::shared_ptr<FakeLog> log, FakeFaults faults) {
    return [log, faults]() -> std::unique_ptr<WordProcessor> {
        log->calls.push_back("Start");
        ++log->starts;
        if (faults.failOn == "Start")
            throw Error("Fake failure in Start");
        return std::make_unique<FakeWordProcessor>(log, faults);
    };
}

std::string FakeDocumentText(const std::vector<std::string>& pages) {
    std::string text;
    for (std::size_t i = 0; i < pages.size(); ++i)
        text += (i ? "\f" : "") + pages[i];
    return text;
}

} // namespace leafsmith::test
