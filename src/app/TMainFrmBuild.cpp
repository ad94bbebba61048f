// "Create pages" and Preview: the build runs on its own thread on the values shown when the
// button was pressed; progress and the end come back to the window's thread as queued calls.
#include "app/TMainFrm.h"

#include "app/Dialogs.h"
#include "common/Error.h"
#include "common/Files.h"
#include "site/BuildSite.h"

#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <QUrl>

namespace leafsmith {

void TMainFrm::btnBuildClick() {
    Command([this] {
        if (IsBuilding())
            return;
        ProgressBar->setRange(0, 40);
        ProgressBar->setValue(0);
        const ProjectSettings settings = Settings();
        const std::string warning = CheckBuild(settings);
        if (!warning.empty()) {
            m_dialogs.Show(this, Dialogs::Kind::Warning, QStringLiteral("Warning"),
                           QString::fromStdString(warning));
            return;
        }
        for (QWidget* control : std::initializer_list<QWidget*>{SpeedButton2, spdBtnPrev, spdBtnNext,
                                                                btnBuild, btnPreview, spdBtnLocateDocument})
            control->setEnabled(false);

        m_buildFailed = false;
        m_buildError.clear();
        const WordProcessorFactory factory = m_startWordProcessor;
        m_buildThread = QThread::create([this, settings, factory] {
            const BuildProgress progress = [this](BuildPhase phase, int done, int total) {
                QMetaObject::invokeMethod(
                    this, [this, phase, done, total] { OnBuildProgress(int(phase), done, total); },
                    Qt::QueuedConnection);
            };
            try {
                (void)BuildSite(settings, factory, progress);
            } catch (const std::exception& error) {
                m_buildError = error.what();
                m_buildFailed = true;
            } catch (...) {
                m_buildError = "The build failed";
                m_buildFailed = true;
            }
        });
        // finished comes from the build thread; the queued call runs OnBuildEnded on the window's thread.
        connect(m_buildThread, &QThread::finished, this, &TMainFrm::OnBuildEnded, Qt::QueuedConnection);
        m_buildThread->start();
    });
}

void TMainFrm::OnBuildProgress(int phase, int done, int total) {
    // Conversion fills the first half of the gauge and rendering the second.
    const int pages = std::max(total, 1);
    ProgressBar->setRange(0, 2 * pages);
    const int value = std::clamp(done, 0, pages) + (phase == int(BuildPhase::Writing) ? pages : 0);
    if (phase < int(BuildPhase::Converting))
        return;
    ProgressBar->setValue(value);
}

void TMainFrm::OnBuildEnded() {
    if (m_buildThread == nullptr)
        return;
    m_buildThread->wait();
    m_buildThread->deleteLater();
    m_buildThread = nullptr;
    for (QWidget* control : std::initializer_list<QWidget*>{btnPreview, spdBtnNext, spdBtnTopNext, spdBtnPrev,
                                                            btnBuild, SpeedButton2, spdBtnLocateDocument})
        control->setEnabled(true);
    if (m_buildFailed) {
        const std::string message = m_buildError;
        Command([&message] { throw Error(message); });
    }
    emit buildFinished();
}

void TMainFrm::btnPreviewClick() {
    Command([this] {
        const std::string index = Settings().OutputFolder + "/index.htm";
        if (FileExists(index))
            m_dialogs.OpenUrl(QUrl::fromLocalFile(QString::fromStdString(index)));
        else
            m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                           QStringLiteral("Cannot find the site 'index' file!\nPlease rebuild the site."));
    });
}

} // namespace leafsmith
