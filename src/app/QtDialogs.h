// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Dialogs.h"

namespace leafsmith {

// The dialogs of the desktop: QFileDialog, QColorDialog, QMessageBox, the list box and xdg-open.
class QtDialogs final : public Dialogs {
public:
    // Overrides of the Dialogs interface; each takes the parent widget that the dialog belongs to.
    [[nodiscard]] QString OpenFileName(QWidget* parent, const QString& filter, const QString& start) override;
    [[nodiscard]] QString SaveFileName(QWidget* parent, const QString& filter, const QString& start) override;
    [[nodiscard]] QString ExistingDirectory(QWidget* parent, const QString& title,
                                            const QString& start) override;
    [[nodiscard]] std::optional<QColor> Color(QWidget* parent, const QColor& initial) override;
    [[nodiscard]] Answer Ask(QWidget* parent, const QString& caption, const QString& text,
                             bool withCancel) override;
    // Kind picks the box's style: TMainFrm::Command shows a failed command as Critical, and
    // TAboutFrm shows a site it cannot open as Error.
    void Show(QWidget* parent, Kind kind, const QString& caption, const QString& text) override;
    void ShowList(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& lines) override;
    // TAboutFrm passes itself as context and, as failed, a callback that shows an error box naming
    // the site's address.
    void OpenUrl(const QUrl& url, QObject* context, std::function<void()> failed) override;
};

} // namespace leafsmith
