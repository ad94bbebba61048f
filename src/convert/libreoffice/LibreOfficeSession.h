// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/WordProcessor.h"
#include "convert/libreoffice/CallWatchdog.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "convert/libreoffice/OfficeProcess.h"
#include "convert/libreoffice/PageStarts.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leafsmith::office {

// The word processor on a private headless LibreOffice Writer. Open reads every page start from the
// complete layout of the document as loaded; MarkPageStarts inserts the markers there; ExportHtml
// writes the whole marked document once. The document is never stored.
class LibreOfficeSession : public WordProcessor {
public:
    explicit LibreOfficeSession(const LibreOfficeOptions& options);
    ~LibreOfficeSession() override;
    LibreOfficeSession(const LibreOfficeSession&) = delete;
    LibreOfficeSession& operator=(const LibreOfficeSession&) = delete;

    void Open(const std::string& path, const std::string& linkFolder,
              const std::string& displayName) override;
    [[nodiscard]] int PageCount() const override { return m_pageCount; }
    void MarkPageStarts(const std::string& token) override;
    void ExportHtml(const std::string& htmlPath) override;
    [[nodiscard]] std::vector<FontFace> DescribeFonts(const std::vector<std::string>& families) override;
    void Quit() noexcept override;
    void Interrupt() noexcept override;

    // Stores a copy of the document at `from` as `to` with the office's filter filterName, encrypted
    // with password unless it is empty.
    void Export(const std::string& from, const std::string& to, const std::string& filterName,
                const std::string& password = "");

private:
    // linkFolder: absolute; relative links of an HTML document resolve against it. displayName names
    // the document in messages.
    [[nodiscard]] css::uno::Reference<css::lang::XComponent>
    Load(const std::string& absolutePath, const std::string& linkFolder, const std::string& displayName);
    // Runs one operation under the watchdog; UNO failures become leafsmith::Error naming `what`.
    void Run(const std::string& what, const std::function<void()>& operation);
    void CloseSource() noexcept;

    LibreOfficeOptions m_options;
    std::unique_ptr<OfficeProcess> m_process;
    std::unique_ptr<CallWatchdog> m_watchdog;
    std::atomic<bool> m_interrupted{false};
    css::uno::Reference<css::uno::XComponentContext> m_context;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;

    css::uno::Reference<css::lang::XComponent> m_source;
    std::string m_displayName;
    int m_pageCount = 0;
    std::vector<PageStart> m_starts;
    bool m_quit = false;
};

} // namespace leafsmith::office
