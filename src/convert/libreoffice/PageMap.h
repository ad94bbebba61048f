#pragma once

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <vector>

namespace leafsmith::office {

// What to copy for a run of printed pages: the body-text selection and, where a page begins or ends
// inside a table (the selection then holds the whole table), the rows of the copied tables to drop.
struct PageSlice {
    css::uno::Reference<css::text::XTextRange> start;
    css::uno::Reference<css::text::XTextRange> end;
    int dropLeadingRows = 0; // rows of the first copied table that belong to earlier pages
    int keepRowsOfLast = -1; // rows of the last copied table that belong to these pages; -1 all
};

// Where every printed page of a document begins, taken from its layout as loaded, before anything
// changes (after a cut, the layout no longer matches the original pages).
class PageMap {
public:
    // Reads the layout; may add an empty paragraph before a table that begins the document, and one
    // after a table that ends it, so that every page boundary is a place in the body text.
    static PageMap Read(const css::uno::Reference<css::frame::XModel>& model,
                        const css::uno::Reference<css::frame::XController>& controller);

    [[nodiscard]] int PageCount() const { return static_cast<int>(m_boundaries.size()) - 1; }
    // Pages [first, last), 0-based.
    [[nodiscard]] PageSlice Slice(int first, int last) const;

private:
    struct Boundary {
        css::uno::Reference<css::text::XTextRange> start; // a page beginning here is selected from
        css::uno::Reference<css::text::XTextRange> end;   // a page ending here is selected to
        int tableRow = 0; // > 0: the boundary falls between rows of a table copied whole
    };
    std::vector<Boundary> m_boundaries; // page count + 1: the document's start, each page start, its end
};

} // namespace leafsmith::office
