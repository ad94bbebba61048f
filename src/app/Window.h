// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Dialogs.h"
#include "convert/WordProcessor.h"

#include <string>

namespace leafsmith {

// Runs the wizard window until it closes; returns the program's exit code. A projectPath that is not
// empty is opened as the Open command opens a chosen file. With the environment variable
// LEAFSMITH_SCREENSHOTS set to a folder, it saves step1.png to step4.png there (names prefixed by
// LEAFSMITH_SCREENSHOT_PREFIX), then, given LEAFSMITH_SCREENSHOT_PROJECT, builds that project into
// LEAFSMITH_SCREENSHOT_OUTPUT and saves built.png, and ends. LEAFSMITH_PALETTE=dark: a dark palette.
// Without a display it prints NoDisplayMessage() and returns 1.
int RunWindow(int argc, char** argv, const WordProcessorFactory& startWordProcessor,
              const std::string& projectPath = {});

// The window's dialogs, except that the first open-file question is answered with a file given on the
// command line: the Open command then opens it with its own checks and error box.
class CommandLineFileDialogs final : public Dialogs {
public:
    CommandLineFileDialogs(Dialogs& dialogs, const QString& path) : m_dialogs(dialogs), m_path(path) {}

    [[nodiscard]] QString OpenFileName(QWidget* parent, const QString& filter, const QString& start) override;
    [[nodiscard]] QString SaveFileName(QWidget* parent, const QString& filter,
                                       const QString& start) override {
        return m_dialogs.SaveFileName(parent, filter, start);
    }
    [[nodiscard]] QString ExistingDirectory(QWidget* parent, const QString& title) override {
        return m_dialogs.ExistingDirectory(parent, title);
    }
    [[nodiscard]] std::optional<QColor> Color(QWidget* parent, const QColor& initial) override {
        return m_dialogs.Color(parent, initial);
    }
    [[nodiscard]] Answer Ask(QWidget* parent, const QString& caption, const QString& text,
                             bool withCancel) override {
        return m_dialogs.Ask(parent, caption, text, withCancel);
    }
    void Show(QWidget* parent, Kind kind, const QString& caption, const QString& text) override {
        m_dialogs.Show(parent, kind, caption, text);
    }
    [[nodiscard]] bool OpenUrl(const QUrl& url) override { return m_dialogs.OpenUrl(url); }

private:
    Dialogs& m_dialogs;
    QString m_path; // answered once, then cleared
};

} // namespace leafsmith
