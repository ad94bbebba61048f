// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/SplitDocument.h"

#include "common/Error.h"
#include "common/Files.h"
#include "convert/IncludedPictures.h"
#include "convert/Links.h"
#include "convert/PageCutter.h"
#include "convert/Pictures.h"
#include "site/BuildPaths.h"

#include <filesystem>
#include <random>

namespace leafsmith {
namespace {

// Reports the page count that the word processor gave, which is at least 1, together with the
// limit.
std::string TooManyPages(int pages) {
    return "The document has " + std::to_string(pages) + " pages. Leafsmith makes sites of at most " +
           std::to_string(kMaxPages) + " pages: split the document into smaller ones.";
}

// New for every build, so that no text of a document can pose as a page marker.
std::string RandomToken() {
    // A fresh random_device for each token; 16 draws from 0 to 15 each pick a hex digit, which
    // gives 64 random bits per build.
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token;
    for (int i = 0; i < 16; ++i)
        token += "0123456789abcdef"[digit(random)];
    return token;
}

// Quits the word processor on every path out of the split.
class QuitOnExit {
public:
    // Holds a reference only: the word processor must outlive this guard, which ExportDocument
    // ensures by declaring the guard after the unique_ptr.
    explicit QuitOnExit(WordProcessor& wordProcessor) : m_wordProcessor(wordProcessor) {}
    ~QuitOnExit() { m_wordProcessor.Quit(); }
    QuitOnExit(const QuitOnExit&) = delete;
    QuitOnExit& operator=(const QuitOnExit&) = delete;

private:
    WordProcessor& m_wordProcessor;
};

// An empty progress function is allowed and skipped. Phases without a count pass 0 of 0.
void Report(const BuildProgress& progress, BuildPhase phase, int done = 0, int total = 0) {
    if (progress)
        progress(phase, done, total);
}

// Lays out, marks and exports; returns the page count and, in exported, the export's text (read once), in
// fonts how its fonts print; appends the word processor's warnings. A failure caused by a stop request is
// the stop.
int ExportDocument(const WordProcessorFactory& startWordProcessor, const SplitRequest& request,
                   const std::string& exportPath, const std::string& token, const BuildProgress& progress,
                   StopToken* stop, std::string& exported, std::vector<FontFace>& fonts,
                   std::vector<std::string>& warnings) {
    // The phase is reported before the stop check, so a stop requested at once still follows a
    // report.
    Report(progress, BuildPhase::StartingOffice);
    ThrowIfStopped(stop);
    // The factory may return null, which becomes an Error here, or it may throw on its own.
    const std::unique_ptr<WordProcessor> wordProcessor = startWordProcessor();
    if (!wordProcessor)
        throw Error("The word processor could not be started.");
    WordProcessor& wp = *wordProcessor;
    // Built right after the word processor exists, so every way out from here, a return, an Error
    // or a stop, quits it.
    const QuitOnExit quit(wp);
    // While the split runs, a stop request can call Interrupt on the word processor. Being
    // declared after the QuitOnExit guard, it is destroyed first, so no interrupt can reach the
    // word processor once Quit has run.
    const ScopedInterrupter interrupt(stop, [&wp] { wp.Interrupt(); });
    try {
        wp.Prepare(request.linkFolder);
        ThrowIfStopped(stop);
        Report(progress, BuildPhase::LayingOut);
        wp.Open(request.documentPath, request.linkFolder, request.displayName);
        // A page count of zero or less is taken as one page, so an empty document still yields one
        // fragment.
        const int pages = std::max(wp.PageCount(), 1);
        // Refused before any marking or export work is spent on a document that is too large.
        if (pages > kMaxPages)
            throw Error(TooManyPages(pages));
        ThrowIfStopped(stop);
        Report(progress, BuildPhase::Exporting);
        // The token goes into every page start; CutPages later finds the pages by the same token
        // in options.token.
        wp.MarkPageStarts(token);
        ThrowIfStopped(stop);
        wp.ExportHtml(exportPath);
        ThrowIfStopped(stop);
        // The text export goes into the work folder; SplitDocument reads it only if the file
        // exists.
        wp.ExportText(BuildPaths{request.workFolder}.ExportText());
        ThrowIfStopped(stop);
        // The export is read once here and handed back; SplitDocument cuts this same text.
        exported = ReadWholeFile(exportPath);
        fonts = wp.DescribeFonts(ExportFontFamilies(exported));
        const std::vector<std::string> said = wp.Warnings();
        warnings.insert(warnings.end(), said.begin(), said.end());
        return pages;
    } catch (const Error&) {
        ThrowIfStopped(stop);
        throw;
    }
}

} // namespace

SplitResult SplitDocument(const WordProcessorFactory& startWordProcessor, const SplitRequest& request,
                          const BuildProgress& progress, StopToken* stop) {
    const BuildPaths paths{request.workFolder};
    const std::string exportFolder = paths.ExportFolder();
    // The export folder must exist before the word processor writes into it; a failure throws
    // before the word processor starts.
    CreateFoldersOrThrow(exportFolder);
    const std::string exportPath = paths.ExportFile();
    const std::string token = RandomToken();
    PageCutOptions options;
    // Runs before the word processor opens the copy. Its warnings start the list, ahead of the
    // word processor's and the pictures'.
    std::vector<std::string> warnings = ConfineIncludedPictures(request.documentPath, request.linkFolder);
    std::string exported;
    // The fonts are written straight into options.look.fonts, which CutPages uses below.
    const int pages = ExportDocument(startWordProcessor, request, exportPath, token, progress, stop, exported,
                                     options.look.fonts, warnings);

    // The folder of the copy that the word processor opened, one of the places a picture reference
    // may point into.
    const std::string copyFolder = std::filesystem::path(request.documentPath).parent_path().string();
    // Pictures are looked for in the export folder, the copy's folder and the link folder, and
    // placed in the staged images folder.
    PictureRelocator pictures({exportFolder, copyFolder, request.linkFolder, paths.StagedImages()});
    options.token = token;
    if (FileExists(paths.ExportText()))
        options.printedText = ReadWholeFile(paths.ExportText());
    options.pageCount = pages;
    options.pageFileName = request.pageFileName;
    // Both rewrite lambdas capture locals by reference; that holds only because CutPages runs and
    // finishes inside this function.
    options.rewritePicture = [&pictures](const std::string& reference) {
        return pictures.Relocate(reference);
    };
    const LinkRewriter links(exportFolder, request.linkFolder, request.workFolder, request.documentPath);
    options.rewriteLink = [&links](const std::string& link) { return links.Rewrite(link); };
    // Called once per page with a page number that starts at 0. A stop is checked before each
    // fragment is written, so a stop ends the split between fragments. Progress shows page + 1:
    // the first fragment reports "1 of pages".
    CutPages(exported, options, [&](int page, const std::string& fragment) {
        ThrowIfStopped(stop);
        WriteWholeFile(paths.Fragment(page), fragment);
        Report(progress, BuildPhase::Converting, page + 1, pages);
    });
    // Picture warnings come last, after those of the included-picture check and the word
    // processor.
    warnings.insert(warnings.end(), pictures.Warnings().begin(), pictures.Warnings().end());
    return {pages, warnings};
}

} // namespace leafsmith
