// SPDX-License-Identifier: GPL-3.0-or-later
// Help and About of the main window.
#include "app/TMainFrm.h"

#include "app/Dialogs.h"
#include "app/ManualFile.h"
#include "app/TAboutFrm.h"
#include "common/Error.h"
#include "common/Files.h"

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
        // Replaced whole, so a viewer showing the earlier copy keeps it, and a link there is replaced, not
        // followed.
        const std::string path = PrivateManualPath();
        WriteFileAtomically(path, bytes.toStdString());
        OpenPath(QString::fromStdString(path));
    });
}

} // namespace leafsmith
