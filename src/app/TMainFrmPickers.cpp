// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of the main window that hold paths and colours: the pickers (document, pictures, output
// folder, page colour), paths typed or pasted into their boxes, hex colours typed by hand, and the check
// made when the focus leaves the document box.
#include "app/TMainFrm.h"

#include "app/ColorButton.h"
#include "app/Dialogs.h"
#include "app/FileFilters.h"
#include "common/Files.h"
#include "common/Text.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace leafsmith {
namespace {

// A path as typed or pasted: blanks around it dropped, a "file:" address as its local path, "~" as the
// home folder, a relative path taken from base, "." and ".." resolved. Empty text stays empty.
QString WholePath(const QString& typed, const QString& base) {
    QString path = typed.trimmed();
    if (path.isEmpty())
        return path;
    if (path.startsWith(QLatin1String("file:"))) {
        const QUrl url(path);
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        path = QDir(base).filePath(path);
    return QDir::cleanPath(path);
}

// Text typed as a path relative to the project's folder (not "~" nor a "file:" address).
bool TypedRelative(const QString& typed) {
    const QString path = typed.trimmed();
    return !path.isEmpty() && QDir::isRelativePath(path) && !path.startsWith(QLatin1Char('~')) &&
           !path.startsWith(QLatin1String("file:"));
}

// Invalid text is drawn in red, legible on a light and on a dark base, and says why in its tool tip.
void ShowValidity(QLineEdit* box, bool valid) {
    if (box->property("invalid").toBool() == !valid)
        return;
    box->setProperty("invalid", !valid);
    QPalette palette; // no role of its own: the box follows the window's palette
    if (!valid) {
        const bool dark = box->palette().color(QPalette::Base).lightness() < 128;
        palette.setColor(QPalette::Text, dark ? QColor(255, 110, 110) : QColor(200, 0, 0));
    }
    box->setPalette(palette);
    const QString why =
        valid ? QString() : QStringLiteral("Not a colour: type six hexadecimal digits, as 0000FF for blue.");
    box->setToolTip(why);
    box->setAccessibleDescription(why);
}

} // namespace

QString TMainFrm::ProjectFolder() const {
    return m_projectFileName.isEmpty() ? QDir::currentPath() : QFileInfo(m_projectFileName).absolutePath();
}

std::string TMainFrm::BoxPath(const QLineEdit* box) const {
    return WholePath(box->text(), ProjectFolder()).toStdString();
}

ProjectPath TMainFrm::PathOf(const QLineEdit* box) const {
    using S = ProjectSettings;
    if (box == edtLocateDocument)
        return &S::DocumentPath;
    if (box == edtDataFolder)
        return &S::OutputFolder;
    if (box == edtHeaderPath)
        return &S::HeaderImagePath;
    if (box == edtFooterPath)
        return &S::FooterImagePath;
    return &S::BackgroundImagePath;
}

void TMainFrm::PathBoxTyped(QLineEdit* box) {
    const ProjectPath path = PathOf(box);
    m_relativePaths.erase(std::remove(m_relativePaths.begin(), m_relativePaths.end(), path),
                          m_relativePaths.end());
    if (TypedRelative(box->text()))
        m_relativePaths.push_back(path);
}

void TMainFrm::PathBoxEdited(QLineEdit* box) {
    const QString whole = QString::fromStdString(BoxPath(box));
    if (box->text() != whole)
        box->setText(whole);
}

void TMainFrm::PickFile(const char* filter, QLineEdit* box) {
    Command([this, filter, box] {
        QString start = QString::fromStdString(BoxPath(box));
        if (start.isEmpty() && !m_projectFileName.isEmpty())
            start = ProjectFolder();
        const QString path = m_dialogs.OpenFileName(this, QtFileFilter(QLatin1String(filter)), start);
        if (!path.isEmpty() && box->text() != path)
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
        const QString folder = m_dialogs.ExistingDirectory(this, QStringLiteral("Browse for folder"),
                                                           QString::fromStdString(BoxPath(edtDataFolder)));
        if (folder.isEmpty())
            return; // cancelled: the folder chosen before stays
        if (edtDataFolder->text() != folder)
            edtDataFolder->setText(folder);
    });
}

bool TMainFrm::OutputFolderReady() {
    const std::string folder = BoxPath(edtDataFolder);
    // Anything at the path, or no path, is for the build's own checks to judge.
    if (IsBlank(folder) || QFileInfo::exists(QString::fromStdString(folder)) ||
        QFileInfo(QString::fromStdString(folder)).isSymLink())
        return true;
    const QString question =
        QStringLiteral("The output folder \"%1\" does not exist. Do you want to create it?")
            .arg(QString::fromStdString(folder));
    if (m_dialogs.Ask(this, QStringLiteral("Warning"), question, false) != Dialogs::Answer::Yes)
        return false;
    CreateFoldersOrThrow(folder);
    UpdateSiteButtons();
    return true;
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

void TMainFrm::HexBoxEdited(QLineEdit* hexBox, ColorButton* button) {
    const std::optional<ColorValue> color = HexTextColor(hexBox->text());
    ShowValidity(hexBox, color.has_value());
    if (color)
        button->setColor(*color); // a real change marks the project modified
}

void TMainFrm::CheckDocumentBox() {
    const QString text = edtLocateDocument->text();
    const std::string path = BoxPath(edtLocateDocument);
    if (path.empty() || text == m_reportedDocument || FileExists(path))
        return;
    m_reportedDocument = text;
    m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                   QStringLiteral("The file - '") + QString::fromStdString(path) +
                       QStringLiteral("' does not exist"));
}

void TMainFrm::edtLocateDocumentExit() {
    Command([this] { CheckDocumentBox(); });
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box for another control of the window checks it, after the focus has moved; a message
    // box or menu taking the focus for a moment does not, nor does moving on to the box's own picker.
    if (watched == edtLocateDocument && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::MenuBarFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (!edtLocateDocument->hasFocus() && !spdBtnLocateDocument->hasFocus())
                    edtLocateDocumentExit();
            });
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace leafsmith
