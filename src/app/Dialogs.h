// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace leafsmith {

// Every dialog, message box and shell open of the window goes through here, so tests can answer them.
class Dialogs {
public:
    enum class Answer { Yes, No, Cancel };
    enum class Kind { Information, Warning, Error, Critical };

    virtual ~Dialogs() = default;

    // A file to open; filter in Qt's syntax ("Description (*.a *.b);;..."); empty text on cancel.
    [[nodiscard]] virtual QString OpenFileName(QWidget* parent, const QString& filter,
                                               const QString& start) = 0;
    // A file to save to; replacing an existing file is asked about by the caller; empty text on cancel.
    [[nodiscard]] virtual QString SaveFileName(QWidget* parent, const QString& filter,
                                               const QString& start) = 0;
    // An existing folder, the dialog opened at start; empty text on cancel.
    [[nodiscard]] virtual QString ExistingDirectory(QWidget* parent, const QString& title,
                                                    const QString& start) = 0;
    // A colour in the basic colour dialog; nothing on cancel.
    [[nodiscard]] virtual std::optional<QColor> Color(QWidget* parent, const QColor& initial) = 0;
    // A warning-kind question with Yes and No, plus Cancel when withCancel; Esc answers Cancel (or No).
    [[nodiscard]] virtual Answer Ask(QWidget* parent, const QString& caption, const QString& text,
                                     bool withCancel) = 0;
    // A modal message box with one OK button.
    virtual void Show(QWidget* parent, Kind kind, const QString& caption, const QString& text) = 0;
    // A modal box with text above a scrollable list of lines and one OK button; it fits the screen.
    virtual void ShowList(QWidget* parent, const QString& caption, const QString& text,
                          const QStringList& lines) = 0;
    // Hands a file, folder or web address to the desktop's program for it. When no program could open it,
    // failed runs, at once or later on context's thread, and never once context is gone.
    virtual void OpenUrl(const QUrl& url, QObject* context, std::function<void()> failed) = 0;
};

} // namespace leafsmith
