// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/PageMarkers.h"

#include "convert/PageMarker.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

using namespace css;

namespace leafsmith::office {

void InsertPageMarkers(const uno::Reference<frame::XModel>& model, const std::vector<PageStart>& starts,
                       const std::string& token) {
    if (!model->hasControllersLocked())
        model->lockControllers();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const OUString marker = ToOUString(PageMarker(token, static_cast<int>(i) + 1));
        for (const uno::Reference<text::XTextRange>& place : starts[i].places) {
            // A model cursor of its own per marker: the view cursor would keep the inserted text selected
            // and the next insertion would replace it together with everything up to there.
            const uno::Reference<text::XTextCursor> cursor =
                place->getText()->createTextCursorByRange(place->getStart());
            cursor->setString(marker);
            uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)
                ->setPropertyValue("CharHidden", uno::Any(true));
        }
    }
}

} // namespace leafsmith::office
