// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/LibreOfficeSession.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "convert/Formulas.h"
#include "convert/HtmlMetas.h"
#include "convert/libreoffice/DocumentCheck.h"
#include "convert/libreoffice/FontMatch.h"
#include "convert/libreoffice/FormulaExport.h"
#include "convert/libreoffice/InteractionRecorder.h"
#include "convert/libreoffice/OfficeJail.h"
#include "convert/libreoffice/PageMarkers.h"
#include "convert/libreoffice/UnoText.h"
#include "convert/libreoffice/WebDocument.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <rtl/ref.hxx>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace css;
namespace fs = std::filesystem;

namespace leafsmith::office {
namespace {

// Appended to the error thrown when no program folder is found.
const char* const kInstallHint =
    "Install LibreOffice Writer (Debian package libreoffice-writer-nogui) and try again.";

// Clearing after the close means later checks of document.is() see no document; being noexcept, it
// can run in catch blocks and in CloseSource.
void CloseAndForget(uno::Reference<lang::XComponent>& document) noexcept {
    CloseDocument(document);
    document.clear();
}

// Compares the extension that ExtensionOf returns with each of these, ignoring ASCII case, so
// "Page.HTM" counts as HTML.
bool IsHtmlFile(const std::string& path) {
    const std::string extension = ExtensionOf(path);
    for (const char* html : {".htm", ".html", ".xhtml", ".shtml"})
        if (EqualsIgnoreAsciiCase(extension, html))
            return true;
    return false;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Used only after the storage and Writer checks in Load found nothing to blame.
std::string NotReadable(const std::string& displayName) {
    return Quoted(displayName) + " is not a document that LibreOffice Writer can read, or it is damaged. "
                                 "Choose a .doc, .docx, .odt, "
                                 ".rtf, .html or .txt document.";
}

// The names of the document's bookmarks that an HTML export writes as they stand.
std::vector<std::string> BookmarkNames(const uno::Reference<lang::XComponent>& document) {
    std::vector<std::string> names;
    const uno::Reference<text::XBookmarksSupplier> supplier(document, uno::UNO_QUERY);
    if (!supplier.is())
        return names;
    for (const OUString& name : supplier->getBookmarks()->getElementNames()) {
        const std::string plain = ToUtf8(name);
        // Names holding a quote, &, <, > or a space are left out, so HoldsEveryAnchor looks only
        // for names it can find verbatim.
        if (plain.find_first_of("\"&<> ") == std::string::npos)
            names.push_back(plain);
    }
    return names;
}

// A plain substring search for name="X" per bookmark; an empty list always holds.
bool HoldsEveryAnchor(const std::string& html, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (html.find("name=\"" + name + "\"") == std::string::npos)
            return false;
    return true;
}

// Where the document and the exports of one session go inside the office's exchange folder.
std::string NewExchange(const OfficeInstance& office) {
    // The counter is shared by every session in the process, so each call gets a fresh folder:
    // "<exchange>/1", "<exchange>/2", and so on.
    static std::atomic<int> counter{0};
    const std::string folder = office.ExchangeFolder() + "/" + std::to_string(++counter);
    CreateFoldersOrThrow(folder);
    return folder;
}

// A copy of the file that the office may read: a hard link where the file system allows one.
void PlaceCopy(const std::string& from, const std::string& to) {
    std::error_code error;
    // Falls back to a full copy, which throws on failure, when linking fails, for example across
    // file systems.
    fs::create_hard_link(from, to, error);
    if (error)
        CopyFileOrThrow(from, to);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    // The search resumes after the inserted text, so a replacement that itself contains from is
    // not replaced again. Removing "a/" from "a/b/a/c" gives "b/c".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replaces a folder's name where it stands whole: followed by "/", a quote, "#", "?", ")" or a space.
void ReplaceFolder(std::string& text, const std::string& from, const std::string& to) {
    // A name followed by any other character is part of a longer name and is skipped: "/x/1"
    // inside "/x/12" stays. After a replacement, the index plus the loop's +1 resumes just past
    // the inserted text.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        const std::size_t end = at + from.size();
        if (end == text.size() || std::string("/\"'#?) \t\n").find(text[end]) != std::string::npos) {
            text.replace(at, from.size(), to);
            at += to.size() - 1;
        }
    }
}

// The forms an export gives a file or folder: a file URL, a path, or a path relative to `base`.
std::vector<std::string> FormsOf(const std::string& path, const std::string& base) {
    const std::string url = FileUrl(path);
    return {url, fs::path(path).lexically_relative(base).string(), url.substr(std::string("file://").size())};
}

} // namespace

PrivateOfficeSource::PrivateOfficeSource(const LibreOfficeOptions& options) : m_options(options) {
    // Stale profiles are removed before the program folder is looked up; an empty result means no
    // office was found, and the error names the folder asked for, if any.
    RemoveStaleProfiles();
    m_programFolder = FindProgramFolder(options.programFolder);
    if (m_programFolder.empty())
        throw Error(std::string("LibreOffice was not found") +
                    (options.programFolder.empty() ? "" : " in \"" + options.programFolder + "\"") + ". " +
                    kInstallHint);
}

std::shared_ptr<OfficeInstance> PrivateOfficeSource::Acquire(const std::string& documentFolder,
                                                             const std::string& writableFolder,
                                                             const std::atomic<bool>& stop) {
    // The stop flag is checked only before starting; a stop that arrives later is handled by
    // OfficeFor.
    if (stop)
        throw Error("LibreOffice was stopped while it started.");
    auto office =
        std::make_shared<OfficeInstance>(m_options, m_programFolder, documentFolder, "", writableFolder);
    // Connect runs before the instance is handed out, so callers only ever receive a connected
    // office.
    office->Connect();
    return office;
}

void PrivateOfficeSource::Release(std::shared_ptr<OfficeInstance> office) noexcept {
    if (office)
        office->End();
}

// No office is started here; the first OfficeFor acquires one from the source.
LibreOfficeSession::LibreOfficeSession(std::shared_ptr<OfficeSource> source) : m_source(std::move(source)) {}

LibreOfficeSession::~LibreOfficeSession() {
    // The destructor closes the document and releases the office through Quit.
    Quit();
}

// Reuses the current office only while it shows the same two folders and has neither ended nor
// been interrupted. Otherwise the open document and the exchange folders are dropped, and the old
// office is released before the next one is acquired.
OfficeInstance& LibreOfficeSession::OfficeFor(const std::string& documentFolder,
                                              const std::string& writableFolder) {
    if (m_quit)
        throw Error("LibreOffice has already been ended.");
    {
        // The office is read under the lock because Interrupt can reach m_office from another
        // thread.
        const std::lock_guard<std::mutex> lock(m_officeMutex);
        if (m_office && m_office->documentFolder() == documentFolder &&
            m_office->writableFolder() == writableFolder && !m_office->Ended() && !m_office->Interrupted())
            return *m_office;
    }
    CloseSource();
    ReleaseOffice();
    std::shared_ptr<OfficeInstance> office;
    try {
        office = m_source->Acquire(documentFolder, writableFolder, m_interrupted);
    } catch (const Error&) {
        // An acquire that failed because of a stop is reported as the stop, not as the failure it
        // caused.
        if (m_interrupted)
            throw Error("LibreOffice was stopped while it started.");
        throw;
    }
    {
        const std::lock_guard<std::mutex> lock(m_officeMutex);
        m_office = office;
    }
    // Interrupt reaches only the office stored in m_office, so a stop between Acquire and the
    // store above is passed on here.
    if (m_interrupted)
        office->Interrupt(); // a stop that came while the office was acquired
    if (!office->jailProblem().empty()) {
        const std::string warning = UnjailedWarning(office->jailProblem());
        // Each jail warning is kept once, however many offices report it.
        if (std::find(m_warnings.begin(), m_warnings.end(), warning) == m_warnings.end())
            m_warnings.push_back(warning);
    }
    return *office;
}

void LibreOfficeSession::ReleaseOffice() noexcept {
    std::shared_ptr<OfficeInstance> office;
    {
        const std::lock_guard<std::mutex> lock(m_officeMutex);
        // Swapping under the lock means Interrupt never sees an office that is being released.
        office.swap(m_office);
    }
    if (!office)
        return;
    // The exchange folders lie inside the office's exchange folder, so they are removed before the
    // office goes.
    DropExchanges();
    m_source->Release(std::move(office));
}

uno::Reference<lang::XComponent> LibreOfficeSession::Load(OfficeInstance& office, const std::string& absolute,
                                                          const std::string& linkFolder,
                                                          const std::string& displayName, bool copy) {
    std::string opened = absolute;
    // With copy, the file is opened from a fresh exchange folder. m_opened records that folder and
    // the original's folder, so Store can point links to the copy back at the original.
    if (copy) {
        const std::string exchange = NewExchange(office);
        m_exchanges.push_back(exchange);
        m_opened = {exchange, fs::path(absolute).parent_path().string()};
        opened = exchange + "/" + fs::path(absolute).filename().string();
        PlaceCopy(absolute, opened);
    }
    const OUString url = ToOUString(FileUrl(opened));
    const uno::Reference<frame::XDesktop2> desktop = office.Desktop();
    uno::Reference<lang::XComponent> document;
    // Only the extension of the original decides which path is taken, not the copy's name or the
    // file's contents.
    if (IsHtmlFile(absolute)) {
        // Opened by itself, HTML becomes a Writer/Web document, which has no printed pages and whose
        // hidden window crashes a headless office: read it into a new Writer document instead.
        document = desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                                 Properties({{"Hidden", uno::Any(true)}}));
        // A null result here means Writer cannot create even an empty document, so the file itself
        // is not blamed.
        if (!document.is())
            throw Error("LibreOffice Writer in " + office.ProgramFolder() +
                        " cannot create a document: " + office.WriterProblem() +
                        ". Reinstall LibreOffice Writer (Debian package "
                        "libreoffice-writer-nogui) and try again.");
        try {
            const uno::Reference<text::XTextCursor> cursor =
                uno::Reference<text::XTextDocument>(document, uno::UNO_QUERY_THROW)
                    ->getText()
                    ->createTextCursor();
            // The file is inserted at the start of the new document through the HTML filter, with
            // relative links resolved against linkFolder.
            uno::Reference<document::XDocumentInsertable>(cursor, uno::UNO_QUERY_THROW)
                ->insertDocumentFromURL(
                    url, Properties({{"FilterName", uno::Any(OUString("HTML (StarWriter)"))},
                                     {"DocumentBaseURL",
                                      uno::Any(ToOUString(FileUrl((fs::path(linkFolder) / "").string())))}}));
        } catch (const lang::DisposedException&) {
            // A disposed office is passed on, not taken for an unreadable file.
            throw;
        } catch (const uno::Exception&) {
            // Any other import failure leaves no document, so the checks below choose the message.
            CloseAndForget(document);
        }
    } else {
        const rtl::Reference<InteractionRecorder> interaction(new InteractionRecorder);
        try {
            document = desktop->loadComponentFromURL(
                url, "_blank", 0,
                Properties(
                    {{"Hidden", uno::Any(true)},
                     // Relative links mean the original's folder, not the working copy's or the exchange's.
                     {"DocumentBaseURL", uno::Any(ToOUString(FileUrl((fs::path(linkFolder) / "").string())))},
                     {"MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)},
                     {"UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)},
                     {"InteractionHandler",
                      uno::Any(uno::Reference<task::XInteractionHandler>(interaction.get()))}}));
        } catch (const lang::IllegalArgumentException&) {
            document.clear(); // "type detection failed": not a format the office knows
        } catch (const lang::DisposedException&) {
            throw;
        } catch (const uno::Exception&) {
            // Other load failures are passed on unless a password was asked for; in that case the
            // password message below is given instead.
            if (!interaction->passwordRequested())
                throw;
        }
        // Even if a document came back, a requested password closes it and fails the load.
        if (interaction->passwordRequested()) {
            CloseAndForget(document);
            throw Error("The document " + Quoted(displayName) +
                        " is protected by a password. Save it without the password and try again.");
        }
    }
    // Checked in this order: storage problem, then Writer problem, then the file itself.
    if (!document.is()) {
        // Before the document is blamed: a full disk, or a Writer that cannot make any document.
        if (const std::string storage = office.StorageProblem(); !storage.empty())
            throw Error("LibreOffice could not open the document " + Quoted(displayName) + ": " + storage +
                        ".");
        if (const std::string writer = office.WriterProblem(); !writer.empty())
            throw Error("LibreOffice Writer in " + office.ProgramFolder() +
                        " cannot open any document: " + writer +
                        ". Reinstall LibreOffice Writer (Debian package libreoffice-writer-nogui) and "
                        "try again.");
        throw Error(NotReadable(displayName));
    }
    return document;
}

void LibreOfficeSession::Store(OfficeInstance& office, const uno::Reference<lang::XComponent>& document,
                               const std::string& to, const std::string& filterName,
                               const std::string& password, const std::string& what,
                               const std::function<bool(const std::string& written)>& complete,
                               bool throughExchange, const std::string& filterOptions) {
    // Without an exchange folder the file is written straight beside `to`. With one, it goes to a
    // fresh exchange folder and is moved afterwards.
    const std::string exchange = throughExchange ? NewExchange(office) : fs::path(to).parent_path().string();
    if (throughExchange)
        m_exchanges.push_back(exchange);
    const std::string written = exchange + "/" + fs::path(to).filename().string();
    // Password must stay the last entry, because realloc(3) drops it when no password is given.
    auto arguments = Properties({{"FilterName", uno::Any(ToOUString(filterName))},
                                 {"Overwrite", uno::Any(true)},
                                 // Links are written relative to where the file goes, not to the exchange.
                                 {"DocumentBaseURL", uno::Any(ToOUString(FileUrl(to)))},
                                 {"Password", uno::Any(ToOUString(password))}});
    if (password.empty())
        arguments.realloc(3);
    if (!filterOptions.empty()) {
        arguments.realloc(arguments.getLength() + 1);
        // FilterOptions is appended after the size is settled, so it survives the Password trim.
        arguments.getArray()[arguments.getLength() - 1] = beans::PropertyValue(
            "FilterOptions", 0, uno::Any(ToOUString(filterOptions)), beans::PropertyState_DIRECT_VALUE);
    }
    const bool html = IsHtmlFile(to);
    // On a full disk the office may store empty files and report success.
    const auto whole = [&] {
        // Only with an exchange folder does an empty file count against the store, since only then
        // does the folder hold nothing but this export. An HTML file must also contain "</html>".
        for (const fs::directory_entry& entry : fs::directory_iterator(exchange))
            if (throughExchange && entry.is_regular_file() && entry.file_size() == 0)
                return false;
        return FileExists(written) && (!html || ReadWholeFile(written).rfind("</html>") != std::string::npos);
    };
    // The office lets go of released text ranges on a thread of its own, and until it has, the HTML
    // export leaves the document's bookmarks (link targets) out: store again, a little later, while
    // some are missing.
    for (int attempt = 1;; ++attempt) {
        // With no `complete` check the loop stores once. Otherwise it stores up to 4 times,
        // waiting 100, 200 and 300 ms between attempts. The 4th result is kept even if `complete`
        // still fails.
        uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)
            ->storeToURL(ToOUString(FileUrl(written)), arguments);
        if (!whole()) {
            const std::string storage = office.StorageProblem();
            throw Error("LibreOffice could not " + what + ": " +
                        (storage.empty() ? "it wrote an incomplete file" : storage) + ".");
        }
        if (attempt == 4 || !complete || complete(written))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
    // A direct store is finished here; nothing was written elsewhere.
    if (!throughExchange)
        return;
    // Files the export wrote beside it are named relative to `to` as if they lay in the exchange folder.
    const std::string target = fs::path(to).parent_path().string();
    if (html) {
        std::string text = ReadWholeFile(written);
        // As a URL, relative to `to`, or as a path, as the office finds shortest.
        for (const std::string& form : FormsOf(exchange, target))
            ReplaceAll(text, form + "/", "");
        // A link to the document itself, or to its folder, names the copy the office opened.
        if (!m_opened.first.empty()) {
            // Forms of the copy's folder are paired index by index with forms of the original's
            // folder, so a link such as "/e/3/doc.htm#x" becomes "<original folder>/doc.htm#x".
            const std::vector<std::string> from = FormsOf(m_opened.first, target);
            const std::vector<std::string> to = FormsOf(m_opened.second, target);
            for (std::size_t i = 0; i < from.size(); ++i)
                ReplaceFolder(text, from[i], to[i]);
        }
        // The rewritten text goes to `to`, and the written file is removed, so the move below
        // carries only the files written beside it.
        WriteWholeFile(to, text);
        RemoveFile(written);
    }
    // For a non-HTML export this moves the written file itself to `to`. Once everything is moved,
    // the exchange folder is empty and can be removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(exchange))
        MoveFileOrThrow(entry.path().string(), (fs::path(target) / entry.path().filename()).string());
    std::error_code ignored;
    fs::remove(exchange, ignored);
    // Removes the entry pushed at the top of this call, which is still the last one.
    m_exchanges.pop_back();
}

// Converts one file without keeping it open. Both the path and the target are made absolute first,
// so the office's folders and the stored links do not depend on the working directory.
void LibreOfficeSession::Export(const std::string& from, const std::string& to, const std::string& filterName,
                                const std::string& password) {
    const std::string absolute = fs::absolute(from).lexically_normal().string();
    const std::string folder = fs::path(absolute).parent_path().string();
    const std::string target = fs::absolute(to).lexically_normal().string();
    // Read and written in place, in an office whose jail shows the target's folder read-write: a copy
    // elsewhere would change what the stored file's relative links mean.
    OfficeInstance& office = OfficeFor(folder, fs::path(target).parent_path().string());
    const std::string what = "convert " + Quoted(absolute);
    office.Run(what, [&] {
        // Loaded in place (copy false), with relative links resolved against the document's own
        // folder.
        uno::Reference<lang::XComponent> document = Load(office, absolute, folder, absolute, false);
        try {
            Store(office, document, target, filterName, password, what, {}, false);
        } catch (...) {
            // The document is closed on every path, whether the store succeeds or throws.
            CloseAndForget(document);
            throw;
        }
        CloseAndForget(document);
        DropExchanges();
    });
}

// Starts or reuses an office for this link folder, so a later Open with the same folder needs no
// new office.
void LibreOfficeSession::Prepare(const std::string& linkFolder) {
    (void)OfficeFor(fs::absolute(linkFolder).lexically_normal().string());
}

uno::Reference<lang::XComponent> LibreOfficeSession::LoadWeb(OfficeInstance& office,
                                                             const std::string& absolute,
                                                             const std::string& linkFolder) {
    // The page is always read from a copy in a fresh exchange folder, written as the text that
    // WithoutInertMetas returns, and m_opened lets Store point links to the copy back at the
    // original.
    const std::string exchange = NewExchange(office);
    m_exchanges.push_back(exchange);
    m_opened = {exchange, fs::path(absolute).parent_path().string()};
    const std::string opened = exchange + "/" + fs::path(absolute).filename().string();
    WriteWholeFile(opened, WithoutInertMetas(ReadWholeFile(absolute)));
    const rtl::Reference<InteractionRecorder> interaction(new InteractionRecorder);
    uno::Reference<lang::XComponent> document;
    try {
        // The base URL ends in a separator, so relative links resolve inside linkFolder.
        document =
            OpenWebDocument(office.Desktop(), ToOUString(FileUrl(opened)),
                            ToOUString(FileUrl((fs::path(linkFolder) / "").string())), interaction.get());
    } catch (const lang::DisposedException&) {
        throw;
    } catch (const uno::Exception& failure) {
        // Failures become Error, which Open catches to fall back to Writer's own layout; a
        // disposed office is passed on as it is.
        throw Error("LibreOffice did not open it as a web page: " + ToUtf8(failure.Message));
    }
    if (!document.is())
        throw Error("LibreOffice did not open it as a web page");
    return document;
}

void LibreOfficeSession::OpenIn(OfficeInstance& office, const std::string& absolute, const std::string& links,
                                const std::string& name, bool web) {
    // Everything runs inside office.Run. The previous document and its exchanges are dropped
    // first, so only one source is ever open.
    office.Run("open the document " + Quoted(name), [&] {
        CloseSource();
        m_displayName = name;
        m_document = web ? LoadWeb(office, absolute, links) : Load(office, absolute, links, name);
        const uno::Reference<frame::XModel> model(m_document, uno::UNO_QUERY_THROW);
        OUString filter;
        for (const beans::PropertyValue& argument : model->getArgs())
            if (argument.Name == "FilterName")
                argument.Value >>= filter;
        // An HTML file is checked as read by the HTML filter, whatever filter the model's
        // arguments name.
        if (IsHtmlFile(absolute))
            filter = "HTML (StarWriter)";
        const uno::Reference<lang::XServiceInfo> info(m_document, uno::UNO_QUERY);
        // A web load that did not give a web document fails, so Open can fall back to an ordinary
        // Writer load.
        if (web && !(info.is() && info->supportsService("com.sun.star.text.WebDocument")))
            throw Error("LibreOffice did not open it as a web page");
        const bool textDocument =
            web || (info.is() && info->supportsService("com.sun.star.text.TextDocument"));
        if (const std::string verdict = CheckLoadedDocument(absolute, name, ToUtf8(filter), textDocument);
            !verdict.empty())
            throw Error(verdict);

        // Nothing is undone: recording the marker insertions would only cost time and memory.
        const uno::Reference<document::XUndoManagerSupplier> undo(m_document, uno::UNO_QUERY);
        if (undo.is())
            undo->getUndoManager()->lock();
        const uno::Reference<frame::XController> controller = model->getCurrentController();
        // m_starts holds text ranges for each page start, taken from the finished layout;
        // MarkPageStarts consumes them.
        m_pageCount = web ? LayOutWebPages(model, controller) : LayOutCompletely(model, controller);
        m_starts = ReadPageStarts(controller, m_pageCount);
    });
}

void LibreOfficeSession::Open(const std::string& path, const std::string& linkFolder,
                              const std::string& displayName) {
    const std::string absolute = fs::absolute(path).lexically_normal().string();
    // Links default to the document's own folder, and the display name to its absolute path.
    const std::string links = linkFolder.empty() ? fs::path(absolute).parent_path().string()
                                                 : fs::absolute(linkFolder).lexically_normal().string();
    const std::string name = displayName.empty() ? absolute : displayName;
    // A missing file is reported before any office is started.
    if (!FileExists(absolute))
        throw Error("Cannot open the document " + Quoted(name) + ": there is no such file.");
    // Cleared so a warning from an earlier document does not carry over.
    m_layoutWarning.clear();
    if (IsHtmlFile(absolute)) {
        try {
            // An HTML file is tried as a web page first.
            OpenIn(OfficeFor(links), absolute, links, name, true);
            return;
        } catch (const Error& failure) {
            // A stop is never turned into a layout fallback.
            if (m_interrupted)
                throw;
            // Writer's own layout of the page still makes a site; a new office if this one ended.
            std::string reason = failure.what();
            // The reason loses its final period because it is set inside parentheses: "…
            // (LibreOffice did not open it as a web page). Its pages …".
            if (!reason.empty() && reason.back() == '.')
                reason.pop_back();
            m_layoutWarning =
                "The web page " + Quoted(name) + " could not be laid out as LibreOffice prints it (" +
                reason +
                "). Its pages follow LibreOffice Writer's layout of it instead, which may begin "
                "pages elsewhere.";
            CloseSource();
            if (m_office && !m_office->Running())
                ReleaseOffice(); // the next office opens it Writer's way
        }
    }
    // Reached for every file that is not HTML, and for HTML whose web load failed.
    OpenIn(OfficeFor(links), absolute, links, name, false);
}

std::vector<std::string> LibreOfficeSession::Warnings() const {
    // The session's warnings come first, then the layout warning of the current document, if any.
    std::vector<std::string> warnings = m_warnings;
    if (!m_layoutWarning.empty())
        warnings.push_back(m_layoutWarning);
    return warnings;
}

void LibreOfficeSession::MarkPageStarts(const std::string& token) {
    // Requires a document opened by Open and a live office.
    if (!m_document.is() || !m_office)
        throw Error("LibreOffice has no document open to mark.");
    m_office->Run("mark the page starts of " + Quoted(m_displayName), [&] {
        InsertPageMarkers(uno::Reference<frame::XModel>(m_document, uno::UNO_QUERY_THROW), m_starts, token);
        // Every text range held keeps a hidden mark in the document, and the HTML export stops writing
        // the document's own bookmarks (link targets) at the first such mark: let them all go.
        m_starts.clear();
    });
}

// The bookmark names are read before storing, and the store is repeated (see Store) until every
// one appears as an anchor in the written file.
void LibreOfficeSession::ExportHtml(const std::string& htmlPath) {
    if (!m_document.is() || !m_office)
        throw Error("LibreOffice has no document open to export.");
    OfficeInstance& office = *m_office;
    const std::string what = "export " + Quoted(m_displayName) + " as HTML";
    office.Run(what, [&] {
        const std::vector<std::string> bookmarks = BookmarkNames(m_document);
        const std::string absolute = fs::absolute(htmlPath).lexically_normal().string();
        Store(office, m_document, absolute, "HTML (StarWriter)", "", what, [&](const std::string& written) {
            return HoldsEveryAnchor(ReadWholeFile(written), bookmarks);
        });
        // Formulas as text a browser lays out, in place of the export's small pictures of them.
        const std::string exchange = NewExchange(office);
        m_exchanges.push_back(exchange);
        const auto formulas = FormulasAsMathMl(m_document, exchange);
        std::error_code ignored;
        fs::remove_all(exchange, ignored);
        m_exchanges.pop_back();
        // The HTML file is rewritten only when the document holds at least one formula.
        if (!formulas.empty())
            WriteWholeFile(absolute, InlineFormulas(ReadWholeFile(absolute), formulas));
    });
}

// Stores a text copy of the open document through an exchange folder, so an empty file written on
// a full disk is caught.
void LibreOfficeSession::ExportText(const std::string& textPath) {
    if (!m_document.is() || !m_office)
        throw Error("LibreOffice has no document open to export.");
    OfficeInstance& office = *m_office;
    const std::string what = "export " + Quoted(m_displayName) + " as text";
    office.Run(what, [&] {
        // UTF-8, lines ending in LF; the text export writes each list paragraph's label before it.
        Store(office, m_document, fs::absolute(textPath).lexically_normal().string(), "Text (encoded)", "",
              what, {}, true, "UTF8,LF,,");
    });
}

// Returns one face per family, in the same order; it uses neither the office nor the open
// document.
std::vector<FontFace> LibreOfficeSession::DescribeFonts(const std::vector<std::string>& families) {
    std::vector<FontFace> faces;
    for (const std::string& family : families)
        faces.push_back(DescribeFontFamily(family));
    return faces;
}

// Clears the page data before the document goes, so no text range outlives the document it points
// into.
void LibreOfficeSession::CloseSource() noexcept {
    m_starts.clear();
    m_pageCount = 0;
    CloseAndForget(m_document);
    DropExchanges();
}

// Errors are ignored, as this runs in noexcept paths. Forgetting m_opened keeps a later store from
// rewriting links for a copy that is gone.
void LibreOfficeSession::DropExchanges() noexcept {
    std::error_code ignored;
    for (const std::string& folder : m_exchanges)
        fs::remove_all(folder, ignored);
    m_exchanges.clear();
    m_opened = {};
}

void LibreOfficeSession::Interrupt() noexcept {
    // The flag is set before the lock is taken, so an office that OfficeFor is still acquiring is
    // interrupted once it is stored.
    m_interrupted = true;
    const std::lock_guard<std::mutex> lock(m_officeMutex);
    if (m_office)
        m_office->Interrupt();
}

void LibreOfficeSession::Quit() noexcept {
    // A second call does nothing; after the first, OfficeFor refuses to start a new office.
    if (m_quit)
        return;
    m_quit = true;
    // Only this thread changes m_office; the lock is for Interrupt(), which must never wait on a call.
    if (m_office && !m_office->Interrupted() && !m_office->Ended()) {
        try {
            // The document is closed inside the office only while it can still answer; any failure
            // is swallowed because Quit is noexcept.
            m_office->Run("close the document", [this] { CloseSource(); });
        } catch (...) {
        }
    }
    // These references are dropped without a close, since the office may no longer answer;
    // ReleaseOffice then removes the exchanges and hands the office back.
    m_starts.clear();
    m_document.clear();
    ReleaseOffice();
}

} // namespace leafsmith::office
