// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Version.h"
#include "common/Color.h"
#include "convert/WordProcessor.h"
#include "project/ProjectFile.h"
#include "project/ProjectSettings.h"
#include "site/BuildProgress.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScreen;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace leafsmith {

class BuildJob;
class ClickLabel;
class ColorButton;
class Dialogs;
class ElidedLabel;
class TAboutFrm;

inline const char* const kApplicationTitle = "Leafsmith Version " LEAFSMITH_VERSION;

// The four-step wizard. The project's values live in its controls; Settings() reads them when a command
// runs and ApplySettings() writes them, raising change events only for contents that really change.
// Every handler is a command with its own catch point: a failure is shown in the error box.
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    TMainFrm(WordProcessorFactory startWordProcessor, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TMainFrm() override;

    [[nodiscard]] ProjectSettings Settings() const;
    void ApplySettings(const ProjectSettings& settings);

    [[nodiscard]] bool ModifiedFlag() const { return m_modified; }
    [[nodiscard]] const QString& ProjectFileName() const { return m_projectFileName; }
    [[nodiscard]] int CurrentStep() const;
    [[nodiscard]] bool IsBuilding() const { return m_build != nullptr; }
    // Told of every report of the builds started from now on, first and on the build's thread.
    void SetBuildObserver(BuildProgress observer) { m_buildObserver = std::move(observer); }
    [[nodiscard]] TAboutFrm& AboutFrm() const { return *m_about; }

    // The window's size when it opens: the client area of the step table and the menu bar.
    [[nodiscard]] QSize DefaultSize() const;
    // Gives the window its default size, within what screen has free with room for the frame, centred.
    void PlaceOnScreen(const QScreen* screen);

    // -1 none, else the checked template; SetTemplateIndex checks template n (0..2), others change nothing.
    [[nodiscard]] int TemplateIndex() const;
    void SetTemplateIndex(int n);

    // Shows step n (1..4): page, current-step mark and the navigation buttons of the step table. When the
    // document check keeps the page, mark and buttons follow the page still shown.
    void ShowStep(int n);
    void SyncStep();

    // True when the caller may go on: nothing unsaved, saved, or the changes dropped.
    [[nodiscard]] bool QuerySaveChanges();

public slots:
    // Project commands.
    void btnNewClick();
    void mnuOpenClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    void spdBtnTopNewClick() { btnNewClick(); }
    void spdBtnTopOpenClick() { mnuOpenClick(); }
    void spdBtnSaveClick() { mnuSaveClick(); }

    // Closing, help and About.
    void mnuCloseClick() { close(); }
    void spdBtnCloseClick() { mnuCloseClick(); }
    void spdBtnExitClick() { close(); }
    void mnuAboutClick();
    void mnuLeafsmithHelpClick();

    // The wizard.
    void spdBtnNextClick();
    void spdBtnPrevClick();
    void spdBtnTopNextClick() { spdBtnNextClick(); }
    void spdBtnTopPrevClick() { spdBtnPrevClick(); }
    void lblSelectTemplateClick() { ShowStep(1); }
    void lblPageSettingsClick() { ShowStep(2); }
    void lblGoogleAdsenseClick() { ShowStep(3); }
    void lblConvertClick() { ShowStep(4); }
    void imgSelectTemplateMenuClick() { lblSelectTemplateClick(); }
    void imgPageSettingsMenuClick() { lblPageSettingsClick(); }
    void imgGoogleAdsenseMenuClick() { lblGoogleAdsenseClick(); }
    void imgConvertMenuClick() { lblConvertClick(); }
    void lblSelectTemplateMouseEnter() { StepLabelMouseEnter(0); }
    void lblPageSettingsMouseEnter() { StepLabelMouseEnter(1); }
    void lblGoogleAdsenseMouseEnter() { StepLabelMouseEnter(2); }
    void lblConvertMouseEnter() { StepLabelMouseEnter(3); }
    void lblSelectTemplateMouseLeave() { StepLabelMouseLeave(0); }
    void lblPageSettingsMouseLeave() { StepLabelMouseLeave(1); }
    void lblGoogleAdsenseMouseLeave() { StepLabelMouseLeave(2); }
    void lblConvertMouseLeave() { StepLabelMouseLeave(3); }

    // Modification tracking of the texts and the template; ConnectTracking adds the other values of the
    // project file, so that every real change of a saved value marks the project modified.
    void edtTitleChange() { MarkModified(); }
    void memoMetaKeywordsChange() { MarkModified(); }
    void memoMetaDescriptionChange() { MarkModified(); }
    void edtLocateDocumentChange() { MarkModified(); }
    void edtGoogleIDChange() { MarkModified(); }
    void edtGoogleChannelChange() { MarkModified(); }
    void rb0Click() { MarkModified(); }
    void rbAClick() { MarkModified(); }
    void rbBClick() { MarkModified(); }

    // Pickers and colour fields.
    void spdBtnLocateDocumentClick();
    void spdBtnHeaderPathClick();
    void spdBtnFooterPathClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void spdBtnBackColorClick();
    void imgTemplate0Click() { SetTemplateIndex(0); }
    void imgTemplate1Click() { SetTemplateIndex(1); }
    void imgTemplate2Click() { SetTemplateIndex(2); }
    void cbBorderColorChange();
    void cbBackgroundChange();
    void cbLinkColorChange();
    void cbURLColorChange();
    void cbTextColorChange();
    void edtLocateDocumentExit();

    // The build and its site. During a build "Create pages" is Stop.
    void btnBuildClick();
    void btnPreviewClick();
    void btnOpenFolderClick();
    void btnWarningsClick();

signals:
    // After a build has ended, its controls are unlocked and its failure, if any, has been shown.
    void buildFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepLabelMouseEnter(std::size_t index);
    void StepLabelMouseLeave(std::size_t index);
    void CreateControls();
    void CreateMenu();
    QWidget* CreateToolBar(QWidget* parent);
    QWidget* CreateLeftMenu(QWidget* parent);
    QWidget* CreateTemplatePage();
    QWidget* CreatePageSettingsPage();
    QWidget* CreateAdsensePage();
    QWidget* CreateConvertPage();
    void ConnectHandlers();
    void FormCreate();

    void Command(const std::function<void()>& body);
    // The flag and the caption's mark of unsaved changes together.
    void SetModified(bool modified);
    void MarkModified() { SetModified(true); }
    // The one place that sets the project's file, clears the modified flag and sets the caption to match.
    void AdoptProject(const QString& fileName);
    void ConnectTracking();
    void SetPageBackColor(ColorValue color);
    // A hex text typed by hand: six hex digits set its button's colour, anything else shows as invalid.
    void HexBoxEdited(QLineEdit* hexBox, ColorButton* button);
    // Path boxes: a typed or pasted path is made whole when the box is left; one typed relative to the
    // project's folder is saved relative again, like one read relative.
    [[nodiscard]] QString ProjectFolder() const;
    [[nodiscard]] std::string BoxPath(const QLineEdit* box) const;
    void PathBoxTyped(QLineEdit* box);
    void PathBoxEdited(QLineEdit* box);
    [[nodiscard]] ProjectPath PathOf(const QLineEdit* box) const;
    // Asks to create an output folder that does not exist; false when the build must not go on.
    [[nodiscard]] bool OutputFolderReady();
    [[nodiscard]] QColor EntryColor() const; // a step-menu entry that is neither current nor hovered
    void SetPage(int index);
    void ApplyStepTable(int step);
    void ResetWizardToFirstStep();
    [[nodiscard]] bool SaveAs();
    void Save(const QString& path);
    void PickFile(const char* filter, QLineEdit* box);
    // Reports a document box naming a missing file, once for each path; never keeps the focus.
    void CheckDocumentBox();
    void OnBuildProgress(BuildPhase phase, int done, int total);
    void OnBuildEnded(const QString& error, bool stopped);
    void StopBuild();
    void SetBuildLocked(bool locked);
    void ResetBuildDisplay();
    // Preview needs a site in the output folder, Open folder the folder; neither works during a build.
    void UpdateSiteButtons();
    // Hands path to the desktop; says so, with the path, when nothing could open it.
    void OpenPath(const QString& path);
    void SetTabOrder();

    WordProcessorFactory m_startWordProcessor;
    Dialogs& m_dialogs;
    TAboutFrm* m_about = nullptr;

    bool m_modified = false;
    QString m_projectFileName;
    std::vector<ProjectPath> m_relativePaths; // path values saved relative to the project's folder
    QString m_reportedDocument;               // the missing document already reported
    ColorValue m_pageBackColor = kWhite;
    BuildJob* m_build = nullptr;
    BuildProgress m_buildObserver;
    QStringList m_buildWarnings;
    bool m_closeWhenBuildEnds = false;

    // Controls; each one's objectName is its name here.
    QAction* btnNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuLeafsmithHelp = nullptr;
    QToolButton* spdBtnTopNew = nullptr;
    QToolButton* spdBtnTopOpen = nullptr;
    QToolButton* spdBtnSave = nullptr;
    QToolButton* spdBtnTopPrev = nullptr;
    QToolButton* spdBtnTopNext = nullptr;
    QToolButton* spdBtnExit = nullptr;
    QToolButton* spdBtnPrev = nullptr;
    QToolButton* spdBtnNext = nullptr;
    QToolButton* spdBtnClose = nullptr;
    std::array<ClickLabel*, 4> m_stepLabels{};
    std::array<ClickLabel*, 4> m_stepHotSpots{};
    QScrollArea* scrSteps = nullptr; // the step menu and the pages, scrolled where the screen is small
    QStackedWidget* PageControl = nullptr;

    QRadioButton* rb0 = nullptr;
    QRadioButton* rbA = nullptr;
    QRadioButton* rbB = nullptr;

    QLineEdit* edtTitle = nullptr;
    QPlainTextEdit* memoMetaKeywords = nullptr;
    QPlainTextEdit* memoMetaDescription = nullptr;
    QLineEdit* edtHeaderPath = nullptr;
    QLineEdit* edtFooterPath = nullptr;
    QLineEdit* edtbackImage = nullptr;
    QToolButton* spdBtnHeaderPath = nullptr;
    QToolButton* spdBtnFooterPath = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* spdBtnBackColor = nullptr;

    QLineEdit* edtGoogleID = nullptr;
    QLineEdit* edtGoogleChannel = nullptr;
    ColorButton* cbBorderColor = nullptr;
    ColorButton* cbBackground = nullptr;
    ColorButton* cbLinkColor = nullptr;
    ColorButton* cbURLColor = nullptr;
    ColorButton* cbTextColor = nullptr;
    QLineEdit* edtBorderColor = nullptr;
    QLineEdit* edtBackColor = nullptr;
    QLineEdit* edtLinkColor = nullptr;
    QLineEdit* edtURLColor = nullptr;
    QLineEdit* edtTextColor = nullptr;

    QLineEdit* edtDataFolder = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLineEdit* edtLocateDocument = nullptr;
    QToolButton* spdBtnLocateDocument = nullptr;
    QLineEdit* edtMainKeyword = nullptr;
    QLineEdit* edtSiteAddress = nullptr;
    QPushButton* btnBuild = nullptr;
    QPushButton* btnPreview = nullptr;
    QProgressBar* ProgressBar = nullptr;
    ElidedLabel* lblStatus = nullptr;
    QPushButton* btnOpenFolder = nullptr;
    QPushButton* btnWarnings = nullptr;
};

} // namespace leafsmith
