#pragma once

#include "convert/WordProcessor.h"

#include <memory>

namespace leafsmith {

// Starts a private headless LibreOffice Writer for one split; throws leafsmith::Error when it cannot.
[[nodiscard]] std::unique_ptr<WordProcessor> StartLibreOffice();

} // namespace leafsmith
