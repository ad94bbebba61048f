// SPDX-License-Identifier: GPL-3.0-or-later
// "Create pages", Stop, and what a build leaves for the user: the status line, the gauge, Preview,
// Open folder and the warnings of a finished build. The build itself runs in a BuildJob.
#include "app/TMainFrm.h"

#include "app/BuildJob.h"
#include "app/BuildStatus.h"
#include "app/Dialogs.h"
#include "common/Error.h"
#include "common/Files.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

namespace leafsmith {
namespace {

// The gauge's range from the start of a build until the first progress report that has a page
// count. ResetBuildDisplay sets it back, and OnBuildProgress replaces it with twice the page
// count.
constexpr int kGaugeSteps = 40; // the gauge's range before a build has a page count

} // namespace

// One button does both jobs: while a build runs it stops it, as SetBuildLocked relabels it
// "&Stop". Otherwise it clears the last result, checks the settings and starts a new job. A
// non-empty warning from CheckBuild is shown and no job is made.
void TMainFrm::btnBuildClick() {
    Command([this] {
        if (IsBuilding()) {
            StopBuild();
            return;
        }
        ResetBuildDisplay();
        // The settings are read once, so the check and the job see the same values.
        const ProjectSettings settings = Settings();
        const std::string warning = CheckBuild(settings, m_projectFileName.toStdString());
        if (!warning.empty()) {
            m_dialogs.Show(this, Dialogs::Kind::Warning, QStringLiteral("Warning"),
                           QString::fromStdString(warning));
            return;
        }
        m_build = new BuildJob(settings, m_startWordProcessor, m_buildObserver, this);
        // Both connections are made before Start, so no signal the job sends can be missed.
        connect(m_build, &BuildJob::progressed, this, &TMainFrm::OnBuildProgress);
        connect(m_build, &BuildJob::ended, this, &TMainFrm::OnBuildEnded);
        SetBuildLocked(true);
        // A 0..0 range makes QProgressBar show a busy indicator instead of a fill.
        ProgressBar->setRange(0, 0); // busy until a count is known
        m_build->Start();
    });
}

void TMainFrm::StopBuild() {
    // Returns when there is no build or a stop was already asked for, so a second click or Esc
    // does not call Stop again.
    if (!IsBuilding() || m_build->StopRequested())
        return;
    m_build->Stop();
    // OnBuildEnded re-enables it through SetBuildLocked(false).
    btnBuild->setEnabled(false); // until the build has really ended
    lblStatus->setText(QStringLiteral("Stopping..."));
}

void TMainFrm::SetBuildLocked(bool locked) {
    // Six controls are disabled while locked. The build button stays enabled either way, because
    // it is the Stop button during a build, and this also undoes StopBuild's disabling.
    for (QWidget* control : std::initializer_list<QWidget*>{SpeedButton2, spdBtnPrev, spdBtnNext, btnPreview,
                                                            btnOpenFolder, spdBtnLocateDocument})
        control->setEnabled(!locked);
    btnBuild->setEnabled(true);
    btnBuild->setText(locked ? QStringLiteral("&Stop") : QStringLiteral("&Create pages"));
    btnBuild->setToolTip(locked ? QStringLiteral("Stop the build (Esc)") : QString());
    // Hidden in both states; only OnBuildEnded shows it again, after unlocking.
    btnWarnings->setVisible(false);
}

void TMainFrm::ResetBuildDisplay() {
    ProgressBar->setRange(0, kGaugeSteps);
    ProgressBar->setValue(0);
    lblStatus->clear();
    lblStatus->setToolTip(QString());
    btnWarnings->setVisible(false);
    m_buildWarnings.clear();
}

void TMainFrm::OnBuildProgress(BuildPhase phase, int done, int total) {
    // Reports that come after Stop are dropped, so "Stopping..." stays on the status line.
    if (!IsBuilding() || m_build->StopRequested())
        return;
    lblStatus->setText(QString::fromStdString(PhaseText(phase, done, total)));
    if (total <= 0) {
        ProgressBar->setRange(0, 0);
        return;
    }
    // Conversion fills the first half of the gauge and writing the second.
    ProgressBar->setRange(0, 2 * total);
    ProgressBar->setValue(std::clamp(done, 0, total) + (phase == BuildPhase::Writing ? total : 0));
}

void TMainFrm::OnBuildEnded(const QString& error, bool stopped) {
    if (!IsBuilding())
        return;
    // The result and folder are read before deleteLater; the job is not deleted at once because
    // this slot runs from its own signal.
    const BuildResult result = m_build->Result();
    const QString folder = QString::fromStdString(m_build->Settings().OutputFolder);
    m_build->deleteLater();
    m_build = nullptr;

    SetBuildLocked(false);
    ApplyStepTable(CurrentStep());
    UpdateSiteButtons();
    // On failure or stop the gauge, status tool tip and warnings are emptied, as at the start of a
    // build.
    if (!error.isEmpty() || stopped) {
        ResetBuildDisplay();
        lblStatus->setText(stopped ? QStringLiteral("Stopped.") : QStringLiteral("The build failed."));
    } else {
        ProgressBar->setValue(ProgressBar->maximum());
        // m_buildWarnings was emptied by ResetBuildDisplay when the build started, so it holds
        // only this build's warnings.
        for (const std::string& warning : result.warnings)
            m_buildWarnings << QString::fromStdString(warning);
        btnWarnings->setVisible(!m_buildWarnings.isEmpty());
        // A long folder is shortened in its middle; the whole line stays in the tool tip.
        const QString text = FinishedBuildText(result.pages, folder, int(m_buildWarnings.size()));
        lblStatus->setText(lblStatus->fontMetrics().elidedText(text, Qt::ElideMiddle, lblStatus->width()));
        lblStatus->setToolTip(text);
        if (btnPreview->isEnabled() && PageControl->currentIndex() == 3)
            btnPreview->setFocus(Qt::OtherFocusReason);
    }
    // The error is raised only after the display is updated and the controls are unlocked.
    if (!error.isEmpty()) {
        const std::string message = error.toStdString();
        Command([&message] { throw Error(message); });
    }
    // Sent for every ended build, whether it finished, failed or was stopped. The close flag is
    // cleared before close() is called.
    emit buildFinished();
    if (m_closeWhenBuildEnds) {
        m_closeWhenBuildEnds = false;
        close();
    }
}

void TMainFrm::UpdateSiteButtons() {
    // Reads the folder box, not the saved settings. Both buttons stay disabled during a build, and
    // Preview also needs index.htm in that folder.
    const QString folder = edtDataFolder->text();
    btnPreview->setEnabled(!IsBuilding() &&
                           FileExists((folder + QStringLiteral("/index.htm")).toStdString()));
    btnOpenFolder->setEnabled(!IsBuilding() && !folder.isEmpty() && QDir(folder).exists());
}

void TMainFrm::btnWarningsClick() {
    Command([this] {
        m_dialogs.Show(this, Dialogs::Kind::Information, QStringLiteral("Warnings of the build"),
                       m_buildWarnings.join(QLatin1Char('\n')));
    });
}

void TMainFrm::btnPreviewClick() {
    Command([this] {
        // The file is checked again on click, since it can be gone after the button was enabled.
        const std::string index = Settings().OutputFolder + "/index.htm";
        if (FileExists(index))
            OpenPath(QString::fromStdString(index));
        else
            m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                           QStringLiteral("Cannot find the site 'index' file!\nPlease rebuild the site."));
    });
}

void TMainFrm::btnOpenFolderClick() {
    Command([this] { OpenPath(edtDataFolder->text()); });
}

void TMainFrm::OpenPath(const QString& path) {
    // OpenUrl gets a local-file URL; a false return means no program could open it.
    if (!m_dialogs.OpenUrl(QUrl::fromLocalFile(path)))
        m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                       QStringLiteral("Cannot open \"%1\".\nNo program to open it was found.").arg(path));
}

} // namespace leafsmith
