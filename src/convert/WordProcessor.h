#pragma once

#include <functional>
#include <memory>
#include <string>

namespace leafsmith {

// The word processor that lays a document out in pages, as the splitter drives it. One instance is one
// running word processor with at most one source document open. Failures throw leafsmith::Error with
// the user's text; a rejected Cut is not a failure but the end-of-document signal.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;

    // Opens the document (absolute path) as the active one, insertion point at its start. Its relative
    // links (an HTML document's pictures) resolve against linkFolder, an absolute path; "" means the
    // document's own folder.
    virtual void Open(const std::string& path, const std::string& linkFolder) = 0;
    // Printed pages of the document as opened; known once Open has returned.
    [[nodiscard]] virtual int PageCount() const = 0;
    // Moves the insertion point to the start of the next page of what is left.
    virtual void GoToNextPage() = 0;
    // Extends the selection from the insertion point back to the start of the document.
    virtual void ExtendSelectionToStart() = 0;
    // Moves the selection to the clipboard; false ("rejected") when no further page follows.
    [[nodiscard]] virtual bool Cut() = 0;
    // Selects everything left in the document.
    virtual void SelectWholeStory() = 0;
    // Copies the selection to the clipboard.
    virtual void Copy() = 0;
    // Opens a new blank document and makes it the active one.
    virtual void AddDocument() = 0;
    // Fills the active document with the clipboard's content.
    virtual void Paste() = 0;
    // Saves the active document as HTML at fragmentPath ("<folder>/<n>.htm"); its pictures go into the
    // supporting folder "<folder>/<n>_files/" and the fragment refers to them by relative src values.
    virtual void SaveAsHtml(const std::string& fragmentPath) = 0;
    // Closes the active (new) document; the source document is the active one again.
    virtual void CloseWindow() = 0;
    // Ends the word processor without saving anything. Never throws; safe to call twice.
    virtual void Quit() noexcept = 0;
};

// Starts a word processor (the "obtain" step of a split); throws leafsmith::Error when it cannot.
using WordProcessorFactory = std::function<std::unique_ptr<WordProcessor>()>;

} // namespace leafsmith
