// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/WebDocument.h"

#include "convert/libreoffice/PageStarts.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XSynchronousDispatch.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/URL.hpp>

using namespace css;

namespace leafsmith::office {
namespace {

// Changes whether every paragraph of the body text keeps its lines together, and changes it back, so
// that the next layout places each of them anew. Text is not touched: a bookmark where text is deleted
// goes with it.
void TouchEveryParagraph(const uno::Reference<frame::XModel>& model) {
    const OUString keep = "ParaKeepTogether";
    const uno::Reference<container::XEnumeration> items =
        uno::Reference<container::XEnumerationAccess>(
            uno::Reference<text::XTextDocument>(model, uno::UNO_QUERY_THROW)->getText(), uno::UNO_QUERY_THROW)
            ->createEnumeration();
    while (items->hasMoreElements()) {
        const uno::Reference<lang::XServiceInfo> item(items->nextElement(), uno::UNO_QUERY);
        const uno::Reference<beans::XPropertySet> properties(item, uno::UNO_QUERY);
        const uno::Reference<beans::XPropertyState> state(item, uno::UNO_QUERY);
        if (!item.is() || !properties.is() || !state.is() ||
            !item->supportsService("com.sun.star.text.Paragraph"))
            continue;
        const bool direct = state->getPropertyState(keep) == beans::PropertyState_DIRECT_VALUE;
        bool kept = false;
        properties->getPropertyValue(keep) >>= kept;
        properties->setPropertyValue(keep, uno::Any(!kept));
        if (direct)
            properties->setPropertyValue(keep, uno::Any(kept));
        else
            state->setPropertyToDefault(keep); // as the paragraph had it: from its style
    }
}

} // namespace

uno::Reference<lang::XComponent>
OpenWebDocument(const uno::Reference<frame::XDesktop2>& desktop, const OUString& url, const OUString& baseUrl,
                const uno::Reference<task::XInteractionHandler>& interaction) {
    // Through the desktop's own dispatch, with the arguments of the command line's conversion (the print
    // that is the reference), and ours that keep macros and links from running.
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
    return LayOutCompletely(model, controller, true);
}

} // namespace leafsmith::office
