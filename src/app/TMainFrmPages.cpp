// SPDX-License-Identifier: GPL-3.0-or-later
// The four wizard pages, one function each. At the window's default size the layouts put the controls
// where the step table has them; a larger window widens the boxes and gives the memos the height.
#include "app/TMainFrm.h"

#include "app/ClickLabel.h"
#include "app/ColorButton.h"
#include "app/Controls.h"
#include "app/ElidedLabel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace leafsmith {
namespace {

// Margins measured from a group's edge, as the step table places controls. The group's own frame and
// title (its contents margins, which the style sets from the group's font) are taken off.
void SetMarginsFromEdge(QLayout* layout, const QWidget* group, int left, int top, int right, int bottom) {
    // The group's frame and title margins come off each side, clamped at 0. For example, a top of
    // 21 with a frame top of 18 leaves 3, and a left of 4 with a frame left of 9 gives 0.
    const QMargins frame = group->contentsMargins();
    layout->setContentsMargins(std::max(0, left - frame.left()), std::max(0, top - frame.top()),
                               std::max(0, right - frame.right()), std::max(0, bottom - frame.bottom()));
}

// A page: a caption-less group with the step's heading at 16, 10 and the given margins around the rest.
QVBoxLayout* StartPage(QGroupBox* page, const char* name, const QString& heading, QMargins margins) {
    auto* column = new QVBoxLayout(page);
    // Every page uses a top of 10; only the left, right and bottom margins come from the caller.
    SetMarginsFromEdge(column, page, margins.left(), 10, margins.right(), margins.bottom());
    // With no spacing, every vertical gap on a page comes from an explicit addSpacing call.
    column->setSpacing(0);
    QLabel* label = MakeLabel(page, name, heading, ArialFont(12, true));
    label->setFixedHeight(20);
    // The heading's own left margin makes up the rest of the 16 pixels. For example, with a page
    // left margin of 6, the label adds 10, so the heading text starts 16 from the edge.
    label->setContentsMargins(16 - margins.left(), 0, 0, 0);
    column->addWidget(label);
    return column;
}

// A caption label above the box it names.
void AddCaptioned(QBoxLayout* layout, QLabel* caption, QLayout* box, int spacing) {
    // Caption, then the given gap in pixels, then the box, in that order.
    layout->addWidget(caption);
    layout->addSpacing(spacing);
    layout->addLayout(box);
}

// The first widget gets stretch 1 and takes all the spare width. The others keep their size and
// are centred vertically, as with a path box followed by its picker button.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    bool first = true;
    for (QWidget* widget : widgets) {
        row->addWidget(widget, first ? 1 : 0, first ? Qt::Alignment() : Qt::AlignVCenter);
        first = false;
    }
    return row;
}

QPushButton* MakePushButton(QWidget* parent, const char* name, const QString& text, const char* icon) {
    auto* button = Make<QPushButton>(parent, name);
    button->setText(text);
    button->setIcon(Icon(icon));
    // A fixed 105 by 25, so the three command buttons on the Convert page match.
    button->setFixedSize(105, 25);
    return button;
}

} // namespace

// The page is a "Templates" group holding a grid. Radio buttons go in row 0 and clickable
// thumbnails in row 1, in columns 1 to 3.
QWidget* TMainFrm::CreateTemplatePage() {
    auto* page = Make<QGroupBox>(PageControl, "gbSelectTemplate");
    QVBoxLayout* column = StartPage(page, "lblStepSelectTemplate", QStringLiteral("Step 1. Select template"),
                                    QMargins(6, 0, 9, 18));
    column->addSpacing(14);
    auto* group = MakeGroup(page, "gbTemplates", QStringLiteral(" Templates "));
    auto* grid = new QGridLayout(group);
    SetMarginsFromEdge(grid, group, 4, 21, 6, 25);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(3);
    rb0 = Make<QRadioButton>(group, "rb0");
    rbA = Make<QRadioButton>(group, "rbA");
    rbB = Make<QRadioButton>(group, "rbB");
    // The three arrays are parallel: index i names one template's radio, thumbnail and click
    // handler.
    const std::array<QRadioButton*, 3> radios = {rb0, rbA, rbB};
    const std::array<const char*, 3> thumbnails = {"imgTemplate0", "imgTemplate1", "imgTemplate2"};
    const std::array<void (TMainFrm::*)(), 3> handlers = {
        &TMainFrm::imgTemplate0Click, &TMainFrm::imgTemplate1Click, &TMainFrm::imgTemplate2Click};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        // The caption counts from 1 ("Template &1"), while the picture resource counts from 0
        // (template0.jpg).
        radios[i]->setText(QStringLiteral("Template &%1").arg(i + 1));
        auto* picture = Make<ClickLabel>(group, thumbnails[i]);
        picture->setFixedSize(160, 210);
        picture->setPixmap(QPixmap(QStringLiteral(":/templates/template%1.jpg").arg(i)));
        connect(picture, &ClickLabel::clicked, this, handlers[i]);
        // Columns 1 to 3; the outer columns take a wider window's room, so the three stay together.
        grid->addWidget(radios[i], 0, int(i) + 1, Qt::AlignHCenter);
        grid->addWidget(picture, 1, int(i) + 1);
    }
    // The empty columns 0 and 4 share any extra width equally, keeping the three templates centred
    // together.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    // The empty row 2 takes the extra height, so the pictures stay at the top.
    grid->setRowStretch(2, 1);
    column->addWidget(group, 1);
    return page;
}

// The page is laid out top to bottom: the title box, the meta tag memos, the header and footer
// graphics group, and the background row. Only the memo group stretches.
QWidget* TMainFrm::CreatePageSettingsPage() {
    auto* page = Make<QGroupBox>(PageControl, "gbMetas");
    QVBoxLayout* column = StartPage(page, "lblStepPageSettings", QStringLiteral("Step 2. Page Settings"),
                                    QMargins(5, 0, 11, 12));
    column->addSpacing(7);
    edtTitle = MakeEdit(page, "edtTitle");
    AddCaptioned(column,
                 MakeLabel(page, "lblTitle", QStringLiteral("Your &Website Title"), ArialFont(10), edtTitle),
                 Row({edtTitle}, 0), 2);
    column->addSpacing(4);

    // Labels go in row 0 and the two memos side by side in row 1. Row 1 and the group itself
    // stretch, so a taller window gives its height to the memos.
    auto* metas = MakeGroup(page, "gbMetaTags", QString());
    auto* grid = new QGridLayout(metas);
    SetMarginsFromEdge(grid, metas, 10, 6, 9, 13);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(1);
    memoMetaKeywords = Make<QPlainTextEdit>(metas, "memoMetaKeywords");
    memoMetaDescription = Make<QPlainTextEdit>(metas, "memoMetaDescription");
    grid->addWidget(MakeLabel(metas, "lblMetaKeywords", QStringLiteral("Meta &Keywords "), ArialFont(8),
                              memoMetaKeywords),
                    0, 0);
    grid->addWidget(MakeLabel(metas, "lblMetaDescription", QStringLiteral("&Description of Website"),
                              ArialFont(8), memoMetaDescription),
                    0, 1);
    for (QPlainTextEdit* memo : {memoMetaKeywords, memoMetaDescription}) {
        // A plain box: the style's sunken frame loses its bottom line at fractional scales.
        memo->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The text draws in the palette's Dark role; the scroll bar always shows, and Tab moves
        // focus instead of typing a tab.
        memo->setForegroundRole(QPalette::Dark);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setTabChangesFocus(true);
        // Memos can shrink to 40 pixels but grow in both directions with the window.
        memo->setMinimumHeight(40);
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    grid->addWidget(memoMetaKeywords, 1, 0);
    grid->addWidget(memoMetaDescription, 1, 1);
    grid->setRowStretch(1, 1);
    column->addWidget(metas, 1);
    column->addSpacing(3);

    // Two captioned path rows, each a box and its picture button 7 apart; the footer's caption
    // sits 2 pixels above its row and the header's 1.
    auto* graphics = MakeGroup(page, "gbGraphics", QStringLiteral(" Header and footer graphics "));
    auto* pictures = new QVBoxLayout(graphics);
    SetMarginsFromEdge(pictures, graphics, 8, 17, 9, 10);
    pictures->setSpacing(0);
    edtHeaderPath = MakeEdit(graphics, "edtHeaderPath");
    spdBtnHeaderPath = MakeIconButton(graphics, "spdBtnHeaderPath", "picture.png", QSize(21, 21),
                                      QStringLiteral("Open header graphic path..."));
    AddCaptioned(pictures,
                 MakeLabel(graphics, "lblHeaderPath", QStringLiteral("H&eader (750 pixels)"), ArialFont(8),
                           edtHeaderPath),
                 Row({edtHeaderPath, spdBtnHeaderPath}, 7), 1);
    pictures->addSpacing(4);
    edtFooterPath = MakeEdit(graphics, "edtFooterPath");
    spdBtnFooterPath = MakeIconButton(graphics, "spdBtnFooterPath", "picture.png", QSize(21, 21),
                                      QStringLiteral("Open footer graphic path..."));
    AddCaptioned(pictures,
                 MakeLabel(graphics, "lblFooterPath", QStringLiteral("F&ooter (750 pixels)"), ArialFont(8),
                           edtFooterPath),
                 Row({edtFooterPath, spdBtnFooterPath}, 7), 2);
    column->addWidget(graphics);
    column->addSpacing(3);

    edtbackImage = MakeEdit(page, "edtbackImage");
    SpeedButton1 = MakeIconButton(page, "SpeedButton1", "picture.png", QSize(24, 24),
                                  QStringLiteral("Open background graphic path..."));
    spdBtnBackColor =
        MakeIconButton(page, "spdBtnBackColor", "color.png", QSize(24, 24), QStringLiteral("Page backcolor"));
    // A box and two 24 by 24 buttons with spacing 4. An extra 8 pixels is inserted before the
    // first button, at index 1.
    QHBoxLayout* background = Row({edtbackImage, SpeedButton1, spdBtnBackColor}, 4);
    background->insertSpacing(1, 8);
    AddCaptioned(
        column,
        MakeLabel(page, "lblBackImage", QStringLiteral("&Background Graphics"), ArialFont(8), edtbackImage),
        background, 1);
    return page;
}

// The Adsense page puts the ID and channel boxes in a grid, then a colours group with five label,
// swatch and hex-box columns. The page's extra height goes below them.
QWidget* TMainFrm::CreateAdsensePage() {
    auto* page = Make<QGroupBox>(PageControl, "gbGoogleSearch");
    QVBoxLayout* column =
        StartPage(page, "lblStepGoogleAdsense", QStringLiteral("Step 3: Google Adsense Settings"),
                  QMargins(8, 0, 11, 10));
    column->addSpacing(7);
    auto* adsense = MakeGroup(page, "gbAddGoogle", QStringLiteral(" Google Adsense "));
    auto* inside = new QVBoxLayout(adsense);
    SetMarginsFromEdge(inside, adsense, 8, 21, 11, 8);
    inside->setSpacing(0);

    auto* ids = new QGridLayout;
    ids->setHorizontalSpacing(11);
    ids->setVerticalSpacing(3);
    edtGoogleID = MakeEdit(adsense, "edtGoogleID");
    edtGoogleChannel = MakeEdit(adsense, "edtGoogleChannel");
    ids->addWidget(MakeLabel(adsense, "lblGoogleID", QStringLiteral("Google &ID Number (for Adsense)"),
                             ArialFont(10), edtGoogleID),
                   0, 0);
    ids->addWidget(MakeLabel(adsense, "lblGoogleChannel", QStringLiteral("Google Content &Channel"),
                             ArialFont(10), edtGoogleChannel),
                   0, 1);
    // "pub-" stands just left of the number's box.
    QHBoxLayout* number = Row({edtGoogleID}, 2);
    number->insertWidget(0, MakeLabel(adsense, "lblPub1", QStringLiteral("pub-"), ArialFont(10, true)));
    ids->addLayout(number, 1, 0);
    ids->addWidget(edtGoogleChannel, 1, 1);
    // The number's column holds "pub-" too, so it is a little wider.
    ids->setColumnStretch(0, 9);
    ids->setColumnStretch(1, 8);
    inside->addLayout(ids);
    // There is a 25-pixel gap before the colours group.
    inside->addSpacing(25);

    auto* colors = MakeGroup(adsense, "gbGoogleColors", QStringLiteral(" Google Colors "));
    auto* columns = new QHBoxLayout(colors);
    SetMarginsFromEdge(columns, colors, 8, 20, 8, 21);
    columns->setSpacing(34);
    // Each row of the table names one colour's widgets and points at the two member fields the
    // loop fills. This is how all five pairs are built by one loop.
    struct Column {
        const char* caption;
        const char* label;
        const char* button;
        const char* hex;
        ColorButton** colorButton;
        QLineEdit** hexBox;
    };
    const std::array<Column, 5> table = {{
        {"Bo&rder", "lblBorderColor", "cbBorderColor", "edtBorderColor", &cbBorderColor, &edtBorderColor},
        {"B&ack", "lblBackColor", "cbBackground", "edtBackColor", &cbBackground, &edtBackColor},
        {"&Link", "lblLinkColor", "cbLinkColor", "edtLinkColor", &cbLinkColor, &edtLinkColor},
        {"&URL", "lblURLColor", "cbURLColor", "edtURLColor", &cbURLColor, &edtURLColor},
        {"&Text", "lblTextColor", "cbTextColor", "edtTextColor", &cbTextColor, &edtTextColor},
    }};
    for (const Column& entry : table) {
        auto* button = new ColorButton(m_dialogs, colors);
        button->setObjectName(QLatin1String(entry.button));
        button->setFixedSize(52, 22);
        // The mnemonic ampersand is dropped from the accessible name, so "Bo&rder" becomes
        // "Border".
        button->setAccessibleName(QString(QLatin1String(entry.caption)).remove(QLatin1Char('&')));
        *entry.colorButton = button;
        *entry.hexBox = MakeEdit(colors, entry.hex);
        (*entry.hexBox)->setFixedWidth(52);
        (*entry.hexBox)->setMaxLength(6);
        auto* pair = new QVBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(MakeLabel(colors, entry.label, QLatin1String(entry.caption), ArialFont(8), button));
        pair->addSpacing(3);
        pair->addWidget(button);
        pair->addSpacing(2);
        pair->addWidget(*entry.hexBox);
        columns->addLayout(pair);
    }
    // The trailing stretch keeps the five columns packed at the left, 34 pixels apart.
    columns->addStretch(1);
    inside->addWidget(colors);
    // Pushes the contents of the Adsense group to its top.
    inside->addStretch(1);
    column->addWidget(adsense, 1);
    return page;
}

// The Convert page has two path groups, the keyword and address grid, the command buttons, then
// the gauge and the status row. A final stretch takes the rest.
QWidget* TMainFrm::CreateConvertPage() {
    auto* page = Make<QGroupBox>(PageControl, "gbFinalStep");
    QVBoxLayout* column =
        StartPage(page, "lblStepConvert", QStringLiteral("Step 4. Convert"), QMargins(12, 0, 14, 7));
    column->addSpacing(5);

    // Two caption-less groups, each a caption above a path box and its picker.
    const auto addPathGroup = [&](const char* group, const char* label, const QString& caption,
                                  QLineEdit*& box, const char* boxName, QToolButton*& picker,
                                  const char* pickerName, const char* icon, const QString& hint, int bottom) {
        auto* frame = MakeGroup(page, group, QString());
        box = MakeEdit(frame, boxName);
        picker = MakeIconButton(frame, pickerName, icon, QSize(23, 22), hint);
        auto* inside = new QVBoxLayout(frame);
        SetMarginsFromEdge(inside, frame, 10, 8, 13, bottom);
        inside->setSpacing(0);
        AddCaptioned(inside, MakeLabel(frame, label, caption, ArialFont(10), box), Row({box, picker}, 11), 4);
        column->addWidget(frame);
    };
    addPathGroup("gbOutputDirectory", "lblOutputDirectory", QStringLiteral("&Output Directory"),
                 edtDataFolder, "edtDataFolder", SpeedButton2, "SpeedButton2", "folder.png",
                 QStringLiteral("Browse for the output folder..."), 20);
    column->addSpacing(3);
    addPathGroup("gbLocateDocument", "lblLocateDocument",
                 QStringLiteral("&Locate the document you would like to convert to a website."),
                 edtLocateDocument, "edtLocateDocument", spdBtnLocateDocument, "spdBtnLocateDocument",
                 "document.png", QStringLiteral("Locate the document..."), 23);
    column->addSpacing(1);

    // The main keyword and, beside it, the address the site will be published at.
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(10);
    names->setVerticalSpacing(1);
    edtMainKeyword = MakeEdit(page, "edtMainKeyword");
    // This is the default main keyword.
    edtMainKeyword->setText(QStringLiteral("page"));
    edtSiteAddress = MakeEdit(page, "edtSiteAddress");
    edtSiteAddress->setPlaceholderText(QStringLiteral("ex. https://www.example.com/"));
    names->addWidget(
        MakeLabel(page, "lblKeyword", QStringLiteral("Main &keyword"), ArialFont(8), edtMainKeyword), 0, 0);
    names->addWidget(MakeLabel(page, "lblSiteAddress", QStringLiteral("Site &address (optional)"),
                               ArialFont(8), edtSiteAddress),
                     0, 1);
    names->addWidget(edtMainKeyword, 1, 0);
    names->addWidget(edtSiteAddress, 1, 1);
    names->addWidget(MakeLabel(page, "lblHintMainKeyword",
                               QStringLiteral("Hint: This will be the name of your pages ex. keyword1.html"),
                               ArialFont(8)),
                     2, 0, 1, 2);
    names->setColumnStretch(0, 2);
    names->setColumnStretch(1, 3);
    column->addLayout(names);
    column->addSpacing(6);

    btnBuild = MakePushButton(page, "btnBuild", QStringLiteral("&Create pages"), "build.png");
    btnPreview = MakePushButton(page, "btnPreview", QStringLiteral("Pre&view"), "preview.png");
    // Disabled until UpdateSiteButtons finds the folder and the index.htm file in it.
    btnPreview->setEnabled(false);
    btnOpenFolder = MakePushButton(page, "btnOpenFolder", QStringLiteral("Open fol&der"), "folder.png");
    btnOpenFolder->setEnabled(false);
    auto* commands = new QHBoxLayout;
    commands->setSpacing(8);
    for (QWidget* button : {btnBuild, btnPreview, btnOpenFolder})
        commands->addWidget(button);
    // The stretch keeps the three buttons at the left.
    commands->addStretch(1);
    column->addLayout(commands);
    column->addSpacing(13);

    column->addWidget(MakeLabel(page, "lblProgres", QStringLiteral("Convertion Progress"), ArialFont(8)));
    column->addSpacing(4);
    ProgressBar = Make<QProgressBar>(page, "ProgressBar");
    ProgressBar->setFixedHeight(17);
    // This is the same 0..40 range that ResetBuildDisplay sets before each build.
    ProgressBar->setRange(0, 40);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true); // the colours are the palette's, legible in a dark one too
    column->addWidget(ProgressBar);
    column->addSpacing(2);
    // Selectable, so a finished build's line can be copied. OnBuildEnded elides the text to this
    // label's width and puts the whole line in its tool tip.
    lblStatus = Make<ElidedLabel>(page, "lblStatus");
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblStatus->setFixedHeight(23); // the row keeps its height while the Warnings button is hidden
    btnWarnings = Make<QPushButton>(page, "btnWarnings");
    btnWarnings->setText(QStringLiteral("&Warnings..."));
    btnWarnings->setFixedSize(80, 23);
    // OnBuildEnded shows it only when a finished build left warnings.
    btnWarnings->setVisible(false);
    column->addLayout(Row({lblStatus, btnWarnings}, 7));
    // Takes any extra page height below the status row.
    column->addStretch(1);
    return page;
}

} // namespace leafsmith
