// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/WebDocument.h"

#include "convert/libreoffice/PageStarts.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XSynchronousDispatch.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/view/XRenderable.hpp>

using namespace css;

namespace leafsmith::office {
namespace {

// Inserts and removes one character at the start of every paragraph of the body text, so that the
// next layout formats each of them anew.
void TouchEveryParagraph(const uno::Reference<frame::XModel>& model) {
    const uno::Reference<container::XEnumeration> items =
        uno::Reference<container::XEnumerationAccess>(
            uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText(), uno::UNO_QUERY_THROW)
            ->createEnumeration();
    while (items->hasMoreElements()) {
        const uno::Reference<lang::XServiceInfo> item(items->nextElement(), uno::UNO_QUERY);
        const uno::Reference<text::XTextRange> paragraph(item, uno::UNO_QUERY);
        if (!item.is() || !paragraph.is() || !item->supportsService("com.sun.star.text.Paragraph"))
            continue;
        const uno::Reference<text::XTextCursor> cursor =
            paragraph->getText()->createTextCursorByRange(paragraph->getStart());
        cursor->setString("x");
        cursor->setString("");
    }
}

} // namespace

uno::Reference<lang::XComponent>
OpenWebDocument(const uno::Reference<frame::XDesktop2>& desktop, const OUString& url, const OUString& baseUrl,
                const uno::Reference<task::XInteractionHandler>& interaction) {
    // Through the desktop's own dispatch, as the command line's conversion opens a file: loaded through
    // loadComponentFromURL instead, the document lays out differently.
    util::URL target;
    target.Complete = url;
    target.Main = url;
    target.Protocol = "file:";
    const uno::Reference<frame::XDispatch> dispatch =
        uno::Reference<frame::XDispatchProvider>(desktop, uno::UNO_QUERY_THROW)
            ->queryDispatch(target, "_blank", 0);
    const uno::Reference<frame::XSynchronousDispatch> loader(dispatch, uno::UNO_QUERY);
    if (!loader.is())
        return {};
    const auto arguments =
        Properties({{"Referer", uno::Any(OUString("private:OpenEvent"))},
                    {"ReadOnly", uno::Any(true)},
                    {"OpenNewView", uno::Any(true)},
                    {"Hidden", uno::Any(true)},
                    {"Silent", uno::Any(true)},
                    {"DocumentBaseURL", uno::Any(baseUrl)},
                    {"MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)},
                    {"UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE)},
                    {"InteractionHandler", uno::Any(interaction)}});
    return uno::Reference<lang::XComponent>(loader->dispatchWithReturnValue(target, arguments),
                                            uno::UNO_QUERY);
}

int LayOutWebPages(const uno::Reference<frame::XModel>& model,
                   const uno::Reference<frame::XController>& controller) {
    // A Writer/Web document is first laid out in screen-sized pages. The first complete layout turns
    // them into printed pages, but paragraphs (sections most) keep breaks from the screen's pages; once
    // every paragraph is formatted anew, the pages are those of the print.
    (void)LayOutCompletely(model, controller);
    TouchEveryParagraph(model);
    // A property the first count did not have: the office lays out again instead of reusing it.
    uno::Reference<view::XRenderable>(model, uno::UNO_QUERY_THROW)
        ->getRendererCount(uno::Any(model), Properties({{"IsSkipEmptyPages", uno::Any(false)},
                                                        {"LeafsmithSecondLayout", uno::Any(true)}}));
    sal_Int32 pages = 0;
    uno::Reference<beans::XPropertySet>(controller, uno::UNO_QUERY_THROW)->getPropertyValue("PageCount") >>=
        pages;
    return pages;
}

} // namespace leafsmith::office
