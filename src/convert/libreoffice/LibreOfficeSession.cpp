// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/LibreOfficeSession.h"

#include "common/Error.h"
#include "common/Files.h"
#include "common/Text.h"
#include "convert/Formulas.h"
#include "convert/libreoffice/DocumentCheck.h"
#include "convert/libreoffice/FontMatch.h"
#include "convert/libreoffice/FormulaExport.h"
#include "convert/libreoffice/InteractionRecorder.h"
#include "convert/libreoffice/OfficeConnection.h"
#include "convert/libreoffice/PageMarkers.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <rtl/ref.hxx>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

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
        if (plain.find_first_of("\"&<> ") == std::string::npos)
            names.push_back(plain);
    }
    return names;
}

bool HoldsEveryAnchor(const std::string& html, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (html.find("name=\"" + name + "\"") == std::string::npos)
            return false;
    return true;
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
    bool bridgeLost = false;
    try {
        ArmedWatchdog armed(*m_watchdog, m_options.callDeadline);
        if (m_interrupted)
            throw Error("stopped");
        operation();
        return;
    } catch (const Error&) {
        if (!m_interrupted && !m_watchdog->Expired() && m_process->IsRunning())
            throw;
    } catch (const lang::DisposedException& error) {
        failure = ToUtf8(error.Message);
        bridgeLost = true;
    } catch (const uno::Exception& error) {
        failure = ToUtf8(error.Message);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (m_interrupted)
        throw Error("LibreOffice was stopped while trying to " + what + ".");
    if (m_watchdog->Expired())
        throw Error(
            "LibreOffice did not finish to " + what + " within " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_options.callDeadline).count()) +
            " seconds and was stopped. The document may be damaged or too large: open it in LibreOffice "
            "Writer, save it again and retry.");
    // A lost connection means the office is ending; give it a moment to be seen ended.
    if (bridgeLost)
        m_process->WaitForExit(std::chrono::seconds(5));
    if (!m_process->IsRunning())
        throw Error("LibreOffice ended unexpectedly while trying to " + what + " (" +
                    m_process->exitDescription() +
                    "). Try again; if it happens again, restart the computer.");
    throw Error("LibreOffice could not " + what + (failure.empty() ? "." : ": " + failure));
}

uno::Reference<lang::XComponent> LibreOfficeSession::Load(const std::string& absolute,
                                                          const std::string& linkFolder,
                                                          const std::string& displayName) {
    if (!m_desktop.is())
        m_desktop = frame::Desktop::create(m_context);
    const OUString url = ToOUString(FileUrl(absolute));
    uno::Reference<lang::XComponent> document;
    if (IsHtmlFile(absolute)) {
        // Opened by itself, HTML becomes a Writer/Web document, which has no printed pages and whose
        // hidden window crashes a headless office: read it into a new Writer document instead.
        document = m_desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0,
                                                   Properties({{"Hidden", uno::Any(true)}}));
        if (!document.is())
            throw Error("LibreOffice could not create a new document.");
        try {
            const uno::Reference<text::XTextCursor> cursor =
                uno::Reference<text::XTextDocument>(document, uno::UNO_QUERY_THROW)
                    ->getText()
                    ->createTextCursor();
            uno::Reference<document::XDocumentInsertable>(cursor, uno::UNO_QUERY_THROW)
                ->insertDocumentFromURL(
                    url, Properties({{"FilterName", uno::Any(OUString("HTML (StarWriter)"))},
                                     {"DocumentBaseURL",
                                      uno::Any(ToOUString(FileUrl((fs::path(linkFolder) / "").string())))}}));
        } catch (const lang::DisposedException&) {
            throw;
        } catch (const uno::Exception&) {
            CloseDocument(document);
        }
    } else {
        const rtl::Reference<InteractionRecorder> interaction(new InteractionRecorder);
        try {
            document = m_desktop->loadComponentFromURL(
                url, "_blank", 0,
                Properties(
                    {{"Hidden", uno::Any(true)},
                     // The working copy's relative links mean the original's folder.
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
            if (!interaction->passwordRequested())
                throw;
        }
        if (interaction->passwordRequested()) {
            CloseDocument(document);
            throw Error("The document " + Quoted(displayName) +
                        " is protected by a password. Save it without the password and try again.");
        }
    }
    if (!document.is())
        throw Error(NotReadable(displayName));
    return document;
}

void LibreOfficeSession::Export(const std::string& from, const std::string& to, const std::string& filterName,
                                const std::string& password) {
    const std::string absolute = fs::absolute(from).lexically_normal().string();
    Run("convert " + Quoted(absolute), [&] {
        uno::Reference<lang::XComponent> document =
            Load(absolute, fs::path(absolute).parent_path().string(), absolute);
        try {
            auto arguments = Properties({{"FilterName", uno::Any(ToOUString(filterName))},
                                         {"Overwrite", uno::Any(true)},
                                         {"Password", uno::Any(ToOUString(password))}});
            if (password.empty())
                arguments.realloc(2);
            uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)
                ->storeToURL(ToOUString(FileUrl(fs::absolute(to).lexically_normal().string())), arguments);
        } catch (...) {
            CloseDocument(document);
            throw;
        }
        CloseDocument(document);
    });
}

void LibreOfficeSession::Open(const std::string& path, const std::string& linkFolder,
                              const std::string& displayName) {
    const std::string absolute = fs::absolute(path).lexically_normal().string();
    const std::string links =
        linkFolder.empty() ? fs::path(absolute).parent_path().string() : fs::absolute(linkFolder).string();
    const std::string name = displayName.empty() ? absolute : displayName;
    if (!FileExists(absolute))
        throw Error("Cannot open the document " + Quoted(name) + ": there is no such file.");
    Run("open the document " + Quoted(name), [&] {
        CloseSource();
        m_displayName = name;
        m_source = Load(absolute, links, name);
        const uno::Reference<frame::XModel> model(m_source, uno::UNO_QUERY_THROW);
        OUString filter;
        for (const beans::PropertyValue& argument : model->getArgs())
            if (argument.Name == "FilterName")
                argument.Value >>= filter;
        if (IsHtmlFile(absolute))
            filter = "HTML (StarWriter)";
        const uno::Reference<lang::XServiceInfo> info(m_source, uno::UNO_QUERY);
        const bool textDocument = info.is() && info->supportsService("com.sun.star.text.TextDocument");
        if (const std::string verdict = CheckLoadedDocument(absolute, name, ToUtf8(filter), textDocument);
            !verdict.empty())
            throw Error(verdict);

        // Nothing is undone: recording the marker insertions would only cost time and memory.
        const uno::Reference<document::XUndoManagerSupplier> undo(m_source, uno::UNO_QUERY);
        if (undo.is())
            undo->getUndoManager()->lock();
        const uno::Reference<frame::XController> controller = model->getCurrentController();
        m_pageCount = LayOutCompletely(model, controller);
        m_starts = ReadPageStarts(controller, m_pageCount);
    });
}

void LibreOfficeSession::MarkPageStarts(const std::string& token) {
    if (!m_source.is())
        throw Error("LibreOffice has no document open to mark.");
    Run("mark the page starts of " + Quoted(m_displayName), [&] {
        InsertPageMarkers(uno::Reference<frame::XModel>(m_source, uno::UNO_QUERY_THROW), m_starts, token);
        // Every text range held keeps a hidden mark in the document, and the HTML export stops writing
        // the document's own bookmarks (link targets) at the first such mark: let them all go.
        m_starts.clear();
    });
}

void LibreOfficeSession::ExportHtml(const std::string& htmlPath) {
    if (!m_source.is())
        throw Error("LibreOffice has no document open to export.");
    Run("export " + Quoted(m_displayName) + " as HTML", [&] {
        const std::string absolute = fs::absolute(htmlPath).lexically_normal().string();
        const std::vector<std::string> bookmarks = BookmarkNames(m_source);
        // The office lets go of released text ranges on a thread of its own, and until it has, the
        // export leaves the document's bookmarks (link targets) out: export again, a little later,
        // while some are missing.
        for (int attempt = 1;; ++attempt) {
            uno::Reference<frame::XStorable>(m_source, uno::UNO_QUERY_THROW)
                ->storeToURL(ToOUString(FileUrl(absolute)),
                             Properties({{"FilterName", uno::Any(OUString("HTML (StarWriter)"))},
                                         {"Overwrite", uno::Any(true)}}));
            if (attempt == 4 || HoldsEveryAnchor(ReadWholeFile(absolute), bookmarks))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
        }
        // Formulas as text a browser lays out, in place of the export's small pictures of them.
        if (const auto formulas = FormulasAsMathMl(m_source, fs::path(absolute).parent_path().string());
            !formulas.empty())
            WriteWholeFile(absolute, InlineFormulas(ReadWholeFile(absolute), formulas));
    });
}

std::vector<FontFace> LibreOfficeSession::DescribeFonts(const std::vector<std::string>& families) {
    std::vector<FontFace> faces;
    for (const std::string& family : families)
        faces.push_back(DescribeFontFamily(family));
    return faces;
}

void LibreOfficeSession::CloseSource() noexcept {
    m_starts.clear();
    m_pageCount = 0;
    CloseDocument(m_source);
}

void LibreOfficeSession::Interrupt() noexcept {
    m_interrupted = true;
    if (m_process)
        m_process->SignalKill();
}

void LibreOfficeSession::Quit() noexcept {
    if (m_quit || !m_process)
        return;
    m_quit = true;
    if (!m_interrupted && m_process->IsRunning()) {
        ArmedWatchdog armed(*m_watchdog, std::chrono::seconds(30));
        CloseSource();
        try {
            if (!m_desktop.is() && m_context.is())
                m_desktop = frame::Desktop::create(m_context);
            if (m_desktop.is())
                m_desktop->terminate();
        } catch (...) {
            // The office drops the connection as it ends.
        }
        m_process->WaitForExit(std::chrono::seconds(10));
    }
    m_starts.clear();
    m_source.clear();
    m_desktop.clear();
    m_context.clear();
    m_process->End();
}

} // namespace leafsmith::office
