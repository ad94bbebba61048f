// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopIdentity.h"

#include <QApplication>

namespace leafsmith {

QIcon ProgramIcon() {
    // fromTheme falls back to the drawing in the resources only when the current icon theme has no
    // icon named kApplicationId.
    return QIcon::fromTheme(
        QLatin1String(kApplicationId),
        QIcon(QStringLiteral(":/icons/") + QLatin1String(kApplicationId) + QStringLiteral(".svg")));
}

void SetDesktopIdentity() {
    QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
    QApplication::setWindowIcon(ProgramIcon());
}

} // namespace leafsmith
