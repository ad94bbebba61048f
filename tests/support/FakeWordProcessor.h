#pragma once

#include "convert/WordProcessor.h"

#include <memory>
#include <string>
#include <vector>

namespace leafsmith::test {

// What the fake did, shared between a test and the instances its factory makes.
struct FakeLog {
    std::vector<std::string> calls; // operation names in order
    int starts = 0;
    int quits = 0;
    std::string linkFolder; // what the last Open was given
};

// Faults to inject: the failOnCall-th call of operation failOn throws leafsmith::Error.
struct FakeFaults {
    std::string failOn; // "Start", "Open", "Cut", "SaveAsHtml", ...
    int failOnCall = 1;
    bool reportPageCount = true; // false: PageCount() answers 0, as a layer that cannot tell
};

// An in-memory word processor. A document is a text file whose pages are separated by form feeds
// ("\f"); within a page, a line "picture:NAME" is a picture NAME and every other line a paragraph.
class FakeWordProcessor : public WordProcessor {
public:
    FakeWordProcessor(std::shared_ptr<FakeLog> log, FakeFaults faults);

    void Open(const std::string& path, const std::string& linkFolder) override;
    [[nodiscard]] int PageCount() const override;
    void GoToNextPage() override;
    void ExtendSelectionToStart() override;
    [[nodiscard]] bool Cut() override;
    void SelectWholeStory() override;
    void Copy() override;
    void AddDocument() override;
    void Paste() override;
    void SaveAsHtml(const std::string& fragmentPath) override;
    void CloseWindow() override;
    void Quit() noexcept override;

private:
    void Call(const std::string& operation);

    std::shared_ptr<FakeLog> m_log;
    FakeFaults m_faults;
    std::vector<std::string> m_pages; // what is left of the source document
    int m_openedPages = 0;
    std::size_t m_cursor = 0;    // page boundary of the insertion point
    std::size_t m_selection = 0; // pages selected from the start
    std::vector<std::string> m_clipboard;
    std::vector<std::string> m_newDocument;
    bool m_newDocumentActive = false;
};

[[nodiscard]] WordProcessorFactory MakeFakeFactory(std::shared_ptr<FakeLog> log, FakeFaults faults = {});

// A fake document of the given pages, joined with form feeds.
[[nodiscard]] std::string FakeDocumentText(const std::vector<std::string>& pages);

} // namespace leafsmith::test
