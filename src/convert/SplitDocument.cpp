#include "convert/SplitDocument.h"

#include "common/Error.h"

namespace leafsmith {

// A stub while the word-processor interface changes to one marked export; the page cutter replaces it.
int SplitDocument(const WordProcessorFactory&, const std::string&, const std::string&, const std::string&,
                  const SplitProgress&) {
    throw Error("Splitting a document is not available in this build.");
}

} // namespace leafsmith
