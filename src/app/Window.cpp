// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Window.h"

#include "app/DisplayCheck.h"
#include "app/QtDialogs.h"
#include "app/Screenshots.h"
#include "app/TMainFrm.h"
#include "app/Version.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <iostream>

namespace leafsmith {

// The first call after construction returns the command-line path and, by swapping it out, leaves
// m_path empty, so that call and every later one with no path go to the wrapped dialogs.
QString CommandLineFileDialogs::OpenFileName(QWidget* parent, const QString& filter, const QString& start) {
    if (m_path.isEmpty())
        return m_dialogs.OpenFileName(parent, filter, start);
    QString path;
    path.swap(m_path);
    return path;
}

int RunWindow(int argc, char** argv, const WordProcessorFactory& startWordProcessor,
              const std::string& projectPath) {
    if (!HasDisplay()) {
        std::cerr << NoDisplayMessage() << '\n';
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Leafsmith"));
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    // Only the screenshot tool sets this, to show the window in a dark desktop theme.
    if (qEnvironmentVariable("LEAFSMITH_PALETTE") == QLatin1String("dark")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    // The desktop dialogs are declared before the wrapper and the window that hold a reference to
    // them, so they are destroyed after both.
    QtDialogs desktopDialogs;
    // The caption shows the full path after Open, also for a path relative to the current folder.
    const QString path =
        projectPath.empty() ? QString() : QFileInfo(QString::fromStdString(projectPath)).absoluteFilePath();
    CommandLineFileDialogs dialogs(desktopDialogs, path);
    TMainFrm window(startWordProcessor, dialogs);
    // The window is first sized to its contents, so alignedRect centres that size within the
    // primary screen's available area.
    window.adjustSize();
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           QApplication::primaryScreen()->availableGeometry()));
    window.show();

    const QString screenshots = qEnvironmentVariable("LEAFSMITH_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        const QString prefix = qEnvironmentVariable("LEAFSMITH_SCREENSHOT_PREFIX");
        // The built screenshot is taken only when the step screenshots were saved, and this mode
        // returns before the event loop runs or any command-line project opens.
        bool saved = SaveStepScreenshots(window, screenshots, prefix);
        const QString project = qEnvironmentVariable("LEAFSMITH_SCREENSHOT_PROJECT");
        if (saved && !project.isEmpty())
            saved = SaveBuiltScreenshot(window, screenshots, prefix, project,
                                        qEnvironmentVariable("LEAFSMITH_SCREENSHOT_OUTPUT"));
        return saved ? 0 : 1;
    }
    // The zero-delay timer runs Open once the event loop starts and the window is shown; its file
    // question is answered with path by CommandLineFileDialogs.
    if (!path.isEmpty())
        QTimer::singleShot(0, &window, &TMainFrm::mnuOpenClick);
    return QApplication::exec();
}

} // namespace leafsmith
