// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace leafsmith::test {

// Answers the window's dialogs from a script and records what was shown. A dialog with no scripted
// answer is recorded in unexpected and answered with cancel.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        Kind kind;
        QString caption;
        QString text;
    };

    std::deque<QString> fileNames; // open, save and folder dialogs, in order; "" cancels
    std::deque<Answer> answers;
    std::deque<std::optional<QColor>> colors;

    QStringList calls; // "open", "save", "folder", "color", "ask" with what they were given
    std::vector<Shown> shown;
    std::vector<QUrl> opened;
    bool openSucceeds = true; // false: no program opens anything, and each open reports that at once
    struct ShownList {
        QString caption;
        QString text;
        QStringList lines;
    };
    std::vector<ShownList> lists;
    QStringList unexpected;
    std::function<void(const Shown&)> onShow; // runs while a message box would be open
    std::function<void()> onAsk;              // runs while a question would be open, before its answer

    // True when every scripted answer was used and no dialog came unscripted.
    [[nodiscard]] bool Finished() const {
        return fileNames.empty() && answers.empty() && colors.empty() && unexpected.isEmpty();
    }

    [[nodiscard]] QString OpenFileName(QWidget* parent, const QString& filter, const QString& start) override;
    [[nodiscard]] QString SaveFileName(QWidget* parent, const QString& filter, const QString& start) override;
    [[nodiscard]] QString ExistingDirectory(QWidget* parent, const QString& title,
                                            const QString& start) override;
    [[nodiscard]] std::optional<QColor> Color(QWidget* parent, const QColor& initial) override;
    [[nodiscard]] Answer Ask(QWidget* parent, const QString& caption, const QString& text,
                             bool withCancel) override;
    void Show(QWidget* parent, Kind kind, const QString& caption, const QString& text) override;
    void ShowList(QWidget* parent, const QString& caption, const QString& text,
                  const QStringList& lines) override;
    void OpenUrl(const QUrl& url, QObject* context, std::function<void()> failed) override;

private:
    QString NextFileName(const QString& call);
};

} // namespace leafsmith::test
