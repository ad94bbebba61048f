/*
 * Saves one picture of the main window for each wizard step into a folder, creating the folder
 * first. A failed save makes the result false, but the remaining steps are still saved.
 */
#include "app/Screenshots.h"

#include "app/TMainFrm.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace leafsmith {

bool SaveStepScreenshots(TMainFrm& window, const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    bool saved = true;
    for (int step = 1; step <= 4; ++step) {
        window.ShowStep(step);
        // Handles pending events so the newly shown page is laid out and painted before grab()
        // takes the picture.
        QApplication::processEvents();
        const QPixmap picture = window.grab();
        saved = picture.save(QDir(folder).filePath(QStringLiteral("step%1.png").arg(step))) && saved;
    }
    return saved;
}

} // namespace leafsmith
