// SPDX-License-Identifier: GPL-3.0-or-later
// leafsmith-screenshots FOLDER [--prefix TEXT] [--dark] [--project FILE --output FOLDER]
// Shows the window as the program does, saves FOLDER/<prefix>step1.png ... step4.png and, given a project,
// builds it with LibreOffice into the output folder and saves <prefix>built.png; exits 0 when all were saved.
#include "Screenshots.h"
#include "app/DesktopIdentity.h"
#include "app/QtDialogs.h"
#include "app/TMainFrm.h"
#include "app/Version.h"
#include "convert/libreoffice/LibreOfficeWriter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

int main(int argc, char** argv) {
    using namespace leafsmith;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Leafsmith"));
    QApplication::setApplicationVersion(QLatin1String(kVersion));
    SetDesktopIdentity();

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("where the pictures are saved"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("put before every name"),
                                    QStringLiteral("text"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("a dark desktop palette"));
    const QCommandLineOption project(QStringLiteral("project"), QStringLiteral("a project to build"),
                                     QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("the build's output folder"),
                                    QStringLiteral("folder"));
    parser.addOptions({prefix, dark, project, output});
    parser.addHelpOption();
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString folder = parser.positionalArguments().constFirst();

    if (parser.isSet(dark)) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    QtDialogs dialogs;
    TMainFrm window([] { return StartLibreOffice(); }, dialogs);
    window.PlaceOnScreen(QApplication::primaryScreen());
    window.show();
    bool saved = SaveStepScreenshots(window, folder, parser.value(prefix));
    if (saved && parser.isSet(project))
        saved = SaveBuiltScreenshot(window, folder, parser.value(prefix), parser.value(project),
                                    parser.value(output));
    return saved ? 0 : 1;
}
