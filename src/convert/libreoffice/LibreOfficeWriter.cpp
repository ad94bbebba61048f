// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/LibreOfficeWriter.h"

#include "convert/libreoffice/LibreOfficeSession.h"

namespace leafsmith {

std::unique_ptr<WordProcessor> StartLibreOffice() {
    return StartLibreOfficeWith(LibreOfficeOptions{});
}

std::unique_ptr<WordProcessor> StartLibreOfficeWith(const LibreOfficeOptions& options) {
    return std::make_unique<office::LibreOfficeSession>(
        std::make_shared<office::PrivateOfficeSource>(options));
}

} // namespace leafsmith
