// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/PageStarts.h"

#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XRenderable.hpp>

#include <algorithm>

using namespace css;

namespace leafsmith::office {
namespace {

// The row of a cell name such as "B12" (0-based); for a split cell "A3.1.2" the row of its base cell.
int RowOfCellName(const OUString& name) {
    int row = 0;
    bool digits = false;
    for (sal_Int32 i = 0; i < name.getLength(); ++i) {
        const sal_Unicode c = name[i];
        if (c >= '0' && c <= '9') {
            row = row * 10 + (c - '0');
            digits = true;
        } else if (digits) {
            break;
        }
    }
    return row;
}

class PageProbe {
public:
    explicit PageProbe(const uno::Reference<frame::XController>& controller)
        : m_view(uno::Reference<text::XTextViewCursorSupplier>(controller, uno::UNO_QUERY_THROW)
                     ->getViewCursor()),
          m_page(m_view, uno::UNO_QUERY_THROW), m_properties(m_view, uno::UNO_QUERY_THROW) {}

    [[nodiscard]] int PageOf(const uno::Reference<text::XTextRange>& range) const {
        m_view->gotoRange(range, false);
        return m_page->getPage();
    }
    [[nodiscard]] const uno::Reference<text::XTextViewCursor>& view() const { return m_view; }
    [[nodiscard]] const uno::Reference<text::XPageCursor>& pages() const { return m_page; }
    [[nodiscard]] const uno::Reference<beans::XPropertySet>& properties() const { return m_properties; }

private:
    uno::Reference<text::XTextViewCursor> m_view;
    uno::Reference<text::XPageCursor> m_page;
    uno::Reference<beans::XPropertySet> m_properties; // held: a query per page would be a round trip
};

// A cursor in cellText after its first `offset` characters (goRight moves at most 32767 at a time).
uno::Reference<text::XTextCursor> CursorAt(const uno::Reference<text::XText>& cellText, sal_Int32 offset) {
    const uno::Reference<text::XTextCursor> cursor = cellText->createTextCursor();
    cursor->gotoStart(false);
    while (offset > 0) {
        const sal_Int16 step = static_cast<sal_Int16>(std::min<sal_Int32>(offset, 32767));
        if (!cursor->goRight(step, false))
            break;
        offset -= step;
    }
    return cursor;
}

// The first character of cellText that lies on page (1-based) or later; null when the cell ends before.
// Pages only grow along a cell's text, so a binary search over character offsets finds it.
uno::Reference<text::XTextRange> FirstPlaceOnPage(const PageProbe& probe,
                                                  const uno::Reference<text::XText>& cellText, int page) {
    if (probe.PageOf(cellText->getEnd()) < page)
        return {};
    sal_Int32 low = 0;
    sal_Int32 high = cellText->getString().getLength();
    while (low < high) {
        const sal_Int32 middle = low + (high - low) / 2;
        if (probe.PageOf(CursorAt(cellText, middle)->getStart()) >= page)
            high = middle;
        else
            low = middle + 1;
    }
    return CursorAt(cellText, low)->getStart();
}

// Where page (1-based) begins inside a cell of a row that began on an earlier page, the other cells of
// that row continue on it too, each at its own first character there.
void AddContinuingCells(const PageProbe& probe, int page, PageStart& start) {
    const uno::Reference<beans::XPropertySet>& at = probe.properties();
    uno::Reference<text::XTextTable> table;
    at->getPropertyValue("TextTable") >>= table;
    uno::Reference<beans::XPropertySet> cell;
    if (table.is())
        at->getPropertyValue("Cell") >>= cell;
    const uno::Reference<text::XText> landedText(cell, uno::UNO_QUERY);
    if (!landedText.is())
        return;
    OUString landedName;
    cell->getPropertyValue("CellName") >>= landedName;
    if (probe.PageOf(landedText->getStart()) >= page)
        return; // the whole row begins on this page: the start before its first cell is enough
    const int row = RowOfCellName(landedName);
    for (const OUString& name : table->getCellNames()) {
        if (name == landedName || RowOfCellName(name) != row)
            continue;
        const uno::Reference<text::XText> cellText(table->getCellByName(name), uno::UNO_QUERY);
        if (!cellText.is())
            continue;
        if (uno::Reference<text::XTextRange> place = FirstPlaceOnPage(probe, cellText, page); place.is())
            start.places.push_back(place);
    }
}

} // namespace

int LayOutCompletely(const uno::Reference<frame::XModel>& model,
                     const uno::Reference<frame::XController>& controller, bool again) {
    // Counting the pages to render lays the document out completely, the same way the PDF export does
    // before it prints. Laid out so before, it would reuse that count: a property its earlier count did not
    // have makes it lay out again.
    auto options =
        Properties({{"IsSkipEmptyPages", uno::Any(false)}, {"LeafsmithSecondLayout", uno::Any(true)}});
    if (!again)
        options.realloc(1);
    uno::Reference<view::XRenderable>(model, uno::UNO_QUERY_THROW)
        ->getRendererCount(uno::Any(model), options);
    sal_Int32 pages = 0;
    uno::Reference<beans::XPropertySet>(controller, uno::UNO_QUERY_THROW)->getPropertyValue("PageCount") >>=
        pages;
    return pages;
}

std::vector<PageStart> ReadPageStarts(const uno::Reference<frame::XController>& controller, int pageCount) {
    const PageProbe probe(controller);
    // Without tables no page can begin inside a row: the per-page question which table it is in is spared.
    const uno::Reference<text::XTextTablesSupplier> tables(controller->getModel(), uno::UNO_QUERY);
    const bool anyTable = !tables.is() || tables->getTextTables()->hasElements();
    std::vector<PageStart> starts;
    for (int page = 2; page <= pageCount; ++page) {
        probe.pages()->jumpToPage(static_cast<sal_Int16>(std::min(page, 32767)));
        probe.pages()->jumpToStartOfPage();
        PageStart start;
        start.places.push_back(probe.view()->getStart());
        if (anyTable)
            AddContinuingCells(probe, page, start);
        starts.push_back(std::move(start));
    }
    return starts;
}

} // namespace leafsmith::office
