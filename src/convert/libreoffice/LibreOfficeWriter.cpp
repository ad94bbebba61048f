#include "convert/libreoffice/LibreOfficeWriter.h"

#include "common/Error.h"

namespace leafsmith {

std::unique_ptr<WordProcessor> StartLibreOffice() {
    throw Error("The LibreOffice layer is not built yet.");
}

} // namespace leafsmith
