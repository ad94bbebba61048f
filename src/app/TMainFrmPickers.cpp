// SPDX-License-Identifier: GPL-3.0-or-later
// The pickers of the main window: document, pictures, output folder, page colour, and the check
// made when the focus leaves the document box.
#include "app/TMainFrm.h"

#include "app/Dialogs.h"
#include "app/FileFilters.h"
#include "common/Files.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace leafsmith {

void TMainFrm::PickFile(const char* filter, QLineEdit* box) {
    Command([this, filter, box] {
        const QString path =
            m_dialogs.OpenFileName(this, QtFileFilter(QLatin1String(filter)), m_openDialogFile);
        if (path.isEmpty())
            return;
        m_openDialogFile = path;
        if (box->text() != path)
            box->setText(path);
    });
}

void TMainFrm::spdBtnLocateDocumentClick() {
    PickFile(kDocumentFilter, edtLocateDocument);
}
void TMainFrm::spdBtnHeaderPathClick() {
    PickFile(kPictureFilter, edtHeaderPath);
}
void TMainFrm::spdBtnFooterPathClick() {
    PickFile(kPictureFilter, edtFooterPath);
}
void TMainFrm::SpeedButton1Click() {
    PickFile(kPictureFilter, edtbackImage);
}

void TMainFrm::SpeedButton2Click() {
    Command([this] {
        const QString folder = m_dialogs.ExistingDirectory(this, QStringLiteral("Browse for folder"));
        if (folder.isEmpty())
            return; // cancelled: the folder chosen before stays
        if (edtDataFolder->text() != folder)
            edtDataFolder->setText(folder);
    });
}

void TMainFrm::spdBtnBackColorClick() {
    Command([this] {
        const QColor initial(int(RedOf(m_pageBackColor)), int(GreenOf(m_pageBackColor)),
                             int(BlueOf(m_pageBackColor)));
        if (const auto chosen = m_dialogs.Color(this, initial))
            SetPageBackColor(
                MakeColor(unsigned(chosen->red()), unsigned(chosen->green()), unsigned(chosen->blue())));
    });
}

void TMainFrm::SetPageBackColor(ColorValue color) {
    if (color == m_pageBackColor)
        return;
    m_pageBackColor = color;
    MarkModified();
}

bool TMainFrm::DocumentBoxPasses() {
    const QString path = edtLocateDocument->text();
    if (path.isEmpty() || FileExists(path.toStdString()))
        return true;
    m_checkingDocument = true;
    m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                   QStringLiteral("The file - '") + path + QStringLiteral("' does not exist"));
    edtLocateDocument->setFocus(Qt::OtherFocusReason);
    m_checkingDocument = false;
    return false;
}

void TMainFrm::edtLocateDocumentExit() {
    Command([this] { (void)DocumentBoxPasses(); });
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box for another control of the window checks it; a message box or menu taking
    // the focus for a moment does not.
    if (watched == edtLocateDocument && event->type() == QEvent::FocusOut && !m_checkingDocument) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason)
            edtLocateDocumentExit();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace leafsmith
