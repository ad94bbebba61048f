// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/PageMarkers.h"

#include "convert/PageMarker.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/beans/XPropertySet.hpp>

using namespace css;

namespace leafsmith::office {

void InsertPageMarkers(const uno::Reference<frame::XModel>& model, const std::vector<PageStart>& starts,
                       const std::string& token) {
    if (!model->hasControllersLocked())
        model->lockControllers();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const OUString marker = ToOUString(PageMarker(token, static_cast<int>(i) + 1));
        for (const uno::Reference<text::XTextRange>& place : starts[i].places) {
            // A page start is a collapsed model range: setting its string inserts the marker there and
            // leaves the range on it, so it can be hidden without a cursor (every call is a round trip).
            place->setString(marker);
            uno::Reference<beans::XPropertySet>(place, uno::UNO_QUERY_THROW)
                ->setPropertyValue("CharHidden", uno::Any(true));
        }
    }
}

} // namespace leafsmith::office
