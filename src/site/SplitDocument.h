// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/StopToken.h"
#include "convert/WordProcessor.h"
#include "site/BuildProgress.h"

#include <functional>
#include <string>
#include <vector>

namespace leafsmith {

inline constexpr int kMaxPages = 10000;

struct SplitRequest {
    std::string documentPath; // the copy the word processor opens
    std::string linkFolder;   // where the document's relative links resolve (the original's folder)
    std::string displayName;  // the user's own document, for messages
    std::string workFolder;   // private: the export, the fragments and the pictures (BuildPaths)
    std::function<std::string(int page)> pageFileName; // for links between pages
};

struct SplitResult {
    int pageCount = 0;
    std::vector<std::string> warnings;
};

// Lays the document out with the word processor, marks every page start, exports the whole document
// once and cuts the export into one fragment per printed page (BuildPaths::Fragment, n from 0), with
// every picture placed once, numbered from 0, in BuildPaths::StagedImages. The word processor quits on every
// path. A document of more than kMaxPages pages is refused with an error naming the limit. A stop request
// ends the split with Stopped, also while the word processor works.
SplitResult SplitDocument(const WordProcessorFactory& startWordProcessor, const SplitRequest& request,
                          const BuildProgress& progress = {}, StopToken* stop = nullptr);

} // namespace leafsmith
