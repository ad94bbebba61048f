// SPDX-License-Identifier: GPL-3.0-or-later
// Help and About of the main window.
#include "app/TMainFrm.h"

#include "app/Dialogs.h"
#include "app/TAboutFrm.h"
#include "common/Error.h"
#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace leafsmith {

void TMainFrm::mnuAboutClick() {
    Command([this] { m_about->exec(); });
}

void TMainFrm::mnuLeafsmithHelpClick() {
    Command([this] {
        QFile manual(QStringLiteral(":/manual/hlp.pdf"));
        if (!manual.open(QIODevice::ReadOnly))
            throw Error("The manual is missing from this build of Leafsmith");
        const QByteArray bytes = manual.readAll();
        const QString path = QDir::tempPath() + QStringLiteral("/hlp.pdf");
        WriteWholeFile(path.toStdString(), bytes.toStdString());
        OpenPath(path);
    });
}

} // namespace leafsmith
