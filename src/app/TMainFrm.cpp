// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMainFrm.h"

#include "app/BuildJob.h"
#include "app/ClickLabel.h"
#include "app/ColorButton.h"
#include "app/Controls.h"
#include "app/Dialogs.h"
#include "app/TAboutFrm.h"
#include "common/Error.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>

namespace leafsmith {
namespace {

// Grey marks the current step's menu entry. The hover handlers leave a grey entry alone, so grey
// is also how they recognise the current step.
const QColor kGrey(128, 128, 128);
// The hover colour of a step entry that is not current.
const QColor kRed(255, 0, 0);

// Which Prev and Next buttons each step enables (steps 1 to 4).
constexpr std::array<bool, 4> kPrevEnabled = {false, true, true, true};
// Indexed by step - 1. Step 1 has no Prev and step 4 has no Next, on both the bottom buttons and
// the tool-bar buttons.
constexpr std::array<bool, 4> kNextEnabled = {true, true, true, false};

// Change events come only with a different text, also when the program sets it.
void SetText(QLineEdit* edit, const std::string& text) {
    // Comparing before setting keeps an unchanged value from raising textChanged, which would mark
    // the project modified through the tracking handlers.
    const QString value = QString::fromStdString(text);
    if (edit->text() != value)
        edit->setText(value);
}

// The memos hold "\n"; the project values hold CR LF.
std::string MemoText(const QPlainTextEdit* memo) {
    // Example: a memo holding "a\nb" gives "a\r\nb"; text with no line breaks passes through
    // unchanged.
    return memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void SetMemoText(QPlainTextEdit* memo, const std::string& text) {
    QString value = QString::fromStdString(text);
    // CR LF is turned into LF before lone CRs are. In the other order "a\r\nb" would become
    // "a\n\nb"; in this order it becomes "a\nb".
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Skipping an equal text keeps setPlainText from raising textChanged and marking the project
    // modified.
    if (memo->toPlainText() != value)
        memo->setPlainText(value);
}

} // namespace

// The steps run in order. The controls come first, since the menu, the connections and the start
// values all use their pointers. The About dialog is created last, as a child of this window.
TMainFrm::TMainFrm(WordProcessorFactory startWordProcessor, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_startWordProcessor(std::move(startWordProcessor)), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("MainFrm"));
    CreateControls();
    CreateMenu();
    ConnectHandlers();
    FormCreate();
    m_about = new TAboutFrm(m_dialogs, this);
}

TMainFrm::~TMainFrm() {
    delete m_build; // stops a build still running and waits for it
    // Cleared so that IsBuilding reports false to anything that still runs during the rest of the
    // teardown.
    m_build = nullptr;
}

void TMainFrm::CreateControls() {
    setFont(ArialFont(8));
    auto* client = Make<QWidget>(this, "Client");
    // 695 x 424 holds the 41-pixel tool bar, the 171-pixel step menu beside the 524 x 340 pages,
    // and the bottom buttons at y 384.
    client->setFixedSize(695, 424);
    setCentralWidget(client);
    CreateToolBar(client);
    CreateLeftMenu(client);

    PageControl = Make<QStackedWidget>(client, "PageControl");
    // Starts at x 171, right of the step menu, and at y 40, under the tool bar.
    PageControl->setGeometry(171, 40, 524, 340);
    // The stack itself takes no focus; only the controls on its pages do.
    PageControl->setFocusPolicy(Qt::NoFocus);
    // The page order is the step order: page index i is step i + 1, which CurrentStep and ShowStep
    // rely on.
    PageControl->addWidget(CreateTemplatePage());
    PageControl->addWidget(CreatePageSettingsPage());
    PageControl->addWidget(CreateAdsensePage());
    PageControl->addWidget(CreateConvertPage());
    PageControl->setCurrentIndex(0);

    spdBtnPrev = MakeIconButton(client, "spdBtnPrev", "prev.png", QRect(431, 384, 79, 26));
    spdBtnNext = MakeIconButton(client, "spdBtnNext", "next.png", QRect(511, 384, 79, 26));
    spdBtnClose = MakeIconButton(client, "spdBtnClose", "exit.png", QRect(607, 384, 79, 26));
    // The & in each caption gives an Alt mnemonic: Alt+P, Alt+N and Alt+X.
    const std::array<std::pair<QToolButton*, const char*>, 3> bottom = {
        {{spdBtnPrev, "&Prev"}, {spdBtnNext, "&Next"}, {spdBtnClose, "E&xit"}}};
    for (const auto& [button, caption] : bottom) {
        button->setText(QLatin1String(caption));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(24, 24));
    }
    spdBtnNext->setLayoutDirection(Qt::RightToLeft); // the icon right of the caption
    // Laid out from the right, the caption would start at the button's very edge.
    spdBtnNext->setStyleSheet(QStringLiteral("QToolButton { padding-left: 6px; }"));
    // Step 1 has no previous step, matching kPrevEnabled[0].
    spdBtnPrev->setEnabled(false);

    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The window's size follows its size hint, and the user cannot resize it. The client's fixed
    // 695 x 424 sets that hint.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TMainFrm::CreateToolBar(QWidget* parent) {
    auto* bar = Make<QWidget>(parent, "pnlToolBar");
    bar->setGeometry(0, 0, 695, 41);
    // Gaps at x 110 to 127 and at x 199 to 216 split the buttons into file, navigation and exit
    // groups.
    spdBtnTopNew = MakeIconButton(bar, "spdBtnTopNew", "new.png", QRect(2, 3, 35, 35), QStringLiteral("New"));
    spdBtnTopOpen =
        MakeIconButton(bar, "spdBtnTopOpen", "open.png", QRect(39, 3, 34, 35), QStringLiteral("Open..."));
    spdBtnSave = MakeIconButton(bar, "spdBtnSave", "save.png", QRect(75, 3, 35, 35), QStringLiteral("Save"));
    spdBtnTopPrev = MakeIconButton(bar, "spdBtnTopPrev", "prev.png", QRect(127, 3, 35, 35),
                                   QStringLiteral("Previous page"));
    spdBtnTopNext =
        MakeIconButton(bar, "spdBtnTopNext", "next.png", QRect(164, 3, 35, 35), QStringLiteral("Next page"));
    spdBtnExit = MakeIconButton(bar, "spdBtnExit", "exit.png", QRect(216, 3, 35, 35), QStringLiteral("Exit"));
    // Mirrors spdBtnPrev: step 1 has no previous step.
    spdBtnTopPrev->setEnabled(false);
    return bar;
}

QWidget* TMainFrm::CreateLeftMenu(QWidget* parent) {
    auto* panel = Make<QFrame>(parent, "pnlLeftMenu");
    panel->setGeometry(0, 42, 171, 340);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The panel takes the palette's base colour (white in a light theme), its entries the matching text.
    panel->setAutoFillBackground(true);
    // The Base background paired with the Text colour from EntryColor keeps the entries readable
    // in dark themes as well.
    panel->setBackgroundRole(QPalette::Base);

    QLabel* menu =
        MakeLabel(panel, "lblMenu", QStringLiteral("Menu"), QPoint(9, 4), ArialFont(8, false, true));
    SetLabelColor(menu, QColor(128, 128, 0));

    struct Entry {
        const char* label;
        const char* caption;
        int labelY;
        const char* hotSpot;
        int hotSpotY;
    };
    // Order matters: entry i is step i + 1 in m_stepLabels and m_stepHotSpots, and ConnectHandlers
    // and ApplyStepTable index them the same way.
    const std::array<Entry, 4> entries = {{
        {"lblSelectTemplate", "Select Template", 51, "imgSelectTemplateMenu", 52},
        {"lblPageSettings", "Page Settings", 74, "imgPageSettingsMenu", 75},
        {"lblGoogleAdsense", "Google Adsense", 97, "imgGoogleAdsenseMenu", 98},
        {"lblConvert", "Convert", 121, "imgConvertMenu", 121},
    }};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* label = Make<ClickLabel>(panel, entries[i].label);
        label->setText(QLatin1String(entries[i].caption));
        label->setFont(ArialFont(12, true));
        label->move(32, entries[i].labelY);
        label->adjustSize();
        // Tab focus and an accessible name let the entries be reached and announced from the
        // keyboard.
        label->setFocusPolicy(Qt::TabFocus);
        label->setAccessibleName(QLatin1String(entries[i].caption));
        SetLabelColor(label, EntryColor());
        auto* hotSpot = Make<ClickLabel>(panel, entries[i].hotSpot);
        // The 17 x 17 icon sits 2 pixels below the given y, left of its label at x 32.
        hotSpot->setGeometry(11, entries[i].hotSpotY + 2, 17, 17);
        hotSpot->setPixmap(Icon("menu.png").pixmap(17, 17));
        m_stepLabels[i] = label;
        m_stepHotSpots[i] = hotSpot;
    }
    return panel;
}

void TMainFrm::CreateMenu() {
    struct Item {
        // A pointer to the member field, so add can fill the field that ConnectHandlers later
        // connects.
        QAction** action;
        const char* name;
        const char* text;
        const char* icon;
        QKeySequence shortcut;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    const std::array<Item, 4> fileItems = {{
        {&btnNew, "btnNew", "New", "new.png", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {&mnuOpen, "mnuOpen", "Open...", "open.png", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&mnuSave, "mnuSave", "Save", "save.png", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&mnuSaveAs, "mnuSaveAs", "Save As...", "saveas.png", QKeySequence()},
    }};
    // Stores each new action through item.action before setting its name, shortcut and menu icon.
    const auto add = [](QMenu* menu, const Item& item) {
        *item.action = menu->addAction(Icon(item.icon), QLatin1String(item.text));
        (*item.action)->setObjectName(QLatin1String(item.name));
        (*item.action)->setShortcut(item.shortcut);
        (*item.action)->setIconVisibleInMenu(true);
    };
    for (const Item& item : fileItems)
        add(file, item);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    // Exit comes after the separator and has no shortcut.
    add(file, {&mnuClose, "mnuClose", "Exit", "exit.png", QKeySequence()});

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // F1 opens About, and F2 opens the help command.
    add(help, {&mnuAbout, "mnuAbout", "About Leafsmith", "about.png", QKeySequence(Qt::Key_F1)});
    add(help,
        {&mnuLeafsmithHelp, "mnuLeafsmithHelp", "Leafsmith Help ", "help.png", QKeySequence(Qt::Key_F2)});
}

void TMainFrm::ConnectHandlers() {
    // Needs every control and action to exist, so it runs after CreateControls and CreateMenu.
    connect(btnNew, &QAction::triggered, this, &TMainFrm::btnNewClick);
    connect(mnuOpen, &QAction::triggered, this, &TMainFrm::mnuOpenClick);
    connect(mnuSave, &QAction::triggered, this, &TMainFrm::mnuSaveClick);
    connect(mnuSaveAs, &QAction::triggered, this, &TMainFrm::mnuSaveAsClick);
    connect(mnuClose, &QAction::triggered, this, &TMainFrm::mnuCloseClick);
    connect(mnuAbout, &QAction::triggered, this, &TMainFrm::mnuAboutClick);
    connect(mnuLeafsmithHelp, &QAction::triggered, this, &TMainFrm::mnuLeafsmithHelpClick);

    const std::array<std::pair<QToolButton*, void (TMainFrm::*)()>, 15> buttons = {{
        {spdBtnTopNew, &TMainFrm::spdBtnTopNewClick},
        {spdBtnTopOpen, &TMainFrm::spdBtnTopOpenClick},
        {spdBtnSave, &TMainFrm::spdBtnSaveClick},
        {spdBtnTopPrev, &TMainFrm::spdBtnTopPrevClick},
        {spdBtnTopNext, &TMainFrm::spdBtnTopNextClick},
        {spdBtnExit, &TMainFrm::spdBtnExitClick},
        {spdBtnPrev, &TMainFrm::spdBtnPrevClick},
        {spdBtnNext, &TMainFrm::spdBtnNextClick},
        {spdBtnClose, &TMainFrm::spdBtnCloseClick},
        {spdBtnHeaderPath, &TMainFrm::spdBtnHeaderPathClick},
        {spdBtnFooterPath, &TMainFrm::spdBtnFooterPathClick},
        {SpeedButton1, &TMainFrm::SpeedButton1Click},
        {spdBtnBackColor, &TMainFrm::spdBtnBackColorClick},
        {SpeedButton2, &TMainFrm::SpeedButton2Click},
        {spdBtnLocateDocument, &TMainFrm::spdBtnLocateDocumentClick},
    }};
    // Each tool button's clicked signal goes to its handler. The top buttons forward to the same
    // commands as the menu items.
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    connect(btnBuild, &QPushButton::clicked, this, &TMainFrm::btnBuildClick);
    connect(btnPreview, &QPushButton::clicked, this, &TMainFrm::btnPreviewClick);
    connect(btnOpenFolder, &QPushButton::clicked, this, &TMainFrm::btnOpenFolderClick);
    connect(btnWarnings, &QPushButton::clicked, this, &TMainFrm::btnWarningsClick);
    // The output folder box also drives Preview and Open folder, besides the modification tracking
    // in ConnectTracking.
    connect(edtDataFolder, &QLineEdit::textChanged, this, &TMainFrm::UpdateSiteButtons);

    using Handler = void (TMainFrm::*)();
    // The columns for each step are: label click, hot-spot click, mouse entering the label and
    // mouse leaving it.
    const std::array<std::array<Handler, 4>, 4> steps = {{
        {&TMainFrm::lblSelectTemplateClick, &TMainFrm::imgSelectTemplateMenuClick,
         &TMainFrm::lblSelectTemplateMouseEnter, &TMainFrm::lblSelectTemplateMouseLeave},
        {&TMainFrm::lblPageSettingsClick, &TMainFrm::imgPageSettingsMenuClick,
         &TMainFrm::lblPageSettingsMouseEnter, &TMainFrm::lblPageSettingsMouseLeave},
        {&TMainFrm::lblGoogleAdsenseClick, &TMainFrm::imgGoogleAdsenseMenuClick,
         &TMainFrm::lblGoogleAdsenseMouseEnter, &TMainFrm::lblGoogleAdsenseMouseLeave},
        {&TMainFrm::lblConvertClick, &TMainFrm::imgConvertMenuClick, &TMainFrm::lblConvertMouseEnter,
         &TMainFrm::lblConvertMouseLeave},
    }};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        connect(m_stepLabels[i], &ClickLabel::clicked, this, steps[i][0]);
        connect(m_stepHotSpots[i], &ClickLabel::clicked, this, steps[i][1]);
        connect(m_stepLabels[i], &ClickLabel::mouseEntered, this, steps[i][2]);
        connect(m_stepLabels[i], &ClickLabel::mouseLeft, this, steps[i][3]);
    }
    ConnectTracking();

    const std::array<std::pair<QLineEdit*, Handler>, 4> edits = {{
        {edtTitle, &TMainFrm::edtTitleChange},
        {edtLocateDocument, &TMainFrm::edtLocateDocumentChange},
        {edtGoogleID, &TMainFrm::edtGoogleIDChange},
        {edtGoogleChannel, &TMainFrm::edtGoogleChannelChange},
    }};
    for (const auto& [edit, handler] : edits)
        connect(edit, &QLineEdit::textChanged, this, handler);
    connect(memoMetaKeywords, &QPlainTextEdit::textChanged, this, &TMainFrm::memoMetaKeywordsChange);
    connect(memoMetaDescription, &QPlainTextEdit::textChanged, this, &TMainFrm::memoMetaDescriptionChange);

    const std::array<std::pair<QRadioButton*, Handler>, 3> radios = {
        {{rb0, &TMainFrm::rb0Click}, {rbA, &TMainFrm::rbAClick}, {rbB, &TMainFrm::rbBClick}}};
    // Before C++20 a lambda can take a structured binding only through an init-capture.
    for (const auto& [radio, handler] : radios)
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool checked) {
            // toggled also fires for the button losing its check. Filtering on checked means one
            // switch runs only the newly checked button's handler, marking the project modified
            // once.
            if (checked)
                (this->*handler)();
        });

    const std::array<std::pair<ColorButton*, Handler>, 5> colors = {{
        {cbBorderColor, &TMainFrm::cbBorderColorChange},
        {cbBackground, &TMainFrm::cbBackgroundChange},
        {cbLinkColor, &TMainFrm::cbLinkColorChange},
        {cbURLColor, &TMainFrm::cbURLColorChange},
        {cbTextColor, &TMainFrm::cbTextColorChange},
    }};
    // Each colour change rewrites the matching hex box; the hex boxes themselves are not tracked.
    for (const auto& [button, handler] : colors)
        connect(button, &ColorButton::colorChanged, this, handler);

    // The document box's events pass first through this window's eventFilter.
    edtLocateDocument->installEventFilter(this);
    // Runs after all controls exist, since the chain names widgets from every page.
    SetTabOrder();
    // Esc stops a build wherever the focus is; without a build it does nothing.
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stop, &QShortcut::activated, this, &TMainFrm::StopBuild);
}

// Besides the handlers of the tracking table, every other value that the project file holds marks the
// project modified when it really changes; the ad colours' hex texts are not in the file and do not.
void TMainFrm::ConnectTracking() {
    // edtDataFolder ends up with two connections: to UpdateSiteButtons in ConnectHandlers and to
    // MarkModified here.
    for (QLineEdit* edit : {edtHeaderPath, edtFooterPath, edtbackImage, edtDataFolder, edtMainKeyword})
        connect(edit, &QLineEdit::textChanged, this, &TMainFrm::MarkModified);
    // The colour buttons also reach their hex-box handlers; this second connection adds the
    // modified mark.
    for (ColorButton* button : {cbBorderColor, cbBackground, cbLinkColor, cbURLColor, cbTextColor})
        connect(button, &ColorButton::colorChanged, this, &TMainFrm::MarkModified);
}

// One chain for the whole window; the stack hides the other steps' pages, so Tab runs through the tool
// bar, the step menu, the controls of the step shown and the buttons below it.
void TMainFrm::SetTabOrder() {
    const std::vector<QWidget*> chain = {spdBtnTopNew,
                                         spdBtnTopOpen,
                                         spdBtnSave,
                                         spdBtnTopPrev,
                                         spdBtnTopNext,
                                         spdBtnExit,
                                         m_stepLabels[0],
                                         m_stepLabels[1],
                                         m_stepLabels[2],
                                         m_stepLabels[3],
                                         rb0,
                                         rbA,
                                         rbB,
                                         edtTitle,
                                         memoMetaKeywords,
                                         memoMetaDescription,
                                         edtHeaderPath,
                                         spdBtnHeaderPath,
                                         edtFooterPath,
                                         spdBtnFooterPath,
                                         edtbackImage,
                                         SpeedButton1,
                                         spdBtnBackColor,
                                         edtGoogleID,
                                         edtGoogleChannel,
                                         cbBorderColor,
                                         edtBorderColor,
                                         cbBackground,
                                         edtBackColor,
                                         cbLinkColor,
                                         edtLinkColor,
                                         cbURLColor,
                                         edtURLColor,
                                         cbTextColor,
                                         edtTextColor,
                                         edtDataFolder,
                                         SpeedButton2,
                                         edtLocateDocument,
                                         spdBtnLocateDocument,
                                         edtMainKeyword,
                                         btnBuild,
                                         btnPreview,
                                         btnOpenFolder,
                                         btnWarnings,
                                         spdBtnPrev,
                                         spdBtnNext,
                                         spdBtnClose};
    // Links each widget to the one after it; the i + 1 bound stops at the last pair without
    // reading past the end.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void TMainFrm::FormCreate() {
    // Fills the background and border hex boxes from the buttons' start colours, which FormCreate
    // does not set.
    cbBackgroundChange();
    cbBorderColorChange();
    // ConnectHandlers has already run, so these changes reach the hex-box handlers and
    // MarkModified.
    cbLinkColor->setColor(MakeColor(0, 0, 255));
    cbURLColor->setColor(MakeColor(66, 66, 66));
    cbTextColor->setColor(MakeColor(0, 0, 0));
    cbTextColorChange();
    // Grey marks step 1 as current before any ShowStep call.
    SetLabelColor(m_stepLabels[0], kGrey);
    AdoptProject(QString()); // after the start values, whose setting marked the project modified
}

void TMainFrm::AdoptProject(const QString& fileName) {
    // An empty name means a new, unsaved project shown with the plain application title.
    m_projectFileName = fileName;
    m_modified = false;
    setWindowTitle(fileName.isEmpty() ? QLatin1String(kApplicationTitle)
                                      : QStringLiteral("Leafsmith - ") + fileName);
}

QColor TMainFrm::EntryColor() const {
    // Read from the window's palette on each call, so it follows a palette change.
    return palette().color(QPalette::Text);
}

void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    setWindowTitle(QLatin1String(kApplicationTitle));
}

void TMainFrm::Command(const std::function<void()>& body) {
    // Only std::exception is caught. Its message goes through MessageForDisplay into a Critical
    // box titled with the application name; other exceptions pass on to the caller.
    try {
        body();
    } catch (const std::exception& error) {
        m_dialogs.Show(this, Dialogs::Kind::Critical, QLatin1String(kApplicationTitle),
                       QString::fromStdString(MessageForDisplay(error.what())));
    }
}

// ---- Values ----

int TMainFrm::TemplateIndex() const {
    // Checks all three in order, so if more than one were checked, the last of rb0, rbA and rbB
    // would win. Returns -1 when none is checked.
    int index = -1;
    if (rb0->isChecked())
        index = 0;
    if (rbA->isChecked())
        index = 1;
    if (rbB->isChecked())
        index = 2;
    return index;
}

void TMainFrm::SetTemplateIndex(int n) {
    const std::array<QRadioButton*, 3> radios = {rb0, rbA, rbB};
    // An out-of-range n, including the -1 of a project with no template, leaves the radios as they
    // are.
    if (n >= 0 && n < 3)
        radios[std::size_t(n)]->setChecked(true);
}

ProjectSettings TMainFrm::Settings() const {
    ProjectSettings s;
    // TemplateIndex returns -1 to 2, which fits the int8 field.
    s.TemplateIndex = static_cast<std::int8_t>(TemplateIndex());
    s.Title = edtTitle->text().toStdString();
    s.MetaKeywords = MemoText(memoMetaKeywords);
    s.MetaDescription = MemoText(memoMetaDescription);
    s.HeaderImagePath = edtHeaderPath->text().toStdString();
    s.FooterImagePath = edtFooterPath->text().toStdString();
    s.BackgroundImagePath = edtbackImage->text().toStdString();
    // The page background comes from m_pageBackColor, not from a control.
    s.PageBackColor = m_pageBackColor;
    s.DocumentPath = edtLocateDocument->text().toStdString();
    s.AdClientId = edtGoogleID->text().toStdString();
    s.AdChannel = edtGoogleChannel->text().toStdString();
    s.AdBorderColor = cbBorderColor->color();
    s.AdBackColor = cbBackground->color();
    s.AdLinkColor = cbLinkColor->color();
    s.AdUrlColor = cbURLColor->color();
    s.AdTextColor = cbTextColor->color();
    s.OutputFolder = edtDataFolder->text().toStdString();
    s.MainKeyword = edtMainKeyword->text().toStdString();
    // The hex texts are read as shown in their boxes, so a hand-typed text that is not valid is
    // stored as typed.
    s.AdBorderColorHex = edtBorderColor->text().toStdString();
    s.AdBackColorHex = edtBackColor->text().toStdString();
    s.AdLinkColorHex = edtLinkColor->text().toStdString();
    s.AdUrlColorHex = edtURLColor->text().toStdString();
    s.AdTextColorHex = edtTextColor->text().toStdString();
    return s;
}

// Only real changes raise change events: a value set to what it holds leaves the project unmodified.
void TMainFrm::ApplySettings(const ProjectSettings& s) {
    // The colour buttons are set before the hex boxes, so the saved hex texts replace whatever the
    // colour handlers write.
    SetTemplateIndex(s.TemplateIndex);
    SetText(edtTitle, s.Title);
    SetMemoText(memoMetaKeywords, s.MetaKeywords);
    SetMemoText(memoMetaDescription, s.MetaDescription);
    SetText(edtHeaderPath, s.HeaderImagePath);
    SetText(edtFooterPath, s.FooterImagePath);
    SetText(edtbackImage, s.BackgroundImagePath);
    SetPageBackColor(s.PageBackColor);
    SetText(edtLocateDocument, s.DocumentPath);
    SetText(edtGoogleID, s.AdClientId);
    SetText(edtGoogleChannel, s.AdChannel);
    cbBorderColor->setColor(s.AdBorderColor);
    cbBackground->setColor(s.AdBackColor);
    cbLinkColor->setColor(s.AdLinkColor);
    cbURLColor->setColor(s.AdUrlColor);
    cbTextColor->setColor(s.AdTextColor);
    SetText(edtDataFolder, s.OutputFolder);
    SetText(edtMainKeyword, s.MainKeyword);
    SetText(edtBorderColor, s.AdBorderColorHex);
    SetText(edtBackColor, s.AdBackColorHex);
    SetText(edtLinkColor, s.AdLinkColorHex);
    SetText(edtURLColor, s.AdUrlColorHex);
    SetText(edtTextColor, s.AdTextColorHex);
}

void TMainFrm::cbBorderColorChange() {
    // Uses setText rather than SetText, so the text is written even when unchanged. The hex box is
    // not tracked, so nothing is marked modified.
    edtBorderColor->setText(QString::fromStdString(ColorToHex(cbBorderColor->color())));
}
void TMainFrm::cbBackgroundChange() {
    edtBackColor->setText(QString::fromStdString(ColorToHex(cbBackground->color())));
}
void TMainFrm::cbLinkColorChange() {
    edtLinkColor->setText(QString::fromStdString(ColorToHex(cbLinkColor->color())));
}
void TMainFrm::cbURLColorChange() {
    edtURLColor->setText(QString::fromStdString(ColorToHex(cbURLColor->color())));
}
void TMainFrm::cbTextColorChange() {
    edtTextColor->setText(QString::fromStdString(ColorToHex(cbTextColor->color())));
}

// ---- The wizard ----

int TMainFrm::CurrentStep() const {
    // Page index 0 to 3 becomes step 1 to 4.
    return PageControl->currentIndex() + 1;
}

void TMainFrm::ShowStep(int n) {
    // Steps outside 1 to 4 are ignored, which keeps ApplyStepTable's index in range.
    if (n < 1 || n > 4)
        return;
    SetPage(n - 1);
    ApplyStepTable(CurrentStep());
}

void TMainFrm::ApplyStepTable(int step) {
    // Precondition: step is 1 to 4. row indexes the step tables and m_stepLabels without bounds
    // checks.
    const auto row = std::size_t(step - 1);
    for (std::size_t i = 0; i < m_stepLabels.size(); ++i)
        SetLabelColor(m_stepLabels[i], i == row ? kGrey : EntryColor());
    spdBtnPrev->setEnabled(kPrevEnabled[row]);
    spdBtnTopPrev->setEnabled(kPrevEnabled[row]);
    spdBtnNext->setEnabled(kNextEnabled[row]);
    spdBtnTopNext->setEnabled(kNextEnabled[row]);
    if (IsBuilding()) { // locked until the build has ended
        spdBtnPrev->setEnabled(false);
        spdBtnNext->setEnabled(false);
    }
}

bool TMainFrm::SetPage(int index) {
    // Hiding the convert step while the document box has the focus first checks the box.
    if (index != PageControl->currentIndex() && edtLocateDocument->hasFocus() && !DocumentBoxPasses())
        return false;
    // Reached only when the page does not change, the document box is not focused, or the box
    // passes its check.
    PageControl->setCurrentIndex(index);
    return true;
}

void TMainFrm::SyncStep() {
    // Reapplies the step table to the page now shown, whether Next or Prev changed it or a check
    // kept it.
    ShowStep(CurrentStep());
}

void TMainFrm::spdBtnNextClick() {
    const int count = PageControl->count();
    // Wraps with modulo: with 4 pages, index 3 would go to 0. The step table disables both Next
    // buttons on step 4.
    SetPage((PageControl->currentIndex() + 1) % count);
    SyncStep();
}

void TMainFrm::spdBtnPrevClick() {
    // On the first page nothing moves, but SyncStep still refreshes the mark and the buttons.
    if (PageControl->currentIndex() > 0)
        SetPage(PageControl->currentIndex() - 1);
    SyncStep();
}

void TMainFrm::StepLabelMouseEnter(std::size_t index) {
    // Grey marks the current step, which keeps its colour under the mouse.
    if (LabelColor(m_stepLabels[index]) != kGrey)
        SetLabelColor(m_stepLabels[index], kRed);
}

void TMainFrm::StepLabelMouseLeave(std::size_t index) {
    // Restores only entries that are not current; the grey mark stays.
    if (LabelColor(m_stepLabels[index]) != kGrey)
        SetLabelColor(m_stepLabels[index], EntryColor());
}

// New and Open: the first step with its mark and buttons, whatever page the document check would keep.
void TMainFrm::ResetWizardToFirstStep() {
    // Sets the index directly, bypassing SetPage's document-box check, so New and Open always land
    // on step 1.
    PageControl->setCurrentIndex(0);
    ApplyStepTable(1);
}

} // namespace leafsmith
