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
    // Only the screenshot tool sets this, to show the window in a dark desktop theme.
    if (qEnvironmentVariable("LEAFSMITH_PALETTE") == QLatin1String("dark")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    QtDialogs dialogs;
    TMainFrm window(startWordProcessor, dialogs);
    window.adjustSize();
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           QApplication::primaryScreen()->availableGeometry()));
    window.show();

    const QString screenshots = qEnvironmentVariable("LEAFSMITH_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        const QString prefix = qEnvironmentVariable("LEAFSMITH_SCREENSHOT_PREFIX");
        bool saved = SaveStepScreenshots(window, screenshots, prefix);
        const QString project = qEnvironmentVariable("LEAFSMITH_SCREENSHOT_PROJECT");
        if (saved && !project.isEmpty())
            saved = SaveBuiltScreenshot(window, screenshots, prefix, project,
                                        qEnvironmentVariable("LEAFSMITH_SCREENSHOT_OUTPUT"));
        return saved ? 0 : 1;
    }
    return QApplication::exec();
}

} // namespace leafsmith
