// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Window.h"

#include "app/DesktopIdentity.h"
#include "app/DisplayCheck.h"
#include "app/QtDialogs.h"
#include "app/TMainFrm.h"
#include "app/Version.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <iostream>

namespace leafsmith {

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
    SetDesktopIdentity();
    QtDialogs desktopDialogs;
    // The caption shows the full path after Open, also for a path relative to the current folder.
    const QString path =
        projectPath.empty() ? QString() : QFileInfo(QString::fromStdString(projectPath)).absoluteFilePath();
    CommandLineFileDialogs dialogs(desktopDialogs, path);
    TMainFrm window(startWordProcessor, dialogs);
    window.PlaceOnScreen(QApplication::primaryScreen());
    window.show();
    if (!path.isEmpty())
        QTimer::singleShot(0, &window, &TMainFrm::mnuOpenClick);
    return QApplication::exec();
}

} // namespace leafsmith
