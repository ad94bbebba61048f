// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMainFrm.h"

#include "app/BuildJob.h"
#include "app/ClickLabel.h"
#include "app/ColorButton.h"
#include "app/Controls.h"
#include "app/Dialogs.h"
#include "app/ElidedLabel.h"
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
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

namespace leafsmith {
namespace {

// The client area at the window's default size.
constexpr int kClientWidth = 695;
constexpr int kClientHeight = 424;

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// Which Prev and Next buttons each step enables (steps 1 to 4).
constexpr std::array<bool, 4> kPrevEnabled = {false, true, true, true};
constexpr std::array<bool, 4> kNextEnabled = {true, true, true, false};

// Change events come only with a different text, also when the program sets it.
void SetText(QLineEdit* edit, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (edit->text() != value)
        edit->setText(value);
}

// The memos hold "\n"; the project values hold CR LF.
std::string MemoText(const QPlainTextEdit* memo) {
    return memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void SetMemoText(QPlainTextEdit* memo, const std::string& text) {
    QString value = QString::fromStdString(text);
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (memo->toPlainText() != value)
        memo->setPlainText(value);
}

// A hex box shows its button's colour unless its text already names that colour.
void ShowColor(QLineEdit* hexBox, ColorValue color) {
    if (HexTextColor(hexBox->text()) != color)
        hexBox->setText(QString::fromStdString(ColorToHex(color)));
}

// Hex digits show in upper case as they are typed; any text is let in, and shown as invalid elsewhere.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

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
    m_build = nullptr;
}

void TMainFrm::CreateControls() {
    setFont(ArialFont(8));
    auto* client = Make<QWidget>(this, "Client");
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CreateToolBar(client));

    // The step menu and the pages scroll when the screen is too small for them; the tool bar above and
    // the buttons below stay in view.
    scrSteps = Make<QScrollArea>(client, "scrSteps");
    scrSteps->setFrameShape(QFrame::NoFrame);
    scrSteps->setWidgetResizable(true);
    scrSteps->setFocusPolicy(Qt::NoFocus);
    auto* steps = Make<QWidget>(scrSteps, "pnlSteps");
    auto* row = new QHBoxLayout(steps);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* menuColumn = new QVBoxLayout;
    menuColumn->setContentsMargins(0, 1, 0, 0);
    menuColumn->addWidget(CreateLeftMenu(steps));
    row->addLayout(menuColumn);
    PageControl = Make<QStackedWidget>(steps, "PageControl");
    PageControl->setFocusPolicy(Qt::NoFocus);
    PageControl->addWidget(CreateTemplatePage());
    PageControl->addWidget(CreatePageSettingsPage());
    PageControl->addWidget(CreateAdsensePage());
    PageControl->addWidget(CreateConvertPage());
    PageControl->setCurrentIndex(0);
    row->addWidget(PageControl, 1);
    scrSteps->setWidget(steps);
    column->addWidget(scrSteps, 1);
    // Whatever moves the focus (a mnemonic, the end of a build), the control that has it is scrolled into
    // view.
    connect(qApp, &QApplication::focusChanged, scrSteps, [this](QWidget*, QWidget* now) {
        if (now != nullptr && scrSteps->widget()->isAncestorOf(now))
            scrSteps->ensureWidgetVisible(now);
    });

    spdBtnPrev = MakeIconButton(client, "spdBtnPrev", "prev.png", QSize(79, 26));
    spdBtnNext = MakeIconButton(client, "spdBtnNext", "next.png", QSize(79, 26));
    spdBtnClose = MakeIconButton(client, "spdBtnClose", "exit.png", QSize(79, 26));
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
    spdBtnPrev->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 2, 9, 14);
    buttons->setSpacing(1);
    buttons->addStretch(1);
    buttons->addWidget(spdBtnPrev);
    buttons->addWidget(spdBtnNext);
    buttons->addSpacing(15);
    buttons->addWidget(spdBtnClose);
    column->addLayout(buttons);
}

QSize TMainFrm::DefaultSize() const {
    return QSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void TMainFrm::PlaceOnScreen(const QScreen* screen) {
    // The frame is the desktop's; before the first show it is not known, so a usual one is assumed.
    const qreal ratio = screen->devicePixelRatio();
    const QMargins frame =
        isVisible() && frameGeometry() != geometry()
            ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom())
            : QMargins(int(6 / ratio), int(40 / ratio), int(6 / ratio), int(6 / ratio));
    const QRect free = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = DefaultSize().boundedTo(free.size());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, free));
}

QWidget* TMainFrm::CreateToolBar(QWidget* parent) {
    auto* bar = Make<QWidget>(parent, "pnlToolBar");
    bar->setFixedHeight(41);
    const QSize size(35, 35);
    spdBtnTopNew = MakeIconButton(bar, "spdBtnTopNew", "new.png", size, QStringLiteral("New"));
    spdBtnTopOpen =
        MakeIconButton(bar, "spdBtnTopOpen", "open.png", QSize(34, 35), QStringLiteral("Open..."));
    spdBtnSave = MakeIconButton(bar, "spdBtnSave", "save.png", size, QStringLiteral("Save"));
    spdBtnTopPrev = MakeIconButton(bar, "spdBtnTopPrev", "prev.png", size, QStringLiteral("Previous page"));
    spdBtnTopNext = MakeIconButton(bar, "spdBtnTopNext", "next.png", size, QStringLiteral("Next page"));
    spdBtnExit = MakeIconButton(bar, "spdBtnExit", "exit.png", size, QStringLiteral("Exit"));
    spdBtnTopPrev->setEnabled(false);
    // Three groups: the project, the steps, Exit.
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 3, 2, 3);
    row->setSpacing(2);
    for (QWidget* button : {spdBtnTopNew, spdBtnTopOpen, spdBtnSave})
        row->addWidget(button);
    row->addSpacing(13);
    for (QWidget* button : {spdBtnTopPrev, spdBtnTopNext})
        row->addWidget(button);
    row->addSpacing(13);
    row->addWidget(spdBtnExit);
    row->addStretch(1);
    return bar;
}

QWidget* TMainFrm::CreateLeftMenu(QWidget* parent) {
    auto* panel = Make<QFrame>(parent, "pnlLeftMenu");
    panel->setFixedWidth(171);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The panel takes the palette's base colour (white in a light theme), its entries the matching text.
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 3, 0, 0);
    column->setSpacing(0);

    QLabel* menu = MakeLabel(panel, "lblMenu", QStringLiteral("Menu"), ArialFont(8, false, true));
    SetLabelColor(menu, QColor(128, 128, 0));
    menu->setFixedHeight(16);
    column->addWidget(menu);
    column->addSpacing(29);

    const std::array<std::array<const char*, 3>, 4> entries = {{
        {"lblSelectTemplate", "Select Template", "imgSelectTemplateMenu"},
        {"lblPageSettings", "Page Settings", "imgPageSettingsMenu"},
        {"lblGoogleAdsense", "Google Adsense", "imgGoogleAdsenseMenu"},
        {"lblConvert", "Convert", "imgConvertMenu"},
    }};
    auto* grid = new QGridLayout;
    grid->setContentsMargins(2, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* label = Make<ClickLabel>(panel, entries[i][0]);
        label->setText(QLatin1String(entries[i][1]));
        label->setFont(ArialFont(12, true));
        label->setFixedHeight(23);
        label->setFocusPolicy(Qt::TabFocus);
        label->setAccessibleName(QLatin1String(entries[i][1]));
        SetLabelColor(label, EntryColor());
        auto* hotSpot = Make<ClickLabel>(panel, entries[i][2]);
        hotSpot->setFixedSize(17, 17);
        hotSpot->setPixmap(Icon("menu.png").pixmap(17, 17));
        grid->addWidget(hotSpot, int(i), 0, Qt::AlignVCenter);
        grid->addWidget(label, int(i), 1, Qt::AlignVCenter);
        m_stepLabels[i] = label;
        m_stepHotSpots[i] = hotSpot;
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);
    return panel;
}

void TMainFrm::CreateMenu() {
    struct Item {
        QAction** action;
        const char* name;
        const char* text;
        const char* icon;
        QKeySequence shortcut;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    const std::array<Item, 4> fileItems = {{
        {&btnNew, "btnNew", "&New", "new.png", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {&mnuOpen, "mnuOpen", "&Open...", "open.png", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&mnuSave, "mnuSave", "&Save", "save.png", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&mnuSaveAs, "mnuSaveAs", "Save &As...", "saveas.png", QKeySequence()},
    }};
    const auto add = [](QMenu* menu, const Item& item) {
        *item.action = menu->addAction(Icon(item.icon), QLatin1String(item.text));
        (*item.action)->setObjectName(QLatin1String(item.name));
        (*item.action)->setShortcut(item.shortcut);
        (*item.action)->setIconVisibleInMenu(true);
    };
    for (const Item& item : fileItems)
        add(file, item);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    add(file, {&mnuClose, "mnuClose", "E&xit", "exit.png", QKeySequence(Qt::CTRL | Qt::Key_Q)});

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    add(help, {&mnuAbout, "mnuAbout", "&About Leafsmith", "about.png", QKeySequence(Qt::Key_F1)});
    add(help,
        {&mnuLeafsmithHelp, "mnuLeafsmithHelp", "Leafsmith &Help ", "help.png", QKeySequence(Qt::Key_F2)});
}

void TMainFrm::ConnectHandlers() {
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
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    connect(btnBuild, &QPushButton::clicked, this, &TMainFrm::btnBuildClick);
    connect(btnPreview, &QPushButton::clicked, this, &TMainFrm::btnPreviewClick);
    connect(btnOpenFolder, &QPushButton::clicked, this, &TMainFrm::btnOpenFolderClick);
    connect(btnWarnings, &QPushButton::clicked, this, &TMainFrm::btnWarningsClick);
    // The result of a build describes its document and folder: a change of either clears it.
    for (QLineEdit* box : {edtDataFolder, edtLocateDocument})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!IsBuilding())
                ResetBuildDisplay();
            UpdateSiteButtons();
        });
    for (QLineEdit* box : {edtHeaderPath, edtFooterPath, edtbackImage, edtDataFolder, edtLocateDocument}) {
        connect(box, &QLineEdit::textEdited, this, [this, box] { PathBoxTyped(box); });
        connect(box, &QLineEdit::editingFinished, this, [this, box] { PathBoxEdited(box); });
    }

    using Handler = void (TMainFrm::*)();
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
    for (const auto& [button, handler] : colors)
        connect(button, &ColorButton::colorChanged, this, handler);
    const std::array<std::pair<QLineEdit*, ColorButton*>, 5> hexBoxes = {{{edtBorderColor, cbBorderColor},
                                                                          {edtBackColor, cbBackground},
                                                                          {edtLinkColor, cbLinkColor},
                                                                          {edtURLColor, cbURLColor},
                                                                          {edtTextColor, cbTextColor}}};
    for (const auto& [hexBox, button] : hexBoxes) {
        connect(hexBox, &QLineEdit::textChanged, this,
                [this, hexBox = hexBox, button = button] { HexBoxEdited(hexBox, button); });
        hexBox->setValidator(new UpperCaseValidator(hexBox));
    }

    edtLocateDocument->installEventFilter(this);
    SetTabOrder();
    // Esc stops a build wherever the focus is; without a build it does nothing.
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stop, &QShortcut::activated, this, &TMainFrm::StopBuild);
}

// Besides the handlers of the tracking table, every other value that the project file holds marks the
// project modified when it really changes. A hex text counts through the colour it sets.
void TMainFrm::ConnectTracking() {
    for (QLineEdit* edit :
         {edtHeaderPath, edtFooterPath, edtbackImage, edtDataFolder, edtMainKeyword, edtSiteAddress})
        connect(edit, &QLineEdit::textChanged, this, &TMainFrm::MarkModified);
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
                                         edtSiteAddress,
                                         btnBuild,
                                         btnPreview,
                                         btnOpenFolder,
                                         btnWarnings,
                                         spdBtnPrev,
                                         spdBtnNext,
                                         spdBtnClose};
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void TMainFrm::FormCreate() {
    cbBackgroundChange();
    cbBorderColorChange();
    cbLinkColor->setColor(MakeColor(0, 0, 255));
    cbURLColor->setColor(MakeColor(66, 66, 66));
    cbTextColor->setColor(MakeColor(0, 0, 0));
    cbTextColorChange();
    SetLabelColor(m_stepLabels[0], kGrey);
    AdoptProject(QString()); // after the start values, whose setting marked the project modified
}

void TMainFrm::AdoptProject(const QString& fileName) {
    m_projectFileName = fileName;
    // "[*]" is where the desktop's title shows the mark of unsaved changes.
    setWindowTitle(
        (fileName.isEmpty() ? QLatin1String(kApplicationTitle) : QStringLiteral("Leafsmith - ") + fileName) +
        QStringLiteral("[*]"));
    SetModified(false);
}

void TMainFrm::SetModified(bool modified) {
    m_modified = modified;
    setWindowModified(modified);
}

QColor TMainFrm::EntryColor() const {
    return palette().color(QPalette::Text);
}

void TMainFrm::Command(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        m_dialogs.Show(this, Dialogs::Kind::Critical, QLatin1String(kApplicationTitle),
                       QString::fromStdString(MessageForDisplay(error.what())));
    }
}

// ---- Values ----

int TMainFrm::TemplateIndex() const {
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
    if (n >= 0 && n < 3)
        radios[std::size_t(n)]->setChecked(true);
}

ProjectSettings TMainFrm::Settings() const {
    ProjectSettings s;
    s.TemplateIndex = static_cast<std::int8_t>(TemplateIndex());
    s.Title = edtTitle->text().toStdString();
    s.MetaKeywords = MemoText(memoMetaKeywords);
    s.MetaDescription = MemoText(memoMetaDescription);
    s.HeaderImagePath = BoxPath(edtHeaderPath);
    s.FooterImagePath = BoxPath(edtFooterPath);
    s.BackgroundImagePath = BoxPath(edtbackImage);
    s.PageBackColor = m_pageBackColor;
    s.DocumentPath = BoxPath(edtLocateDocument);
    s.AdClientId = edtGoogleID->text().toStdString();
    s.AdChannel = edtGoogleChannel->text().toStdString();
    s.AdBorderColor = cbBorderColor->color();
    s.AdBackColor = cbBackground->color();
    s.AdLinkColor = cbLinkColor->color();
    s.AdUrlColor = cbURLColor->color();
    s.AdTextColor = cbTextColor->color();
    s.OutputFolder = BoxPath(edtDataFolder);
    s.MainKeyword = edtMainKeyword->text().toStdString();
    s.SiteAddress = edtSiteAddress->text().toStdString();
    s.AdBorderColorHex = edtBorderColor->text().toStdString();
    s.AdBackColorHex = edtBackColor->text().toStdString();
    s.AdLinkColorHex = edtLinkColor->text().toStdString();
    s.AdUrlColorHex = edtURLColor->text().toStdString();
    s.AdTextColorHex = edtTextColor->text().toStdString();
    return s;
}

// Only real changes raise change events: a value set to what it holds leaves the project unmodified.
void TMainFrm::ApplySettings(const ProjectSettings& s) {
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
    SetText(edtSiteAddress, s.SiteAddress);
    SetText(edtBorderColor, s.AdBorderColorHex);
    SetText(edtBackColor, s.AdBackColorHex);
    SetText(edtLinkColor, s.AdLinkColorHex);
    SetText(edtURLColor, s.AdUrlColorHex);
    SetText(edtTextColor, s.AdTextColorHex);
}

void TMainFrm::cbBorderColorChange() {
    ShowColor(edtBorderColor, cbBorderColor->color());
}
void TMainFrm::cbBackgroundChange() {
    ShowColor(edtBackColor, cbBackground->color());
}
void TMainFrm::cbLinkColorChange() {
    ShowColor(edtLinkColor, cbLinkColor->color());
}
void TMainFrm::cbURLColorChange() {
    ShowColor(edtURLColor, cbURLColor->color());
}
void TMainFrm::cbTextColorChange() {
    ShowColor(edtTextColor, cbTextColor->color());
}

// ---- The wizard ----

int TMainFrm::CurrentStep() const {
    return PageControl->currentIndex() + 1;
}

void TMainFrm::ShowStep(int n) {
    if (n < 1 || n > 4)
        return;
    SetPage(n - 1);
    ApplyStepTable(CurrentStep());
}

void TMainFrm::ApplyStepTable(int step) {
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

void TMainFrm::SetPage(int index) {
    // Hiding the convert step while the document box has the focus checks the box first.
    if (index != PageControl->currentIndex() && edtLocateDocument->hasFocus())
        CheckDocumentBox();
    PageControl->setCurrentIndex(index);
}

void TMainFrm::SyncStep() {
    ShowStep(CurrentStep());
}

void TMainFrm::spdBtnNextClick() {
    const int count = PageControl->count();
    SetPage((PageControl->currentIndex() + 1) % count);
    SyncStep();
}

void TMainFrm::spdBtnPrevClick() {
    if (PageControl->currentIndex() > 0)
        SetPage(PageControl->currentIndex() - 1);
    SyncStep();
}

void TMainFrm::StepLabelMouseEnter(std::size_t index) {
    if (LabelColor(m_stepLabels[index]) != kGrey)
        SetLabelColor(m_stepLabels[index], kRed);
}

void TMainFrm::StepLabelMouseLeave(std::size_t index) {
    if (LabelColor(m_stepLabels[index]) != kGrey)
        SetLabelColor(m_stepLabels[index], EntryColor());
}

// New and Open: the first step with its mark and buttons.
void TMainFrm::ResetWizardToFirstStep() {
    PageControl->setCurrentIndex(0);
    ApplyStepTable(1);
}

} // namespace leafsmith
