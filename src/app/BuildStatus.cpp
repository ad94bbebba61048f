// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BuildStatus.h"

#include <QDir>

namespace leafsmith {
namespace {

// Count(1, "page", "pages") gives "1 page" and Count(3, "page", "pages") gives "3 pages"; zero
// takes the plural.
QString Count(int n, const char* one, const char* many) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString FinishedBuildText(int pages, const QString& folder, int warnings) {
    QString text =
        QStringLiteral("Built %1 in %2").arg(Count(pages, "page", "pages"), QDir::toNativeSeparators(folder));
    // No warnings adds nothing: FinishedBuildText(3, "out", 2) gives "Built 3 pages in out, with 2
    // warnings".
    if (warnings > 0)
        text += QStringLiteral(", with ") + Count(warnings, "warning", "warnings");
    return text;
}

} // namespace leafsmith
