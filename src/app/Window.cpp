#include "app/Window.h"

#include "app/QtDialogs.h"
#include "app/Screenshots.h"
#include "app/TMainFrm.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

namespace leafsmith {

int RunWindow(int argc, char** argv, const WordProcessorFactory& startWordProcessor) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Leafsmith"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QtDialogs dialogs;
    TMainFrm window(startWordProcessor, dialogs);
    window.adjustSize();
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           QApplication::primaryScreen()->availableGeometry()));
    window.show();

    const QString screenshots = qEnvironmentVariable("LEAFSMITH_SCREENSHOTS");
    if (!screenshots.isEmpty())
        return SaveStepScreenshots(window, screenshots) ? 0 : 1;
    return QApplication::exec();
}

} // namespace leafsmith
