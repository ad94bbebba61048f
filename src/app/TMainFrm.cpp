#include "app/TMainFrm.h"

#include "app/ClickLabel.h"
#include "app/ColorButton.h"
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
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>

namespace leafsmith {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

// Which Prev and Next buttons each step enables (steps 1 to 4).
constexpr std::array<bool, 4> kPrevEnabled = {false, true, true, true};
constexpr std::array<bool, 4> kNextEnabled = {true, true, true, false};

QIcon Icon(const char* name) {
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name));
}

QFont ArialFont(int points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal, italic);
    return font;
}

template <typename T> T* Make(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, const QFont& font) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(text);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setGeometry(geometry);
    return edit;
}

QToolButton* MakeIconButton(QWidget* parent, const char* name, const char* icon, QRect geometry,
                            const QString& hint = QString()) {
    auto* button = Make<QToolButton>(parent, name);
    button->setAutoRaise(true);
    button->setIcon(Icon(icon));
    button->setIconSize(geometry.size() - QSize(4, 4));
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* group = Make<QGroupBox>(parent, name);
    group->setTitle(title);
    group->setGeometry(geometry);
    return group;
}

void SetLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QColor LabelColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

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
    if (m_buildThread != nullptr)
        m_buildThread->wait();
}

void TMainFrm::CreateControls() {
    setFont(ArialFont(8));
    auto* client = Make<QWidget>(this, "Client");
    client->setFixedSize(695, 424);
    setCentralWidget(client);
    CreateToolBar(client);
    CreateLeftMenu(client);

    PageControl = Make<QStackedWidget>(client, "PageControl");
    PageControl->setGeometry(171, 40, 524, 340);
    PageControl->setFocusPolicy(Qt::NoFocus);
    PageControl->addWidget(CreateTemplatePage());
    PageControl->addWidget(CreatePageSettingsPage());
    PageControl->addWidget(CreateAdsensePage());
    PageControl->addWidget(CreateConvertPage());
    PageControl->setCurrentIndex(0);

    spdBtnPrev = MakeIconButton(client, "spdBtnPrev", "prev.png", QRect(431, 384, 79, 26));
    spdBtnNext = MakeIconButton(client, "spdBtnNext", "next.png", QRect(511, 384, 79, 26));
    spdBtnClose = MakeIconButton(client, "spdBtnClose", "exit.png", QRect(607, 384, 79, 26));
    const std::array<std::pair<QToolButton*, const char*>, 3> bottom = {
        {{spdBtnPrev, "Prev"}, {spdBtnNext, "Next"}, {spdBtnClose, "Exit"}}};
    for (const auto& [button, caption] : bottom) {
        button->setText(QLatin1String(caption));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(24, 24));
    }
    spdBtnNext->setLayoutDirection(Qt::RightToLeft); // the icon right of the caption
    spdBtnPrev->setEnabled(false);

    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TMainFrm::CreateToolBar(QWidget* parent) {
    auto* bar = Make<QWidget>(parent, "pnlToolBar");
    bar->setGeometry(0, 0, 695, 41);
    spdBtnTopNew = MakeIconButton(bar, "spdBtnTopNew", "new.png", QRect(2, 3, 35, 35), QStringLiteral("New"));
    spdBtnTopOpen =
        MakeIconButton(bar, "spdBtnTopOpen", "open.png", QRect(39, 3, 34, 35), QStringLiteral("Open..."));
    spdBtnSave = MakeIconButton(bar, "spdBtnSave", "save.png", QRect(75, 3, 35, 35), QStringLiteral("Save"));
    spdBtnTopPrev = MakeIconButton(bar, "spdBtnTopPrev", "prev.png", QRect(127, 3, 35, 35),
                                   QStringLiteral("Previous page"));
    spdBtnTopNext =
        MakeIconButton(bar, "spdBtnTopNext", "next.png", QRect(164, 3, 35, 35), QStringLiteral("Next page"));
    spdBtnExit = MakeIconButton(bar, "spdBtnExit", "exit.png", QRect(216, 3, 35, 35), QStringLiteral("Exit"));
    spdBtnTopPrev->setEnabled(false);
    return bar;
}

QWidget* TMainFrm::CreateLeftMenu(QWidget* parent) {
    auto* panel = Make<QFrame>(parent, "pnlLeftMenu");
    panel->setGeometry(0, 42, 171, 340);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);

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
        SetLabelColor(label, kBlack);
        auto* hotSpot = Make<ClickLabel>(panel, entries[i].hotSpot);
        hotSpot->setGeometry(11, entries[i].hotSpotY + 2, 17, 17);
        hotSpot->setPixmap(Icon("menu.png").pixmap(17, 17));
        m_stepLabels[i] = label;
        m_stepHotSpots[i] = hotSpot;
    }
    return panel;
}

QWidget* TMainFrm::CreateTemplatePage() {
    auto* page = Make<QGroupBox>(nullptr, "gbSelectTemplate");
    MakeLabel(page, "lblStepSelectTemplate", QStringLiteral("Step 1. Select template"), QPoint(16, 10),
              ArialFont(12, true));
    auto* group = MakeGroup(page, "gbTemplates", QStringLiteral(" Templates "), QRect(6, 44, 509, 278));
    rb0 = Make<QRadioButton>(group, "rb0");
    rbA = Make<QRadioButton>(group, "rbA");
    rbB = Make<QRadioButton>(group, "rbB");
    const std::array<std::pair<QRadioButton*, int>, 3> radios = {{{rb0, 45}, {rbA, 217}, {rbB, 384}}};
    int number = 1;
    for (const auto& [radio, x] : radios) {
        radio->setText(QStringLiteral("Template %1").arg(number++));
        radio->move(x, 21);
        radio->adjustSize();
    }
    const std::array<std::pair<const char*, int>, 3> thumbnails = {
        {{"imgTemplate0", 4}, {"imgTemplate1", 173}, {"imgTemplate2", 343}}};
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        auto* picture = Make<ClickLabel>(group, thumbnails[i].first);
        picture->setGeometry(thumbnails[i].second, 43, 160, 210);
        picture->setPixmap(QPixmap(QStringLiteral(":/templates/template%1.jpg").arg(i)));
        const std::array<void (TMainFrm::*)(), 3> handlers = {
            &TMainFrm::imgTemplate0Click, &TMainFrm::imgTemplate1Click, &TMainFrm::imgTemplate2Click};
        connect(picture, &ClickLabel::clicked, this, handlers[i]);
    }
    return page;
}

QWidget* TMainFrm::CreatePageSettingsPage() {
    auto* page = Make<QGroupBox>(nullptr, "gbMetas");
    MakeLabel(page, "lblStepPageSettings", QStringLiteral("Step 2. Page Settings"), QPoint(16, 10),
              ArialFont(12, true));
    MakeLabel(page, "lblTitle", QStringLiteral("Your Website Title"), QPoint(5, 37), ArialFont(10));
    edtTitle = MakeEdit(page, "edtTitle", QRect(5, 55, 507, 21));

    auto* metas = MakeGroup(page, "gbMetaTags", QString(), QRect(5, 80, 508, 101));
    MakeLabel(metas, "lblMetaKeywords", QStringLiteral("Meta Keywords "), QPoint(10, 6), ArialFont(8));
    memoMetaKeywords = Make<QPlainTextEdit>(metas, "memoMetaKeywords");
    memoMetaKeywords->setGeometry(10, 22, 240, 70);
    MakeLabel(metas, "lblMetaDescription", QStringLiteral("Description of Website"), QPoint(259, 6),
              ArialFont(8));
    memoMetaDescription = Make<QPlainTextEdit>(metas, "memoMetaDescription");
    memoMetaDescription->setGeometry(259, 22, 240, 70);
    for (QPlainTextEdit* memo : {memoMetaKeywords, memoMetaDescription}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setTabChangesFocus(true);
    }

    auto* graphics = MakeGroup(page, "gbGraphics", QStringLiteral(" Header and footer graphics "),
                               QRect(5, 184, 508, 103));
    MakeLabel(graphics, "lblHeaderPath", QStringLiteral("Header (750 pixels)"), QPoint(8, 14), ArialFont(8));
    edtHeaderPath = MakeEdit(graphics, "edtHeaderPath", QRect(8, 30, 463, 21));
    spdBtnHeaderPath = MakeIconButton(graphics, "spdBtnHeaderPath", "picture.png", QRect(478, 30, 21, 21),
                                      QStringLiteral("Open header graphic path..."));
    MakeLabel(graphics, "lblFooterPath", QStringLiteral("Footer (750 pixels)"), QPoint(8, 54), ArialFont(8));
    edtFooterPath = MakeEdit(graphics, "edtFooterPath", QRect(8, 70, 463, 21));
    spdBtnFooterPath = MakeIconButton(graphics, "spdBtnFooterPath", "picture.png", QRect(478, 70, 21, 21),
                                      QStringLiteral("Open footer graphic path..."));

    MakeLabel(page, "lblBackImage", QStringLiteral("Background Graphics"), QPoint(5, 290), ArialFont(8));
    edtbackImage = MakeEdit(page, "edtbackImage", QRect(5, 306, 443, 21));
    SpeedButton1 = MakeIconButton(page, "SpeedButton1", "picture.png", QRect(460, 304, 24, 24));
    spdBtnBackColor = MakeIconButton(page, "spdBtnBackColor", "color.png", QRect(488, 304, 24, 24),
                                     QStringLiteral("Page backcolor"));
    return page;
}

QWidget* TMainFrm::CreateAdsensePage() {
    auto* page = Make<QGroupBox>(nullptr, "gbGoogleSearch");
    MakeLabel(page, "lblStepGoogleAdsense", QStringLiteral("Step 3: Google Adsense Settings"), QPoint(16, 10),
              ArialFont(12, true));
    auto* adsense =
        MakeGroup(page, "gbAddGoogle", QStringLiteral(" Google Adsense "), QRect(8, 37, 505, 293));
    MakeLabel(adsense, "lblGoogleID", QStringLiteral("Google ID Number (for Adsense)"), QPoint(8, 21),
              ArialFont(10));
    QLabel* pub = MakeLabel(adsense, "lblPub1", QStringLiteral("pub-"), QPoint(8, 42), ArialFont(10, true));
    edtGoogleID = MakeEdit(adsense, "edtGoogleID", QRect(8 + pub->width() + 2, 40, 223, 21));
    MakeLabel(adsense, "lblGoogleChannel", QStringLiteral("Google Content Channel"), QPoint(271, 21),
              ArialFont(10));
    edtGoogleChannel = MakeEdit(adsense, "edtGoogleChannel", QRect(271, 40, 223, 21));

    auto* colors =
        MakeGroup(adsense, "gbGoogleColors", QStringLiteral(" Google Colors "), QRect(8, 86, 489, 102));
    struct Column {
        int x;
        const char* caption;
        const char* label;
        const char* button;
        const char* hex;
        ColorButton** colorButton;
        QLineEdit** hexBox;
    };
    const std::array<Column, 5> columns = {{
        {8, "Border", "lblBorderColor", "cbBorderColor", "edtBorderColor", &cbBorderColor, &edtBorderColor},
        {94, "Back", "lblBackColor", "cbBackground", "edtBackColor", &cbBackground, &edtBackColor},
        {181, "Link", "lblLinkColor", "cbLinkColor", "edtLinkColor", &cbLinkColor, &edtLinkColor},
        {268, "URL", "lblURLColor", "cbURLColor", "edtURLColor", &cbURLColor, &edtURLColor},
        {354, "Text", "lblTextColor", "cbTextColor", "edtTextColor", &cbTextColor, &edtTextColor},
    }};
    for (const Column& column : columns) {
        MakeLabel(colors, column.label, QLatin1String(column.caption), QPoint(column.x, 20), ArialFont(8));
        auto* button = new ColorButton(m_dialogs, colors);
        button->setObjectName(QLatin1String(column.button));
        button->setGeometry(column.x, 36, 52, 22);
        *column.colorButton = button;
        *column.hexBox = MakeEdit(colors, column.hex, QRect(column.x, 60, 52, 21));
        (*column.hexBox)->setMaxLength(6);
    }
    return page;
}

QWidget* TMainFrm::CreateConvertPage() {
    auto* page = Make<QGroupBox>(nullptr, "gbFinalStep");
    MakeLabel(page, "lblStepConvert", QStringLiteral("Step 4. Convert"), QPoint(16, 10), ArialFont(12, true));

    auto* output = MakeGroup(page, "gbOutputDirectory", QString(), QRect(12, 35, 497, 69));
    MakeLabel(output, "lblOutputDirectory", QStringLiteral("Output Directory"), QPoint(10, 8), ArialFont(10));
    edtDataFolder = MakeEdit(output, "edtDataFolder", QRect(10, 28, 440, 21));
    edtDataFolder->setReadOnly(true);
    SpeedButton2 = MakeIconButton(output, "SpeedButton2", "folder.png", QRect(461, 27, 23, 22));

    auto* document = MakeGroup(page, "gbLocateDocument", QString(), QRect(12, 107, 498, 72));
    MakeLabel(document, "lblLocateDocument",
              QStringLiteral("Locate the document you would like to convert to a website."), QPoint(10, 8),
              ArialFont(10));
    edtLocateDocument = MakeEdit(document, "edtLocateDocument", QRect(10, 30, 440, 21));
    edtLocateDocument->setReadOnly(true);
    spdBtnLocateDocument =
        MakeIconButton(document, "spdBtnLocateDocument", "document.png", QRect(461, 29, 23, 22));

    MakeLabel(page, "lblKeyword", QStringLiteral("Main keyword"), QPoint(12, 180), ArialFont(8));
    edtMainKeyword = MakeEdit(page, "edtMainKeyword", QRect(12, 195, 498, 21));
    edtMainKeyword->setText(QStringLiteral("page"));
    MakeLabel(page, "lblHintMainKeyword",
              QStringLiteral("Hint: This will be the name of your pages ex. keyword1.html"), QPoint(12, 217),
              ArialFont(8));
    btnBuild = Make<QPushButton>(page, "btnBuild");
    btnBuild->setText(QStringLiteral("Create pages"));
    btnBuild->setIcon(Icon("build.png"));
    btnBuild->setGeometry(12, 236, 105, 25);
    btnPreview = Make<QPushButton>(page, "btnPreview");
    btnPreview->setText(QStringLiteral("Preview"));
    btnPreview->setIcon(Icon("preview.png"));
    btnPreview->setGeometry(125, 236, 105, 25);
    btnPreview->setEnabled(false);
    MakeLabel(page, "lblProgres", QStringLiteral("Convertion Progress"), QPoint(12, 274), ArialFont(8));
    ProgressBar = Make<QProgressBar>(page, "ProgressBar");
    ProgressBar->setGeometry(12, 291, 497, 17);
    ProgressBar->setRange(0, 40);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true);
    QPalette gauge = ProgressBar->palette();
    gauge.setColor(QPalette::Highlight, Qt::black);
    gauge.setColor(QPalette::Base, QColor(192, 192, 192));
    ProgressBar->setPalette(gauge);
    return page;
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
        {&btnNew, "btnNew", "New", "new.png", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {&mnuOpen, "mnuOpen", "Open...", "open.png", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&mnuSave, "mnuSave", "Save", "save.png", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {&mnuSaveAs, "mnuSaveAs", "Save As...", "saveas.png", QKeySequence()},
    }};
    const auto add = [this](QMenu* menu, const Item& item) {
        *item.action = menu->addAction(Icon(item.icon), QLatin1String(item.text));
        (*item.action)->setObjectName(QLatin1String(item.name));
        (*item.action)->setShortcut(item.shortcut);
        (*item.action)->setIconVisibleInMenu(true);
    };
    for (const Item& item : fileItems)
        add(file, item);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    add(file, {&mnuClose, "mnuClose", "Exit", "exit.png", QKeySequence()});

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    add(help, {&mnuAbout, "mnuAbout", "About Leafsmith", "about.png", QKeySequence(Qt::Key_F1)});
    add(help,
        {&mnuLeafsmithHelp, "mnuLeafsmithHelp", "Leafsmith Help ", "help.png", QKeySequence(Qt::Key_F2)});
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
    for (const auto& [radio, handler] : radios)
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool checked) {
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

    edtLocateDocument->installEventFilter(this);
}

void TMainFrm::FormCreate() {
    setWindowTitle(QLatin1String(kApplicationTitle));
    m_modified = false;
    m_projectFileName.clear();
    cbBackgroundChange();
    cbBorderColorChange();
    cbLinkColor->setColor(MakeColor(0, 0, 255));
    cbURLColor->setColor(MakeColor(66, 66, 66));
    cbTextColor->setColor(MakeColor(0, 0, 0));
    cbTextColorChange();
    SetLabelColor(m_stepLabels[0], kGrey);
}

void TMainFrm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    setWindowTitle(QLatin1String(kApplicationTitle));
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
    s.HeaderImagePath = edtHeaderPath->text().toStdString();
    s.FooterImagePath = edtFooterPath->text().toStdString();
    s.BackgroundImagePath = edtbackImage->text().toStdString();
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
    s.AdBorderColorHex = edtBorderColor->text().toStdString();
    s.AdBackColorHex = edtBackColor->text().toStdString();
    s.AdLinkColorHex = edtLinkColor->text().toStdString();
    s.AdUrlColorHex = edtURLColor->text().toStdString();
    s.AdTextColorHex = edtTextColor->text().toStdString();
    return s;
}

void TMainFrm::ApplySettings(const ProjectSettings& s) {
    SetTemplateIndex(s.TemplateIndex);
    SetText(edtTitle, s.Title);
    SetMemoText(memoMetaKeywords, s.MetaKeywords);
    SetMemoText(memoMetaDescription, s.MetaDescription);
    SetText(edtHeaderPath, s.HeaderImagePath);
    SetText(edtFooterPath, s.FooterImagePath);
    SetText(edtbackImage, s.BackgroundImagePath);
    m_pageBackColor = s.PageBackColor;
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
    return PageControl->currentIndex() + 1;
}

void TMainFrm::ShowStep(int n) {
    if (n < 1 || n > 4)
        return;
    for (ClickLabel* label : m_stepLabels)
        SetLabelColor(label, kBlack);
    SetPage(n - 1);
    SetLabelColor(m_stepLabels[std::size_t(n - 1)], kGrey);
    spdBtnPrev->setEnabled(kPrevEnabled[std::size_t(n - 1)]);
    spdBtnTopPrev->setEnabled(kPrevEnabled[std::size_t(n - 1)]);
    spdBtnNext->setEnabled(kNextEnabled[std::size_t(n - 1)]);
    spdBtnTopNext->setEnabled(kNextEnabled[std::size_t(n - 1)]);
}

bool TMainFrm::SetPage(int index) {
    // Hiding the convert step while the document box has the focus first checks the box.
    if (index != PageControl->currentIndex() && edtLocateDocument->hasFocus() && !DocumentBoxPasses())
        return false;
    PageControl->setCurrentIndex(index);
    return true;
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
        SetLabelColor(m_stepLabels[index], kBlack);
}

void TMainFrm::ResetWizardToFirstStep(bool toolBarToo) {
    spdBtnNext->setEnabled(true);
    spdBtnPrev->setEnabled(false);
    if (toolBarToo) {
        spdBtnTopNext->setEnabled(true);
        spdBtnTopPrev->setEnabled(false);
    }
    SetPage(0);
}

} // namespace leafsmith
