// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/ConvertDocuments.h"

#include "convert/libreoffice/LibreOfficeSession.h"

namespace leafsmith {

// The conversions run in the given order, all in one office session. The first Export that throws
// ends the loop, so later conversions are not attempted.
void ConvertDocuments(const std::vector<DocumentConversion>& conversions, const LibreOfficeOptions& options) {
    office::LibreOfficeSession office(std::make_shared<office::PrivateOfficeSource>(options));
    for (const DocumentConversion& conversion : conversions)
        office.Export(conversion.from, conversion.to, conversion.filterName, conversion.password);
    office.Quit();
}

} // namespace leafsmith
