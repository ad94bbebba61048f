// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WordProcessor.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "convert/libreoffice/OfficeInstance.h"
#include "convert/libreoffice/PageStarts.h"

#include <com/sun/star/lang/XComponent.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace leafsmith::office {

// Where a session gets its office from: a private one per session, or one kept for many builds.
class OfficeSource {
public:
    virtual ~OfficeSource() = default;
    // A running office whose jail shows documentFolder (and writableFolder read-write, when not "");
    // throws leafsmith::Error when none can be started. Gives up (throwing) soon once stop is set.
    [[nodiscard]] virtual std::shared_ptr<OfficeInstance> Acquire(const std::string& documentFolder,
                                                                  const std::string& writableFolder,
                                                                  const std::atomic<bool>& stop) = 0;
    // The session is done with the office. Never throws.
    virtual void Release(std::shared_ptr<OfficeInstance> office) noexcept = 0;
};

// Starts an office for every Acquire and ends it at Release.
class PrivateOfficeSource : public OfficeSource {
public:
    explicit PrivateOfficeSource(const LibreOfficeOptions& options);
    [[nodiscard]] std::shared_ptr<OfficeInstance> Acquire(const std::string& documentFolder,
                                                          const std::string& writableFolder,
                                                          const std::atomic<bool>& stop) override;
    void Release(std::shared_ptr<OfficeInstance> office) noexcept override;

private:
    LibreOfficeOptions m_options;
    std::string m_programFolder;
};

// The word processor on a headless LibreOffice Writer from source, started on the first Open in a jail
// that shows the document's folder. Open reads every page start from the complete layout of the
// document as loaded; MarkPageStarts inserts the markers there; ExportHtml writes the whole marked
// document once. Documents are copied into the office's exchange folder and exports come out of it;
// the document is never stored.
class LibreOfficeSession : public WordProcessor {
public:
    explicit LibreOfficeSession(std::shared_ptr<OfficeSource> source);
    ~LibreOfficeSession() override;
    LibreOfficeSession(const LibreOfficeSession&) = delete;
    LibreOfficeSession& operator=(const LibreOfficeSession&) = delete;

    void Prepare(const std::string& linkFolder) override;
    void Open(const std::string& path, const std::string& linkFolder,
              const std::string& displayName) override;
    [[nodiscard]] int PageCount() const override { return m_pageCount; }
    void MarkPageStarts(const std::string& token) override;
    void ExportHtml(const std::string& htmlPath) override;
    void ExportText(const std::string& textPath) override;
    [[nodiscard]] std::vector<FontFace> DescribeFonts(const std::vector<std::string>& families) override;
    void Quit() noexcept override;
    void Interrupt() noexcept override;
    [[nodiscard]] std::vector<std::string> Warnings() const override;

    // Stores a copy of the document at `from` as `to` with the office's filter filterName, encrypted
    // with password unless it is empty.
    void Export(const std::string& from, const std::string& to, const std::string& filterName,
                const std::string& password = "");

private:
    // The office for a document in documentFolder: the one held when its jail shows that folder (and
    // writableFolder, read-write, when not "").
    OfficeInstance& OfficeFor(const std::string& documentFolder, const std::string& writableFolder = {});
    // Copies the document into a new folder of the office's exchange folder and loads it from there.
    // linkFolder: absolute; relative links of an HTML document resolve against it. displayName names the
    // document in messages.
    [[nodiscard]] css::uno::Reference<css::lang::XComponent>
    Load(OfficeInstance& office, const std::string& absolutePath, const std::string& linkFolder,
         const std::string& displayName, bool copy = true);
    // Loads an HTML document as the office prints it: a copy without the metas the office cannot open
    // hidden, as a Writer/Web document. Arguments as for Load.
    [[nodiscard]] css::uno::Reference<css::lang::XComponent>
    LoadWeb(OfficeInstance& office, const std::string& absolutePath, const std::string& linkFolder);
    // Opens the document, reads its page count and page starts; `web`: an HTML document as printed.
    void OpenIn(OfficeInstance& office, const std::string& absolutePath, const std::string& linkFolder,
                const std::string& displayName, bool web);
    // Stores document through the exchange folder at `to`, with relative links as seen from `to`; while
    // complete says no, up to three times more. Failures name `what` was done.
    void Store(OfficeInstance& office, const css::uno::Reference<css::lang::XComponent>& document,
               const std::string& to, const std::string& filterName, const std::string& password,
               const std::string& what, const std::function<bool(const std::string& written)>& complete = {},
               bool throughExchange = true, const std::string& filterOptions = {});
    // Closes the document and removes its copy.
    void CloseSource() noexcept;
    void DropExchanges() noexcept;
    void ReleaseOffice() noexcept;

    std::shared_ptr<OfficeSource> m_source;
    std::atomic<bool> m_interrupted{false};
    mutable std::mutex m_officeMutex; // Interrupt() reads m_office from another thread
    std::shared_ptr<OfficeInstance> m_office;
    std::vector<std::string> m_exchanges; // folders of ours in the office's exchange folder
    // The exchange folder of the open document's copy, and the folder the document lies in.
    std::pair<std::string, std::string> m_opened;

    css::uno::Reference<css::lang::XComponent> m_document;
    std::string m_displayName;
    int m_pageCount = 0;
    std::vector<PageStart> m_starts;
    std::vector<std::string> m_warnings;
    std::string m_layoutWarning; // about the document open now
    bool m_quit = false;
};

} // namespace leafsmith::office
