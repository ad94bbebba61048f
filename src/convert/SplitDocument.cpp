#include "convert/SplitDocument.h"

#include "common/Error.h"
#include "common/Files.h"
#include "convert/Relocation.h"

#include <algorithm>

namespace leafsmith {
namespace {

std::string TooManyPages(int pages) {
    return "The document has " +
           (pages > kMaxPages ? std::to_string(pages) : "more than " + std::to_string(kMaxPages)) +
           " pages. Leafsmith makes sites of at most " + std::to_string(kMaxPages) +
           " pages: split the document into smaller ones.";
}

// Quits the word processor on every path out of the split.
class QuitOnExit {
public:
    explicit QuitOnExit(WordProcessor& wordProcessor) : m_wordProcessor(wordProcessor) {}
    ~QuitOnExit() { m_wordProcessor.Quit(); }
    QuitOnExit(const QuitOnExit&) = delete;
    QuitOnExit& operator=(const QuitOnExit&) = delete;

private:
    WordProcessor& m_wordProcessor;
};

} // namespace

int SplitDocument(const WordProcessorFactory& startWordProcessor, const std::string& workingCopyPath,
                  const std::string& linkFolder, const std::string& outputFolder,
                  const SplitProgress& progress) {
    const std::unique_ptr<WordProcessor> wordProcessor = startWordProcessor();
    if (!wordProcessor)
        throw Error("The word processor could not be started.");
    WordProcessor& wp = *wordProcessor;
    const QuitOnExit quit(wp);

    wp.Open(workingCopyPath, linkFolder);
    const int total = wp.PageCount();
    if (total > kMaxPages)
        throw Error(TooManyPages(total));

    int supportFileCounter = 0;
    int pageIndex = 0;
    while (pageIndex < kMaxPages) {
        wp.GoToNextPage();
        wp.ExtendSelectionToStart();
        const bool cutSucceeded = wp.Cut();
        if (!cutSucceeded) {
            wp.SelectWholeStory();
            wp.Copy();
        }
        wp.AddDocument();
        wp.Paste();
        const std::string fragmentPath = outputFolder + "/" + std::to_string(pageIndex) + ".htm";
        wp.SaveAsHtml(fragmentPath);
        wp.CloseWindow();
        RelocateSupportFiles(supportFileCounter, fragmentPath, outputFolder);
        ++pageIndex;
        if (progress)
            progress(pageIndex, std::max(total, pageIndex));
        if (!cutSucceeded)
            return pageIndex;
    }

    // More pages than a site may have: leave no fragment behind for a later build to pick up.
    for (int n = 0; n < pageIndex; ++n)
        RemoveFile(outputFolder + "/" + std::to_string(n) + ".htm");
    throw Error(TooManyPages(0));
}

} // namespace leafsmith
