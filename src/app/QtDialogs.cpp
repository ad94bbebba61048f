// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtDialogs.h"

#include "app/DesktopOpener.h"
#include "app/ListDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace leafsmith {

QString QtDialogs::OpenFileName(QWidget* parent, const QString& filter, const QString& start) {
    // An empty caption lets Qt use its default title.
    return QFileDialog::getOpenFileName(parent, QString(), start, filter);
}

QString QtDialogs::SaveFileName(QWidget* parent, const QString& filter, const QString& start) {
    // DontConfirmOverwrite leaves the question about replacing a file to the caller alone, so the
    // user is not asked twice.
    return QFileDialog::getSaveFileName(parent, QString(), start, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::ExistingDirectory(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}

std::optional<QColor> QtDialogs::Color(QWidget* parent, const QColor& initial) {
    // getColor returns an invalid colour on cancel, which is turned into nothing here.
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

Dialogs::Answer QtDialogs::Ask(QWidget* parent, const QString& caption, const QString& text,
                               bool withCancel) {
    // Yes and No are always present, and Cancel is added only when asked for.
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    if (withCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    // Esc, and closing the box, give the escape button's result, so the default case below sees No
    // or Cancel.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any other result counts as Cancel when Cancel is offered and as No otherwise, so a caller
    // without Cancel never receives Cancel.
    default:
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

void QtDialogs::Show(QWidget* parent, Kind kind, const QString& caption, const QString& text) {
    // Information is the default; Error and Critical share the critical icon, so the two look the
    // same on screen.
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == Kind::Warning)
        icon = QMessageBox::Warning;
    else if (kind == Kind::Error || kind == Kind::Critical)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::ShowList(QWidget* parent, const QString& caption, const QString& text,
                         const QStringList& lines) {
    // The box lives on the stack, and exec blocks until OK is pressed or the box is closed.
    ListDialog box(caption, text, lines, parent);
    box.exec();
}

void QtDialogs::OpenUrl(const QUrl& url, QObject* context, std::function<void()> failed) {
    // Forwarding to OpenWithDesktop means failed may run later from a timer owned by context
    // rather than before this returns.
    OpenWithDesktop(url, context, std::move(failed));
}

} // namespace leafsmith
