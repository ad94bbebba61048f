// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "convert/libreoffice/LibreOfficeWriter.h"

#include <string>
#include <vector>

namespace leafsmith {

struct DocumentConversion {
    std::string from;
    std::string to;
    std::string filterName; // the office's export filter, e.g. "MS Word 2007 XML" or "writer_pdf_Export"
    std::string password;   // "": stored unencrypted
};

// Converts every document with one private office, opened as a split opens it (an HTML document in
// Writer proper); throws leafsmith::Error on the first failure. Used to make test documents.
void ConvertDocuments(const std::vector<DocumentConversion>& conversions,
                      const LibreOfficeOptions& options = {});

} // namespace leafsmith
