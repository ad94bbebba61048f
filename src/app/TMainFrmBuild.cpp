// SPDX-License-Identifier: GPL-3.0-or-later
// "Create pages", Stop, and what a build leaves for the user: the status line, the gauge, Preview,
// Open folder and the warnings of a finished build. The build itself runs in a BuildJob.
#include "app/TMainFrm.h"

#include "app/BuildJob.h"
#include "app/BuildStatus.h"
#include "app/DesktopOpener.h"
#include "app/Dialogs.h"
#include "app/ElidedLabel.h"
#include "common/Error.h"
#include "common/Files.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

namespace leafsmith {
namespace {

constexpr int kGaugeSteps = 40; // the gauge's range before a build has a page count

} // namespace

void TMainFrm::btnBuildClick() {
    Command([this] {
        if (IsBuilding()) {
            StopBuild();
            return;
        }
        ResetBuildDisplay();
        m_closeWhenBuildEnds = false; // a close asked for during an earlier build is done with
        if (!OutputFolderReady())
            return;
        const ProjectSettings settings = Settings();
        const std::string warning = CheckBuild(settings, m_projectFileName.toStdString());
        if (!warning.empty()) {
            m_dialogs.Show(this, Dialogs::Kind::Warning, QStringLiteral("Warning"),
                           QString::fromStdString(warning));
            return;
        }
        m_build = new BuildJob(settings, m_startWordProcessor, m_buildObserver, this);
        connect(m_build, &BuildJob::progressed, this, &TMainFrm::OnBuildProgress);
        connect(m_build, &BuildJob::ended, this, &TMainFrm::OnBuildEnded);
        SetBuildLocked(true);
        ProgressBar->setRange(0, 0); // busy until a count is known
        m_build->Start();
    });
}

void TMainFrm::StopBuild() {
    if (!IsBuilding() || m_build->StopRequested())
        return;
    m_build->Stop();
    btnBuild->setEnabled(false); // until the build has really ended
    lblStatus->SetFullText(QStringLiteral("Stopping..."));
}

void TMainFrm::SetBuildLocked(bool locked) {
    for (QWidget* control : std::initializer_list<QWidget*>{SpeedButton2, spdBtnPrev, spdBtnNext, btnPreview,
                                                            btnOpenFolder, spdBtnLocateDocument})
        control->setEnabled(!locked);
    btnBuild->setEnabled(true);
    btnBuild->setText(locked ? QStringLiteral("&Stop") : QStringLiteral("&Create pages"));
    btnBuild->setToolTip(locked ? QStringLiteral("Stop the build (Esc)") : QString());
    btnWarnings->setVisible(false);
}

void TMainFrm::ResetBuildDisplay() {
    ProgressBar->setRange(0, kGaugeSteps);
    ProgressBar->setValue(0);
    lblStatus->SetFullText(QString());
    btnWarnings->setVisible(false);
    m_buildWarnings.clear();
}

void TMainFrm::OnBuildProgress(BuildPhase phase, int done, int total) {
    if (!IsBuilding() || m_build->StopRequested())
        return;
    lblStatus->SetFullText(QString::fromStdString(PhaseText(phase, done, total)));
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
    const BuildResult result = m_build->Result();
    const QString folder = QString::fromStdString(m_build->Settings().OutputFolder);
    m_build->deleteLater();
    m_build = nullptr;

    SetBuildLocked(false);
    ApplyStepTable(CurrentStep());
    UpdateSiteButtons();
    if (!error.isEmpty() || stopped) {
        ResetBuildDisplay();
        lblStatus->SetFullText(stopped ? QStringLiteral("Stopped.") : QStringLiteral("The build failed."));
    } else {
        ProgressBar->setValue(ProgressBar->maximum());
        for (const std::string& warning : result.warnings)
            m_buildWarnings << QString::fromStdString(warning);
        btnWarnings->setVisible(!m_buildWarnings.isEmpty());
        // A long folder is shortened in its middle; the whole line stays in the tool tip.
        lblStatus->SetFullText(FinishedBuildText(result.pages, folder, int(m_buildWarnings.size())));
        if (PageControl->currentIndex() == 3) {
            scrSteps->ensureWidgetVisible(lblStatus);
            if (btnPreview->isEnabled())
                btnPreview->setFocus(Qt::OtherFocusReason);
        }
    }
    if (!error.isEmpty()) {
        const std::string message = error.toStdString();
        Command([&message] { throw Error(message); });
    }
    emit buildFinished();
    if (m_closeWhenBuildEnds) {
        m_closeWhenBuildEnds = false;
        close();
    }
}

void TMainFrm::UpdateSiteButtons() {
    const QString folder = QString::fromStdString(BoxPath(edtDataFolder));
    btnPreview->setEnabled(!IsBuilding() &&
                           FileExists((folder + QStringLiteral("/index.htm")).toStdString()));
    btnOpenFolder->setEnabled(!IsBuilding() && !folder.isEmpty() && QDir(folder).exists());
}

void TMainFrm::btnWarningsClick() {
    Command([this] {
        m_dialogs.ShowList(this, QStringLiteral("Warnings of the build"),
                           QStringLiteral("The build went on without these:"), m_buildWarnings);
    });
}

void TMainFrm::btnPreviewClick() {
    Command([this] {
        const std::string index = Settings().OutputFolder + "/index.htm";
        if (FileExists(index))
            OpenPath(QString::fromStdString(index));
        else
            m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                           QStringLiteral("Cannot find the site 'index' file!\nPlease rebuild the site."));
    });
}

void TMainFrm::btnOpenFolderClick() {
    Command([this] { OpenPath(QString::fromStdString(BoxPath(edtDataFolder))); });
}

void TMainFrm::OpenPath(const QString& path) {
    m_dialogs.OpenUrl(QUrl::fromLocalFile(path), this, [this, path] {
        Command([this, &path] {
            m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"), CannotOpenText(path));
        });
    });
}

} // namespace leafsmith
