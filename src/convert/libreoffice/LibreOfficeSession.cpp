#include "convert/libreoffice/LibreOfficeSession.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "convert/libreoffice/DocumentCheck.h"
#include "convert/libreoffice/HtmlPictures.h"
#include "convert/libreoffice/OfficeConnection.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/PropertyAttribute.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XContentEnumerationAccess.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/datatransfer/XTransferableSupplier.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <atomic>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace css;
namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

const char* const kInstallHint =
    "Install LibreOffice Writer (Debian package libreoffice-writer-nogui) and try again.";

std::string UniquePipeName() {
    static std::atomic<int> counter{0};
    return "leafsmith_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007);
}

void CloseDocument(uno::Reference<lang::XComponent>& document) noexcept {
    try {
        const uno::Reference<util::XCloseable> closeable(document, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else if (document.is())
            document->dispose();
    } catch (...) {
    }
    document.clear();
}

uno::Reference<text::XText> BodyOf(const uno::Reference<lang::XComponent>& document) {
    return uno::Reference<text::XTextDocument>(document, uno::UNO_QUERY_THROW)->getText();
}

uno::Reference<frame::XController> ControllerOf(const uno::Reference<lang::XComponent>& document) {
    return uno::Reference<frame::XModel>(document, uno::UNO_QUERY_THROW)->getCurrentController();
}

std::vector<uno::Reference<uno::XInterface>> BodyElements(const uno::Reference<text::XText>& body) {
    std::vector<uno::Reference<uno::XInterface>> elements;
    const uno::Reference<container::XEnumeration> enumeration =
        uno::Reference<container::XEnumerationAccess>(body, uno::UNO_QUERY_THROW)->createEnumeration();
    while (enumeration->hasMoreElements())
        elements.emplace_back(enumeration->nextElement(), uno::UNO_QUERY);
    return elements;
}

bool IsHtmlFile(const std::string& path) {
    const std::string extension = ExtensionOf(path);
    for (const char* html : {".htm", ".html", ".xhtml", ".shtml"})
        if (EqualsIgnoreAsciiCase(extension, html))
            return true;
    return false;
}

uno::Reference<lang::XComponent> NewDocument(const uno::Reference<frame::XDesktop2>& desktop) {
    uno::Reference<lang::XComponent> document = desktop->loadComponentFromURL(
        "private:factory/swriter", "_blank", 0, Properties({{"Hidden", uno::Any(true)}}));
    if (!document.is())
        throw Error("LibreOffice could not create a new document.");
    return document;
}

// Pictures linked to files (an HTML document's) become part of the document, so that a saved
// page writes them beside itself like any other picture.
void EmbedLinkedPictures(const uno::Reference<lang::XComponent>& document) {
    const uno::Reference<text::XTextGraphicObjectsSupplier> supplier(document, uno::UNO_QUERY);
    if (!supplier.is())
        return;
    const uno::Reference<container::XIndexAccess> pictures(supplier->getGraphicObjects(),
                                                           uno::UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < pictures->getCount(); ++i) {
        const uno::Reference<beans::XPropertySet> picture(pictures->getByIndex(i), uno::UNO_QUERY);
        if (!picture.is())
            continue;
        uno::Reference<graphic::XGraphic> graphic;
        picture->getPropertyValue("Graphic") >>= graphic;
        if (graphic.is())
            picture->setPropertyValue("Graphic", uno::Any(graphic));
    }
}

// One element of the body text: a paragraph or a table. Each call crosses to the office process and
// back, so whether it is a table is asked only when that matters.
struct BodyElement {
    uno::Reference<uno::XInterface> element;
    std::optional<bool> table;
};

bool IsTable(BodyElement& body) {
    if (!body.table)
        body.table = uno::Reference<text::XTextTable>(body.element, uno::UNO_QUERY).is();
    return *body.table;
}

std::vector<BodyElement> BodyElementsOf(const uno::Reference<text::XText>& body) {
    std::vector<BodyElement> elements;
    for (uno::Reference<uno::XInterface>& element : BodyElements(body))
        elements.push_back({std::move(element), std::nullopt});
    return elements;
}

// A paragraph with no text and nothing anchored to it or in it (a picture anchored as a character has
// no text either).
bool IsEmptyParagraph(BodyElement& body) {
    if (IsTable(body))
        return false;
    const uno::Reference<text::XTextRange> paragraph(body.element, uno::UNO_QUERY);
    if (!paragraph.is() || !paragraph->getString().isEmpty())
        return false;
    const uno::Reference<container::XContentEnumerationAccess> anchored(body.element, uno::UNO_QUERY);
    if (anchored.is() &&
        anchored->createContentEnumeration("com.sun.star.text.TextContent")->hasMoreElements())
        return false;
    const uno::Reference<container::XEnumerationAccess> portions(body.element, uno::UNO_QUERY);
    if (!portions.is())
        return true;
    const uno::Reference<container::XEnumeration> each = portions->createEnumeration();
    while (each->hasMoreElements()) {
        const uno::Reference<beans::XPropertySet> portion(each->nextElement(), uno::UNO_QUERY);
        OUString type;
        if (portion.is())
            portion->getPropertyValue("TextPortionType") >>= type;
        if (type != "Text")
            return false;
    }
    return true;
}

void KeepRows(const uno::Reference<uno::XInterface>& element, int first, int end) {
    const uno::Reference<text::XTextTable> table(element, uno::UNO_QUERY_THROW);
    const uno::Reference<table::XTableRows> rows = table->getRows();
    const int count = rows->getCount();
    end = end < 0 ? count : std::min(end, count);
    if (first >= end) {
        table->dispose();
        return;
    }
    if (end < count)
        rows->removeByIndex(end, count - end);
    if (first > 0)
        rows->removeByIndex(0, first);
}

// After a paste: only the pasted pages' rows of tables that cross page ends, and no empty paragraph
// that the new document started with or that the selection's end brought along.
void TidyPastedDocument(const uno::Reference<lang::XComponent>& document, const PageSlice& slice) {
    const uno::Reference<text::XText> body = BodyOf(document);
    std::vector<BodyElement> elements = BodyElementsOf(body);
    const int lastKeep = slice.keepRowsOfLast;
    std::vector<std::size_t> tables;
    if (lastKeep >= 0 || slice.dropLeadingRows > 0)
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (IsTable(elements[i]))
                tables.push_back(i);
    if (!tables.empty()) {
        const bool oneTable = tables.front() == tables.back();
        if (lastKeep >= 0 && !oneTable)
            KeepRows(elements[tables.back()].element, 0, lastKeep);
        if (slice.dropLeadingRows > 0 || (oneTable && lastKeep >= 0))
            KeepRows(elements[tables.front()].element, slice.dropLeadingRows, oneTable ? lastKeep : -1);
        elements = BodyElementsOf(body);
    }
    while (elements.size() > 1 && !IsTable(elements[elements.size() - 2]) &&
           IsEmptyParagraph(elements.back())) {
        const uno::Reference<text::XTextRange> previous(elements[elements.size() - 2].element,
                                                        uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextRange> last(elements.back().element, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextCursor> cursor = body->createTextCursorByRange(previous->getEnd());
        cursor->gotoRange(last->getEnd(), true);
        cursor->setString(OUString());
        elements.pop_back();
    }
    if (elements.size() > 1 && !IsTable(elements[1]) && IsEmptyParagraph(elements.front())) {
        const uno::Reference<text::XTextRange> first(elements.front().element, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextRange> second(elements[1].element, uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextCursor> cursor = body->createTextCursorByRange(first->getStart());
        cursor->gotoRange(second->getStart(), true);
        cursor->setString(OUString());
    }
}

void ApplySourceStyles(const uno::Reference<lang::XComponent>& document,
                       const std::vector<StyleChange>& changes) {
    if (changes.empty())
        return;
    const uno::Reference<container::XNameAccess> families =
        uno::Reference<style::XStyleFamiliesSupplier>(document, uno::UNO_QUERY_THROW)->getStyleFamilies();
    uno::Reference<container::XNameAccess> family;
    OUString familyName;
    for (const StyleChange& change : changes) {
        if (!family.is() || change.family != familyName) {
            family.set(families->getByName(change.family), uno::UNO_QUERY_THROW);
            familyName = change.family;
        }
        uno::Reference<beans::XMultiPropertySet>(family->getByName(change.name), uno::UNO_QUERY_THROW)
            ->setPropertyValues(change.names, change.values);
    }
}

} // namespace

LibreOfficeSession::LibreOfficeSession(const LibreOfficeOptions& options) : m_options(options) {
    RemoveStaleProfiles();
    const std::string programFolder = FindProgramFolder(options.programFolder);
    if (programFolder.empty())
        throw Error(std::string("LibreOffice was not found") +
                    (options.programFolder.empty() ? "" : " in \"" + options.programFolder + "\"") + ". " +
                    kInstallHint);
    const std::string pipeName = UniquePipeName();
    m_process = std::make_unique<OfficeProcess>(programFolder, pipeName);
    m_watchdog = std::make_unique<CallWatchdog>([process = m_process.get()] { process->SignalKill(); });
    m_stagingFolder = m_process->profileFolder() + "/staging";
    {
        // resolve() can block on an office that hangs while starting; the watchdog ends that too.
        ArmedWatchdog armed(*m_watchdog, options.startDeadline + std::chrono::seconds(5));
        m_context = ConnectToOffice(programFolder, pipeName, *m_process, options.startDeadline);
    }
}

LibreOfficeSession::~LibreOfficeSession() {
    Quit();
}

void LibreOfficeSession::Run(const std::string& what, const std::function<void()>& operation) {
    if (m_quit)
        throw Error("LibreOffice has already been ended; cannot " + what + ".");
    std::string failure;
    try {
        ArmedWatchdog armed(*m_watchdog, m_options.callDeadline);
        operation();
        return;
    } catch (const Error&) {
        if (!m_watchdog->Expired() && m_process->IsRunning())
            throw;
    } catch (const uno::Exception& error) {
        failure = ToUtf8(error.Message);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (m_watchdog->Expired())
        throw Error(
            "LibreOffice did not finish to " + what + " within " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_options.callDeadline).count()) +
            " seconds and was stopped. The document may be damaged or too large: open it in LibreOffice "
            "Writer, save it again and retry.");
    if (!m_process->IsRunning())
        throw Error(
            "LibreOffice ended unexpectedly while trying to " + what + " (" + m_process->exitDescription() +
            "). The document may be damaged: open it in LibreOffice Writer, save it again and retry.");
    throw Error("LibreOffice could not " + what + (failure.empty() ? "." : ": " + failure));
}

uno::Reference<lang::XComponent> LibreOfficeSession::Load(const std::string& absolute,
                                                          const std::string& linkFolder) {
    if (!m_desktop.is())
        m_desktop = frame::Desktop::create(m_context);
    const OUString url = ToOUString(FileUrl(absolute));
    uno::Reference<lang::XComponent> document;
    if (IsHtmlFile(absolute)) {
        // Opened by itself, HTML becomes a Writer/Web document, which has no printed pages and whose
        // hidden window crashes a headless office: read it into a new Writer document instead.
        document = NewDocument(m_desktop);
        try {
            const uno::Reference<text::XTextCursor> cursor = BodyOf(document)->createTextCursor();
            uno::Reference<document::XDocumentInsertable>(cursor, uno::UNO_QUERY_THROW)
                ->insertDocumentFromURL(
                    url, Properties({{"FilterName", uno::Any(OUString("HTML (StarWriter)"))},
                                     {"DocumentBaseURL",
                                      uno::Any(ToOUString(FileUrl((fs::path(linkFolder) / "").string())))}}));
            EmbedLinkedPictures(document);
        } catch (const uno::Exception&) {
            CloseDocument(document);
        }
    } else {
        try {
            document = m_desktop->loadComponentFromURL(
                url, "_blank", 0,
                Properties({{"Hidden", uno::Any(true)},
                            {"MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)},
                            {"UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)}}));
        } catch (const lang::IllegalArgumentException&) {
            document.clear(); // "type detection failed": not a format the office knows
        }
    }
    if (!document.is())
        throw Error("\"" + absolute +
                    "\" is not a document that LibreOffice Writer can read, or it is damaged. Choose a .doc, "
                    ".docx, .odt, .rtf, .html or .txt document.");
    return document;
}

void LibreOfficeSession::Export(const std::string& from, const std::string& to,
                                const std::string& filterName) {
    const std::string absolute = fs::absolute(from).lexically_normal().string();
    Run("convert \"" + absolute + "\"", [&] {
        uno::Reference<lang::XComponent> document = Load(absolute, fs::path(absolute).parent_path().string());
        try {
            uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)
                ->storeToURL(ToOUString(FileUrl(fs::absolute(to).lexically_normal().string())),
                             Properties({{"FilterName", uno::Any(ToOUString(filterName))},
                                         {"Overwrite", uno::Any(true)}}));
        } catch (...) {
            CloseDocument(document);
            throw;
        }
        CloseDocument(document);
    });
}

void LibreOfficeSession::Open(const std::string& path, const std::string& linkFolder) {
    const std::string absolute = fs::absolute(path).lexically_normal().string();
    const std::string links =
        linkFolder.empty() ? fs::path(absolute).parent_path().string() : fs::absolute(linkFolder).string();
    if (!FileExists(absolute))
        throw Error("Cannot open the document \"" + absolute + "\": there is no such file.");
    Run("open the document \"" + absolute + "\"", [&] {
        CloseSource();
        uno::Reference<lang::XComponent> document = Load(absolute, links);
        m_source = document;
        OUString filter;
        for (const beans::PropertyValue& argument :
             uno::Reference<frame::XModel>(document, uno::UNO_QUERY_THROW)->getArgs())
            if (argument.Name == "FilterName")
                argument.Value >>= filter;
        if (IsHtmlFile(absolute))
            filter = "HTML (StarWriter)";
        const uno::Reference<lang::XServiceInfo> info(document, uno::UNO_QUERY);
        const bool textDocument = info.is() && info->supportsService("com.sun.star.text.TextDocument");
        if (const std::string verdict = CheckLoadedDocument(absolute, ToUtf8(filter), textDocument);
            !verdict.empty())
            throw Error(verdict);

        const uno::Reference<frame::XModel> model(document, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XController> controller = model->getCurrentController();
        m_pages = PageMap::Read(model, controller);
        FindSourceStyles();
        // Asked for once: every call crosses to the office process and back.
        m_sourceBody = BodyOf(document);
        m_sourceCompare.set(m_sourceBody, uno::UNO_QUERY_THROW);
        m_sourceSelection.set(controller, uno::UNO_QUERY_THROW);
        m_sourceTransfer.set(controller, uno::UNO_QUERY_THROW);
        // Without these every selection lays out and records the rest of the document again.
        model->lockControllers();
        const uno::Reference<document::XUndoManagerSupplier> undo(document, uno::UNO_QUERY);
        if (undo.is())
            undo->getUndoManager()->lock();
        m_nextPage = m_selectedEnd = m_insertionEnd = 0;
    });
}

int LibreOfficeSession::PageCount() const {
    return m_pages ? m_pages->PageCount() : 0;
}

void LibreOfficeSession::GoToNextPage() {
    // On the last page of what is left there is no next page: the insertion point stays at its start.
    m_insertionEnd = m_nextPage + 1 < PageCount() ? m_nextPage + 1 : m_nextPage;
}

void LibreOfficeSession::ExtendSelectionToStart() {
    m_selectedEnd = m_insertionEnd;
}

bool LibreOfficeSession::Cut() {
    if (!m_pages || m_selectedEnd <= m_nextPage)
        return false; // nothing selected: no further page follows
    TakeClipboard(m_nextPage, m_selectedEnd);
    m_nextPage = m_selectedEnd;
    m_insertionEnd = m_nextPage;
    return true;
}

void LibreOfficeSession::SelectWholeStory() {
    m_selectedEnd = PageCount();
}

void LibreOfficeSession::Copy() {
    TakeClipboard(m_nextPage, std::max(m_selectedEnd, m_nextPage));
}

void LibreOfficeSession::TakeClipboard(int firstPage, int lastPage) {
    if (!m_pages)
        throw Error("LibreOffice has no document open to copy from.");
    Run("copy page " + std::to_string(firstPage + 1), [&] {
        m_clipboardSlice = m_pages->Slice(firstPage, lastPage);
        m_clipboard.clear();
        m_clipboardEmpty =
            m_sourceCompare->compareRegionStarts(m_clipboardSlice.start, m_clipboardSlice.end) <= 0;
        if (m_clipboardEmpty)
            return;
        const uno::Reference<text::XTextCursor> cursor =
            m_sourceBody->createTextCursorByRange(m_clipboardSlice.start);
        cursor->gotoRange(m_clipboardSlice.end, true);
        m_sourceSelection->select(uno::Any(cursor));
        m_clipboard = m_sourceTransfer->getTransferable();
    });
}

void LibreOfficeSession::AddDocument() {
    Run("create a new document", [&] {
        CloseDocument(m_newDocument);
        if (!m_desktop.is())
            m_desktop = frame::Desktop::create(m_context);
        m_newDocument = NewDocument(m_desktop);
        // The page document is only pasted into and stored: laying it out on every change is wasted work.
        uno::Reference<frame::XModel>(m_newDocument, uno::UNO_QUERY_THROW)->lockControllers();
        ApplySourceStyles(m_newDocument, m_styleChanges);
    });
}

void LibreOfficeSession::Paste() {
    if (!m_newDocument.is())
        throw Error("LibreOffice has no new document to paste into.");
    Run("paste a page", [&] {
        if (m_clipboardEmpty || !m_clipboard.is())
            return;
        uno::Reference<datatransfer::XTransferableSupplier>(ControllerOf(m_newDocument), uno::UNO_QUERY_THROW)
            ->insertTransferable(m_clipboard);
        TidyPastedDocument(m_newDocument, m_clipboardSlice);
    });
}

void LibreOfficeSession::SaveAsHtml(const std::string& fragmentPath) {
    if (!m_newDocument.is())
        throw Error("LibreOffice has no new document to save.");
    Run("save \"" + fragmentPath + "\"", [&] {
        std::error_code ignored;
        fs::remove_all(m_stagingFolder, ignored);
        if (!CreateFolders(m_stagingFolder))
            throw Error("Cannot create folder \"" + m_stagingFolder + "\".");
        const std::string staged = m_stagingFolder + "/" + FileNamePart(fragmentPath);
        uno::Reference<frame::XStorable>(m_newDocument, uno::UNO_QUERY_THROW)
            ->storeToURL(ToOUString(FileUrl(staged)),
                         Properties({{"FilterName", uno::Any(OUString("HTML (StarWriter)"))},
                                     {"Overwrite", uno::Any(true)}}));
        PlaceStagedFragment(staged, fragmentPath);
    });
}

void LibreOfficeSession::CloseWindow() {
    Run("close the new document", [&] { CloseDocument(m_newDocument); });
}

// A paste brings only the styles the new document lacks: built-in ones it has keep their default
// definitions. So once per source, find the properties of such styles that differ from a blank document's.
void LibreOfficeSession::FindSourceStyles() {
    m_styleChanges.clear();
    uno::Reference<lang::XComponent> blank = NewDocument(m_desktop);
    try {
        const uno::Reference<container::XNameAccess> blankFamilies =
            uno::Reference<style::XStyleFamiliesSupplier>(blank, uno::UNO_QUERY_THROW)->getStyleFamilies();
        const uno::Reference<container::XNameAccess> sourceFamilies =
            uno::Reference<style::XStyleFamiliesSupplier>(m_source, uno::UNO_QUERY_THROW)->getStyleFamilies();
        for (const char* familyName : {"ParagraphStyles", "CharacterStyles", "PageStyles"}) {
            const OUString family = OUString::createFromAscii(familyName);
            if (!blankFamilies->hasByName(family) || !sourceFamilies->hasByName(family))
                continue;
            const uno::Reference<container::XNameAccess> inBlank(blankFamilies->getByName(family),
                                                                 uno::UNO_QUERY_THROW);
            const uno::Reference<container::XNameAccess> inSource(sourceFamilies->getByName(family),
                                                                  uno::UNO_QUERY_THROW);
            for (const OUString& name : inBlank->getElementNames()) {
                if (!inSource->hasByName(name))
                    continue;
                const uno::Reference<beans::XPropertySet> source(inSource->getByName(name), uno::UNO_QUERY);
                bool physical = false;
                if (!source.is() || !(source->getPropertyValue("IsPhysical") >>= physical) || !physical)
                    continue; // never defined in the source: the default, as in the blank document
                const uno::Reference<beans::XMultiPropertySet> target(inBlank->getByName(name),
                                                                      uno::UNO_QUERY_THROW);
                std::vector<OUString> names;
                for (const beans::Property& property : target->getPropertySetInfo()->getProperties())
                    if (!(property.Attributes & beans::PropertyAttribute::READONLY) &&
                        property.Type.getTypeClass() != uno::TypeClass_INTERFACE)
                        names.push_back(property.Name);
                const uno::Sequence<OUString> all(names.data(), static_cast<sal_Int32>(names.size()));
                const uno::Sequence<uno::Any> wanted =
                    uno::Reference<beans::XMultiPropertySet>(source, uno::UNO_QUERY_THROW)
                        ->getPropertyValues(all);
                const uno::Sequence<uno::Any> present = target->getPropertyValues(all);
                names.clear();
                std::vector<uno::Any> values;
                const uno::Reference<beans::XPropertySet> each(target, uno::UNO_QUERY_THROW);
                for (sal_Int32 i = 0; i < all.getLength(); ++i) {
                    if (!wanted[i].hasValue() || wanted[i] == present[i])
                        continue;
                    try { // kept only if the office takes it
                        each->setPropertyValue(all[i], wanted[i]);
                    } catch (const uno::Exception&) {
                        continue;
                    }
                    names.push_back(all[i]);
                    values.push_back(wanted[i]);
                }
                if (!names.empty())
                    m_styleChanges.push_back(
                        {family, name,
                         uno::Sequence<OUString>(names.data(), static_cast<sal_Int32>(names.size())),
                         uno::Sequence<uno::Any>(values.data(), static_cast<sal_Int32>(values.size()))});
            }
        }
    } catch (...) {
        CloseDocument(blank);
        throw;
    }
    CloseDocument(blank);
}

void LibreOfficeSession::CloseSource() noexcept {
    m_styleChanges.clear();
    m_clipboard.clear();
    m_pages.reset();
    m_sourceBody.clear();
    m_sourceCompare.clear();
    m_sourceSelection.clear();
    m_sourceTransfer.clear();
    CloseDocument(m_source);
}

void LibreOfficeSession::Quit() noexcept {
    if (m_quit || !m_process)
        return;
    m_quit = true;
    {
        ArmedWatchdog armed(*m_watchdog, std::chrono::seconds(30));
        CloseDocument(m_newDocument);
        CloseSource();
        try {
            if (!m_desktop.is() && m_context.is())
                m_desktop = frame::Desktop::create(m_context);
            if (m_desktop.is())
                m_desktop->terminate();
        } catch (...) {
            // The office drops the connection as it ends.
        }
        m_desktop.clear();
        m_context.clear();
        m_process->WaitForExit(std::chrono::seconds(10));
    }
    m_process->End();
}

} // namespace leafsmith::office
