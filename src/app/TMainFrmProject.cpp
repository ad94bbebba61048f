// SPDX-License-Identifier: GPL-3.0-or-later
// The project commands of the main window: New, Open, Save, Save As and the question before
// unsaved changes are lost.
#include "app/TMainFrm.h"

#include "app/Dialogs.h"
#include "app/FileFilters.h"
#include "common/Error.h"
#include "project/ProjectFile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace leafsmith {
namespace {

// What New and Open show in the hex boxes: the colours they set, not what was typed there before.
void HexTextsFromColors(ProjectSettings& settings) {
    for (const ProjectField& field : ProjectFields())
        if (field.kind == FieldKind::AdColor)
            settings.*field.text = ColorToHex(settings.*field.color);
}

} // namespace

bool TMainFrm::QuerySaveChanges() {
    if (!m_modified)
        return true;
    const Dialogs::Answer answer =
        m_dialogs.Ask(this, QStringLiteral("Warning"),
                      QStringLiteral("The current project was modified. Do you want to save it?"), true);
    if (answer == Dialogs::Answer::Cancel)
        return false;
    SetModified(false);
    if (answer == Dialogs::Answer::Yes) {
        try {
            if (!m_projectFileName.isEmpty())
                Save(m_projectFileName);
            else
                (void)SaveAs();
        } catch (...) {
            SetModified(true); // the changes are still unsaved
            throw;
        }
    }
    return !m_modified;
}

void TMainFrm::btnNewClick() {
    Command([this] {
        if (!QuerySaveChanges())
            return;
        m_projectFileName.clear();
        m_relativePaths.clear();
        ProjectSettings settings = Settings();
        for (std::string* text :
             {&settings.Title, &settings.MetaKeywords, &settings.MetaDescription, &settings.AdClientId,
              &settings.DocumentPath, &settings.HeaderImagePath, &settings.FooterImagePath,
              &settings.AdChannel, &settings.OutputFolder, &settings.SiteAddress})
            text->clear();
        HexTextsFromColors(settings);
        ApplySettings(settings);
        ResetWizardToFirstStep();
        if (!IsBuilding()) // a build still running goes on reporting
            ResetBuildDisplay();
        UpdateSiteButtons();
        AdoptProject(QString()); // the emptying above raised change events that marked it modified
    });
}

void TMainFrm::mnuOpenClick() {
    Command([this] {
        if (!QuerySaveChanges())
            return;
        const QString path =
            m_dialogs.OpenFileName(this, QtFileFilter(QLatin1String(kProjectOpenFilter)), m_projectFileName);
        if (path.isEmpty())
            return;
        ProjectSettings settings = Settings();
        // All or nothing: a file that cannot be read changes nothing in the window.
        const bool loaded = LoadProject(path.toStdString(), settings);
        if (loaded) {
            m_relativePaths = RelativeProjectPaths(settings);
            ResolveProjectPaths(settings, path.toStdString());
            HexTextsFromColors(settings);
            ApplySettings(settings);
        }
        ResetWizardToFirstStep();
        if (!loaded)
            throw Error("\"" + path.toStdString() + "\" is not a Leafsmith project file");
        if (!IsBuilding()) // a build still running goes on reporting
            ResetBuildDisplay();
        UpdateSiteButtons();
        AdoptProject(path);
    });
}

void TMainFrm::mnuSaveClick() {
    Command([this] {
        if (!m_projectFileName.isEmpty())
            Save(m_projectFileName);
        else
            (void)SaveAs();
    });
}

void TMainFrm::mnuSaveAsClick() {
    Command([this] { (void)SaveAs(); });
}

bool TMainFrm::SaveAs() {
    QString path =
        m_dialogs.SaveFileName(this, QtFileFilter(QLatin1String(kProjectSaveFilter)), m_projectFileName);
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(QLatin1String("lfp"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".lfp");
    // The name may have grown by ".lfp" after the dialog, so replacing a file is asked about here.
    if (!path.isEmpty() && QFileInfo::exists(path) &&
        m_dialogs.Ask(this, QStringLiteral("Warning"),
                      QStringLiteral("The file '%1' already exists. Do you want to replace it?").arg(path),
                      false) != Dialogs::Answer::Yes)
        path.clear();
    if (path.isEmpty()) {
        SetModified(true);
        return false;
    }
    Save(path);
    return true;
}

// Paths read or typed relative to the project's folder are written relative to the folder written to.
void TMainFrm::Save(const QString& path) {
    ProjectSettings settings = Settings();
    MakeProjectPathsRelative(settings, path.toStdString(), m_relativePaths);
    SaveProject(settings, path.toStdString());
    SetModified(false);
}

void TMainFrm::closeEvent(QCloseEvent* event) {
    if (IsBuilding()) {
        // The build works in the output folder; the window closes once the stopped build has cleaned up.
        event->ignore();
        if (m_dialogs.Ask(this, QStringLiteral("Warning"),
                          QStringLiteral("The pages are being created. Stop the build and close Leafsmith?"),
                          false) != Dialogs::Answer::Yes)
            return;
        if (IsBuilding()) {
            m_closeWhenBuildEnds = true;
            StopBuild();
            return;
        }
        // The build ended while the question was open: close now, as for any other close.
    }
    bool mayClose = false;
    Command([this, &mayClose] { mayClose = QuerySaveChanges(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

} // namespace leafsmith
