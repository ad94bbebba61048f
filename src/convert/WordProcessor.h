// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leafsmith {

// How the word processor shows a font family: the family it lays text out with when it has none of
// that name ("" when it has one), and the generic CSS family of the font's class ("serif",
// "sans-serif", "monospace", ...; "" when unknown).
struct FontFace {
    std::string family;
    std::string substitute;
    std::string generic;
};

// The word processor that lays a document out in printed pages. One instance is one running word
// processor with at most one document open. Failures throw leafsmith::Error with the user's text.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;

    // Gets ready for documents whose links resolve in linkFolder (absolute), for example by starting the
    // word processor, so that Open only opens. Optional: Open does what is missing.
    virtual void Prepare(const std::string& linkFolder) { (void)linkFolder; }
    // Opens the document at path (absolute) hidden, with macros never run and links never updated, lays it
    // out completely and reads the page count and the start of every page. Relative links (an HTML
    // document's pictures) resolve against linkFolder (absolute; "" means the document's own folder).
    // Messages name displayName, the user's own file, never the copy that is opened.
    virtual void Open(const std::string& path, const std::string& linkFolder,
                      const std::string& displayName) = 0;
    // Printed pages of the document as opened; known once Open has returned.
    [[nodiscard]] virtual int PageCount() const = 0;
    // Inserts the hidden text PageMarker(token, k) at the start of every page k from 1 to PageCount() - 1
    // as Open read them; where page k starts inside a table row, also at the first character on page k of
    // every other cell of that row that continues there. The document is never stored.
    virtual void MarkPageStarts(const std::string& token) = 0;
    // Writes the whole document once as HTML at htmlPath (its folder exists and is private); the pictures
    // it needs are written beside it in the same folder, referred to by relative src values.
    virtual void ExportHtml(const std::string& htmlPath) = 0;
    // Writes the whole document once as UTF-8 plain text at textPath, a paragraph a line, every list
    // paragraph after the label that the print shows before it. Optional: by default nothing is written,
    // and lists keep the markers of the HTML export.
    virtual void ExportText(const std::string& textPath) { (void)textPath; }
    // How each family is shown, in the order given. The default knows no substitutes or classes.
    [[nodiscard]] virtual std::vector<FontFace> DescribeFonts(const std::vector<std::string>& families) {
        std::vector<FontFace> faces;
        for (const std::string& family : families)
            faces.push_back({family, "", ""});
        return faces;
    }
    // Ends the word processor without saving anything. Never throws; safe to call twice.
    virtual void Quit() noexcept = 0;
    // Callable from any thread while another call runs: ends the word processor at once, so that the
    // running call fails soon. Used to stop a build.
    virtual void Interrupt() noexcept = 0;
    // What the user should know about how the word processor ran (for example without its jail).
    [[nodiscard]] virtual std::vector<std::string> Warnings() const { return {}; }
};

// Starts a word processor; throws leafsmith::Error when it cannot.
using WordProcessorFactory = std::function<std::unique_ptr<WordProcessor>()>;

} // namespace leafsmith
