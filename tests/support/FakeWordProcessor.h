// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WordProcessor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leafsmith::test {

// What the fake did, shared between a test and the instances its factory makes.
struct FakeLog {
    std::vector<std::string> calls; // operation names in order
    int starts = 0;
    int quits = 0;
    int interrupts = 0;
    std::string linkFolder;  // what the last Open was given
    std::string displayName; // likewise
};

// Faults to inject: the failOnCall-th call of operation failOn throws leafsmith::Error.
struct FakeFaults {
    FakeFaults() = default;
    FakeFaults(std::string operation, int call = 1) : failOn(std::move(operation)), failOnCall(call) {}

    std::string failOn; // "Start", "Open", "MarkPageStarts", "ExportHtml"
    int failOnCall = 1;
    int pageCount = -1; // >= 0: what PageCount() answers instead of the document's pages
    // Runs inside ExportHtml before the export is written (e.g. to request a stop meanwhile).
    std::function<void()> duringExport;
    std::vector<std::string> warnings; // what Warnings() answers
};

// An in-memory word processor. A document is a text file whose pages are separated by form feeds
// ("\f"). Within a page, a line "picture:NAME" is a picture the document holds (exported as a small PNG
// NAME beside the export), "link:REF" a picture linked as REF, "html:..." raw HTML (where "{marker}"
// stands, the page's start marker goes), and every other line a paragraph.
class FakeWordProcessor : public WordProcessor {
public:
    FakeWordProcessor(std::shared_ptr<FakeLog> log, FakeFaults faults);

    void Open(const std::string& path, const std::string& linkFolder,
              const std::string& displayName) override;
    [[nodiscard]] int PageCount() const override;
    void MarkPageStarts(const std::string& token) override;
    void ExportHtml(const std::string& htmlPath) override;
    void Quit() noexcept override;
    void Interrupt() noexcept override;
    [[nodiscard]] std::vector<std::string> Warnings() const override { return m_faults.warnings; }

private:
    void Call(const std::string& operation);

    std::shared_ptr<FakeLog> m_log;
    FakeFaults m_faults;
    std::vector<std::string> m_pages;
    std::string m_token;
};

[[nodiscard]] WordProcessorFactory MakeFakeFactory(std::shared_ptr<FakeLog> log, FakeFaults faults = {});

// A fake document of the given pages, joined with form feeds.
[[nodiscard]] std::string FakeDocumentText(const std::vector<std::string>& pages);

// A small valid PNG picture.
[[nodiscard]] std::string TinyPng();

} // namespace leafsmith::test
