#include "convert/libreoffice/PageMap.h"

#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XRelativeTextContentInsert.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextAppend.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include <map>

using namespace css;

namespace leafsmith::office {
namespace {

// A page start found inside a table: the table and the first row on the page.
struct TableStart {
    OUString table;
    int row = 0;
};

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
    return row > 0 ? row - 1 : 0;
}

int PageOf(const uno::Reference<text::XTextViewCursor>& viewCursor,
           const uno::Reference<text::XPageCursor>& pageCursor,
           const uno::Reference<text::XTextRange>& range) {
    viewCursor->gotoRange(range, false);
    return pageCursor->getPage();
}

// The first row of table that lies on page (1-based); rows before it lie on earlier pages. A cursor at a
// page start may stand in a repeated heading row, which belongs to the table's first page.
int FirstRowOnPage(const uno::Reference<text::XTextTable>& table, int landedRow, int page,
                   const uno::Reference<text::XTextViewCursor>& viewCursor,
                   const uno::Reference<text::XPageCursor>& pageCursor) {
    const uno::Reference<beans::XPropertySet> properties(table, uno::UNO_QUERY);
    bool repeat = false;
    sal_Int32 headerRows = 0;
    properties->getPropertyValue("RepeatHeadline") >>= repeat;
    if (properties->getPropertySetInfo()->hasPropertyByName("HeaderRowCount"))
        properties->getPropertyValue("HeaderRowCount") >>= headerRows;
    if (!repeat || landedRow >= headerRows)
        return landedRow;
    const uno::Reference<table::XCellRange> cells(table, uno::UNO_QUERY);
    const sal_Int32 rows = table->getRows()->getCount();
    for (sal_Int32 row = 0; row < rows; ++row) {
        const uno::Reference<text::XText> cell(cells->getCellByPosition(0, row), uno::UNO_QUERY);
        if (cell.is() && PageOf(viewCursor, pageCursor, cell->getStart()) >= page)
            return row;
    }
    return landedRow;
}

// The paragraphs around each table of the body, by table name.
struct TableNeighbours {
    std::map<OUString, uno::Reference<text::XTextRange>> before;
    std::map<OUString, uno::Reference<text::XTextRange>> after;
};

// Each call crosses to the office process and back, so the body is walked once: it finds the paragraphs
// around every table and gives a table at the very start or end of the body an empty paragraph before
// or after it, so that a selection can begin before it and end after it.
TableNeighbours SurroundTables(const uno::Reference<frame::XModel>& model,
                               const uno::Reference<text::XText>& body) {
    TableNeighbours result;
    const uno::Reference<container::XEnumerationAccess> access(body, uno::UNO_QUERY);
    const uno::Reference<container::XEnumeration> elements = access->createEnumeration();
    uno::Reference<uno::XInterface> lastParagraph; // asked for its range only where a table needs it
    std::vector<OUString> waitingForNext;
    bool first = true;
    while (elements->hasMoreElements()) {
        const uno::Reference<uno::XInterface> element(elements->nextElement(), uno::UNO_QUERY);
        const uno::Reference<text::XTextTable> table(element, uno::UNO_QUERY);
        if (table.is()) {
            const OUString name = uno::Reference<container::XNamed>(table, uno::UNO_QUERY_THROW)->getName();
            if (first) {
                const uno::Reference<lang::XMultiServiceFactory> factory(model, uno::UNO_QUERY);
                const uno::Reference<text::XTextContent> paragraph(
                    factory->createInstance("com.sun.star.text.Paragraph"), uno::UNO_QUERY);
                // Deprecated, but still the one call that puts a paragraph before a table.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
                uno::Reference<text::XRelativeTextContentInsert>(body, uno::UNO_QUERY_THROW)
                    ->insertTextContentBefore(paragraph, uno::Reference<text::XTextContent>(table.get()));
#pragma GCC diagnostic pop
                lastParagraph.set(paragraph, uno::UNO_QUERY);
            }
            if (const uno::Reference<text::XTextRange> range(lastParagraph, uno::UNO_QUERY); range.is())
                result.before[name] = range;
            waitingForNext.push_back(name);
        } else {
            lastParagraph = element;
            if (!waitingForNext.empty()) {
                if (const uno::Reference<text::XTextRange> range(element, uno::UNO_QUERY); range.is())
                    for (const OUString& name : waitingForNext)
                        result.after[name] = range;
                waitingForNext.clear();
            }
        }
        first = false;
    }
    if (!waitingForNext.empty()) {
        uno::Reference<text::XTextAppend>(body, uno::UNO_QUERY_THROW)->finishParagraph({});
        // The appended paragraph is empty and last: its start is the body's end.
        const uno::Reference<text::XTextRange> end = body->getEnd();
        for (const OUString& name : waitingForNext)
            result.after[name] = end;
    }
    return result;
}

} // namespace

PageMap PageMap::Read(const uno::Reference<frame::XModel>& model,
                      const uno::Reference<frame::XController>& controller) {
    const uno::Reference<text::XText> body =
        uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText();
    const uno::Reference<text::XTextViewCursor> viewCursor =
        uno::Reference<text::XTextViewCursorSupplier>(controller, uno::UNO_QUERY_THROW)->getViewCursor();
    const uno::Reference<text::XPageCursor> pageCursor(viewCursor, uno::UNO_QUERY_THROW);
    sal_Int32 pages = 0;
    uno::Reference<beans::XPropertySet>(controller, uno::UNO_QUERY_THROW)->getPropertyValue("PageCount") >>=
        pages;

    // First every page start, read from the untouched layout.
    std::vector<uno::Reference<text::XTextRange>> starts;
    std::vector<TableStart> tables;
    for (sal_Int32 page = 2; page <= pages; ++page) {
        pageCursor->jumpToPage(static_cast<sal_Int16>(std::min<sal_Int32>(page, 32767)));
        pageCursor->jumpToStartOfPage();
        starts.push_back(viewCursor->getStart());
        TableStart inTable;
        const uno::Reference<beans::XPropertySet> cursorProperties(viewCursor, uno::UNO_QUERY);
        uno::Reference<text::XTextTable> table;
        cursorProperties->getPropertyValue("TextTable") >>= table;
        if (table.is()) {
            uno::Reference<beans::XPropertySet> cell;
            cursorProperties->getPropertyValue("Cell") >>= cell;
            OUString cellName;
            if (cell.is())
                cell->getPropertyValue("CellName") >>= cellName;
            inTable.table = uno::Reference<container::XNamed>(table, uno::UNO_QUERY_THROW)->getName();
            inTable.row = FirstRowOnPage(table, RowOfCellName(cellName), page, viewCursor, pageCursor);
        }
        tables.push_back(inTable);
    }

    // Then the places in the body text that stand for them.
    const TableNeighbours neighbours = SurroundTables(model, body);
    PageMap map;
    map.m_boundaries.push_back({body->getStart(), body->getStart(), 0});
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Boundary boundary{starts[i], starts[i], 0};
        if (!tables[i].table.isEmpty()) {
            const auto before = neighbours.before.find(tables[i].table);
            const auto after = neighbours.after.find(tables[i].table);
            if (before == neighbours.before.end() || after == neighbours.after.end()) {
                // A table inside another one or in a frame: the page joins the one before it.
                boundary = map.m_boundaries.back();
            } else {
                boundary.start = before->second->getEnd();
                boundary.tableRow = tables[i].row;
                boundary.end = boundary.tableRow > 0 ? after->second->getStart() : boundary.start;
            }
        }
        map.m_boundaries.push_back(boundary);
    }
    map.m_boundaries.push_back({body->getEnd(), body->getEnd(), 0});
    return map;
}

PageSlice PageMap::Slice(int first, int last) const {
    const Boundary& begin = m_boundaries.at(static_cast<std::size_t>(first));
    const Boundary& end = m_boundaries.at(static_cast<std::size_t>(last));
    return {begin.start, end.end, begin.tableRow, end.tableRow > 0 ? end.tableRow : -1};
}

} // namespace leafsmith::office
