// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/FormulaExport.h"

#include "common/Files.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextEmbeddedObjectsSupplier.hpp>

#include <filesystem>

using namespace css;
namespace fs = std::filesystem;

namespace leafsmith::office {

// Each formula object in turn is stored to the same file, formula.mml in folder, overwriting the
// one before, and read back at once, so each map entry holds that object's own MathML. A document
// that cannot supply embedded objects yields an empty map.
std::map<std::string, std::string> FormulasAsMathMl(const uno::Reference<lang::XComponent>& document,
                                                    const std::string& folder) {
    std::map<std::string, std::string> formulas;
    const uno::Reference<text::XTextEmbeddedObjectsSupplier> supplier(document, uno::UNO_QUERY);
    if (!supplier.is())
        return formulas;
    const uno::Reference<container::XNameAccess> objects = supplier->getEmbeddedObjects();
    const std::string file = (fs::path(folder) / "formula.mml").string();
    for (const OUString& name : objects->getElementNames()) {
        const uno::Reference<document::XEmbeddedObjectSupplier> object(objects->getByName(name),
                                                                       uno::UNO_QUERY);
        const uno::Reference<lang::XServiceInfo> model(object.is() ? object->getEmbeddedObject() : nullptr,
                                                       uno::UNO_QUERY);
        // Embedded objects with no model, or whose model is not a formula, are skipped.
        if (!model.is() || !model->supportsService("com.sun.star.formula.FormulaProperties"))
            continue;
        // Stored through the office's MathML filter; UNO_QUERY_THROW throws if the formula model
        // cannot be stored.
        uno::Reference<frame::XStorable>(model, uno::UNO_QUERY_THROW)
            ->storeToURL(ToOUString(FileUrl(file)),
                         Properties({{"FilterName", uno::Any(OUString("MathML XML (Math)"))},
                                     {"Overwrite", uno::Any(true)}}));
        formulas[ToUtf8(name)] = ReadWholeFile(file);
    }
    // The shared file is removed once, after the loop; if no formula was found there is no file,
    // and that error is ignored.
    std::error_code ignored;
    fs::remove(file, ignored);
    return formulas;
}

} // namespace leafsmith::office
