#pragma once

#include "convert/WordProcessor.h"

#include <functional>
#include <string>

namespace leafsmith {

inline constexpr int kMaxPages = 10000;

// Reports fragments written so far and the document's page count after each fragment.
using SplitProgress = std::function<void(int written, int total)>;

// Cuts the document at workingCopyPath into one HTML fragment per printed page,
// "<outputFolder>/<n>.htm" for n from 0, relocating each fragment's pictures into images/. The
// document's relative links resolve against linkFolder (the original document's folder). Returns the
// number of fragments (PageCount). The word processor quits on every path. A document of more than
// kMaxPages pages is refused with an error naming the limit, and no fragment is left behind.
int SplitDocument(const WordProcessorFactory& startWordProcessor, const std::string& workingCopyPath,
                  const std::string& linkFolder, const std::string& outputFolder,
                  const SplitProgress& progress = {});

} // namespace leafsmith
