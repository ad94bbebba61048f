// SPDX-License-Identifier: GPL-3.0-or-later
#include "Screenshots.h"

#include "app/TMainFrm.h"
#include "project/ProjectFile.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>

namespace leafsmith {
namespace {

bool SaveWindow(TMainFrm& window, const QString& file) {
    QApplication::processEvents();
    return window.grab().save(file);
}

} // namespace

bool SaveStepScreenshots(TMainFrm& window, const QString& folder, const QString& prefix) {
    if (!QDir().mkpath(folder))
        return false;
    bool saved = true;
    for (int step = 1; step <= 4; ++step) {
        window.ShowStep(step);
        saved = SaveWindow(window, QDir(folder).filePath(prefix + QStringLiteral("step%1.png").arg(step))) &&
                saved;
    }
    return saved;
}

bool SaveBuiltScreenshot(TMainFrm& window, const QString& folder, const QString& prefix,
                         const QString& project, const QString& outputFolder) {
    ProjectSettings settings = window.Settings();
    if (!QDir().mkpath(folder) || !QDir().mkpath(outputFolder) ||
        !LoadProject(project.toStdString(), settings))
        return false;
    ResolveProjectPaths(settings, project.toStdString());
    settings.OutputFolder = outputFolder.toStdString();
    window.ApplySettings(settings);
    window.ShowStep(4);
    QEventLoop loop;
    QObject::connect(&window, &TMainFrm::buildFinished, &loop, &QEventLoop::quit);
    window.btnBuildClick();
    if (!window.IsBuilding())
        return false;
    loop.exec();
    return SaveWindow(window, QDir(folder).filePath(prefix + QStringLiteral("built.png")));
}

QPalette DarkPalette() {
    QPalette palette;
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(230, 230, 230);
    const QColor disabled(120, 120, 120);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabled);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Light, QColor(70, 70, 74));
    palette.setColor(QPalette::Midlight, QColor(60, 60, 64));
    palette.setColor(QPalette::Mid, QColor(40, 40, 42));
    palette.setColor(QPalette::Dark, QColor(20, 20, 22));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Link, QColor(90, 160, 255));
    palette.setColor(QPalette::Highlight, QColor(53, 132, 228));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

} // namespace leafsmith
