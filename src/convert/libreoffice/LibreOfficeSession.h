#pragma once

#include "convert/WordProcessor.h"
#include "convert/libreoffice/CallWatchdog.h"
#include "convert/libreoffice/LibreOfficeWriter.h"
#include "convert/libreoffice/OfficeProcess.h"
#include "convert/libreoffice/PageMap.h"

#include <com/sun/star/datatransfer/XTransferable.hpp>
#include <com/sun/star/datatransfer/XTransferableSupplier.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace leafsmith::office {

// Properties of a built-in style whose source definition differs from a blank document's.
struct StyleChange {
    ::rtl::OUString family;
    ::rtl::OUString name;
    css::uno::Sequence<::rtl::OUString> names; // in the order of the style's property set info
    css::uno::Sequence<css::uno::Any> values;
};

// The word processor on a private headless LibreOffice Writer. Page starts are read from the layout
// of the document as opened; Cut hands out the first page of what is left and moves the start of
// what is left on to the next page start, so the source keeps its layout and is never stored.
class LibreOfficeSession : public WordProcessor {
public:
    explicit LibreOfficeSession(const LibreOfficeOptions& options);
    ~LibreOfficeSession() override;
    LibreOfficeSession(const LibreOfficeSession&) = delete;
    LibreOfficeSession& operator=(const LibreOfficeSession&) = delete;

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

    // Stores a copy of the document at `from` as `to` with the office's filter filterName.
    void Export(const std::string& from, const std::string& to, const std::string& filterName);

private:
    // linkFolder: absolute; relative links of an HTML document resolve against it.
    [[nodiscard]] css::uno::Reference<css::lang::XComponent> Load(const std::string& absolutePath,
                                                                  const std::string& linkFolder);
    // Runs one operation under the watchdog; UNO failures become leafsmith::Error naming `what`.
    void Run(const std::string& what, const std::function<void()>& operation);
    void TakeClipboard(int firstPage, int lastPage);
    void CloseSource() noexcept;
    void FindSourceStyles();

    LibreOfficeOptions m_options;
    std::unique_ptr<OfficeProcess> m_process;
    std::unique_ptr<CallWatchdog> m_watchdog;
    std::string m_stagingFolder;
    css::uno::Reference<css::uno::XComponentContext> m_context;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;

    css::uno::Reference<css::lang::XComponent> m_source;
    css::uno::Reference<css::text::XText> m_sourceBody;
    css::uno::Reference<css::text::XTextRangeCompare> m_sourceCompare;
    css::uno::Reference<css::view::XSelectionSupplier> m_sourceSelection;
    css::uno::Reference<css::datatransfer::XTransferableSupplier> m_sourceTransfer;
    std::optional<PageMap> m_pages;
    int m_nextPage = 0;     // the first page of what is left
    int m_selectedEnd = 0;  // the selection ends before this page
    int m_insertionEnd = 0; // where GoToNextPage left the insertion point

    css::uno::Reference<css::datatransfer::XTransferable> m_clipboard;
    PageSlice m_clipboardSlice;
    bool m_clipboardEmpty = true;

    std::vector<StyleChange> m_styleChanges; // set on every page document before the paste
    css::uno::Reference<css::lang::XComponent> m_newDocument;
    bool m_quit = false;
};

} // namespace leafsmith::office
