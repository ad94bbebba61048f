// SPDX-License-Identifier: GPL-3.0-or-later
// The four wizard pages, one function each, with the controls at the places of the step table.
#include "app/TMainFrm.h"

#include "app/ClickLabel.h"
#include "app/ColorButton.h"
#include "app/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace leafsmith {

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
        radio->setText(QStringLiteral("Template &%1").arg(number++));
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
    edtTitle = MakeEdit(page, "edtTitle", QRect(5, 55, 507, 21));
    MakeLabel(page, "lblTitle", QStringLiteral("Your &Website Title"), QPoint(5, 37), ArialFont(10),
              edtTitle);

    auto* metas = MakeGroup(page, "gbMetaTags", QString(), QRect(5, 80, 508, 101));
    memoMetaKeywords = Make<QPlainTextEdit>(metas, "memoMetaKeywords");
    memoMetaKeywords->setGeometry(10, 20, 240, 68);
    MakeLabel(metas, "lblMetaKeywords", QStringLiteral("Meta &Keywords "), QPoint(10, 6), ArialFont(8),
              memoMetaKeywords);
    memoMetaDescription = Make<QPlainTextEdit>(metas, "memoMetaDescription");
    memoMetaDescription->setGeometry(259, 20, 240, 68);
    MakeLabel(metas, "lblMetaDescription", QStringLiteral("&Description of Website"), QPoint(259, 6),
              ArialFont(8), memoMetaDescription);
    for (QPlainTextEdit* memo : {memoMetaKeywords, memoMetaDescription}) {
        // A plain box: the style's sunken frame loses its bottom line at fractional scales.
        memo->setFrameStyle(QFrame::Box | QFrame::Plain);
        memo->setForegroundRole(QPalette::Dark);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setTabChangesFocus(true);
    }

    auto* graphics = MakeGroup(page, "gbGraphics", QStringLiteral(" Header and footer graphics "),
                               QRect(5, 184, 508, 103));
    edtHeaderPath = MakeEdit(graphics, "edtHeaderPath", QRect(8, 31, 463, 21));
    MakeLabel(graphics, "lblHeaderPath", QStringLiteral("H&eader (750 pixels)"), QPoint(8, 17), ArialFont(8),
              edtHeaderPath);
    spdBtnHeaderPath = MakeIconButton(graphics, "spdBtnHeaderPath", "picture.png", QRect(478, 31, 21, 21),
                                      QStringLiteral("Open header graphic path..."));
    edtFooterPath = MakeEdit(graphics, "edtFooterPath", QRect(8, 72, 463, 21));
    MakeLabel(graphics, "lblFooterPath", QStringLiteral("F&ooter (750 pixels)"), QPoint(8, 57), ArialFont(8),
              edtFooterPath);
    spdBtnFooterPath = MakeIconButton(graphics, "spdBtnFooterPath", "picture.png", QRect(478, 72, 21, 21),
                                      QStringLiteral("Open footer graphic path..."));

    edtbackImage = MakeEdit(page, "edtbackImage", QRect(5, 306, 443, 21));
    MakeLabel(page, "lblBackImage", QStringLiteral("&Background Graphics"), QPoint(5, 290), ArialFont(8),
              edtbackImage);
    SpeedButton1 = MakeIconButton(page, "SpeedButton1", "picture.png", QRect(460, 304, 24, 24),
                                  QStringLiteral("Open background graphic path..."));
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
    QLabel* pub = MakeLabel(adsense, "lblPub1", QStringLiteral("pub-"), QPoint(8, 42), ArialFont(10, true));
    edtGoogleID = MakeEdit(adsense, "edtGoogleID", QRect(8 + pub->width() + 2, 40, 223, 21));
    MakeLabel(adsense, "lblGoogleID", QStringLiteral("Google &ID Number (for Adsense)"), QPoint(8, 21),
              ArialFont(10), edtGoogleID);
    edtGoogleChannel = MakeEdit(adsense, "edtGoogleChannel", QRect(271, 40, 223, 21));
    MakeLabel(adsense, "lblGoogleChannel", QStringLiteral("Google Content &Channel"), QPoint(271, 21),
              ArialFont(10), edtGoogleChannel);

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
        {8, "Bo&rder", "lblBorderColor", "cbBorderColor", "edtBorderColor", &cbBorderColor, &edtBorderColor},
        {94, "B&ack", "lblBackColor", "cbBackground", "edtBackColor", &cbBackground, &edtBackColor},
        {181, "&Link", "lblLinkColor", "cbLinkColor", "edtLinkColor", &cbLinkColor, &edtLinkColor},
        {268, "&URL", "lblURLColor", "cbURLColor", "edtURLColor", &cbURLColor, &edtURLColor},
        {354, "&Text", "lblTextColor", "cbTextColor", "edtTextColor", &cbTextColor, &edtTextColor},
    }};
    for (const Column& column : columns) {
        auto* button = new ColorButton(m_dialogs, colors);
        button->setObjectName(QLatin1String(column.button));
        button->setGeometry(column.x, 36, 52, 22);
        button->setAccessibleName(QString(QLatin1String(column.caption)).remove(QLatin1Char('&')));
        MakeLabel(colors, column.label, QLatin1String(column.caption), QPoint(column.x, 20), ArialFont(8),
                  button);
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
    edtDataFolder = MakeEdit(output, "edtDataFolder", QRect(10, 28, 440, 21));
    edtDataFolder->setReadOnly(true);
    SpeedButton2 = MakeIconButton(output, "SpeedButton2", "folder.png", QRect(461, 27, 23, 22),
                                  QStringLiteral("Browse for the output folder..."));
    MakeLabel(output, "lblOutputDirectory", QStringLiteral("&Output Directory"), QPoint(10, 8), ArialFont(10),
              edtDataFolder);

    auto* document = MakeGroup(page, "gbLocateDocument", QString(), QRect(12, 107, 498, 72));
    edtLocateDocument = MakeEdit(document, "edtLocateDocument", QRect(10, 30, 440, 21));
    edtLocateDocument->setReadOnly(true);
    spdBtnLocateDocument = MakeIconButton(document, "spdBtnLocateDocument", "document.png",
                                          QRect(461, 29, 23, 22), QStringLiteral("Locate the document..."));
    MakeLabel(document, "lblLocateDocument",
              QStringLiteral("&Locate the document you would like to convert to a website."), QPoint(10, 8),
              ArialFont(10), edtLocateDocument);

    edtMainKeyword = MakeEdit(page, "edtMainKeyword", QRect(12, 195, 498, 21));
    edtMainKeyword->setText(QStringLiteral("page"));
    MakeLabel(page, "lblKeyword", QStringLiteral("Main &keyword"), QPoint(12, 180), ArialFont(8),
              edtMainKeyword);
    MakeLabel(page, "lblHintMainKeyword",
              QStringLiteral("Hint: This will be the name of your pages ex. keyword1.html"), QPoint(12, 217),
              ArialFont(8));
    btnBuild = Make<QPushButton>(page, "btnBuild");
    btnBuild->setText(QStringLiteral("&Create pages"));
    btnBuild->setIcon(Icon("build.png"));
    btnBuild->setGeometry(12, 236, 105, 25);
    btnPreview = Make<QPushButton>(page, "btnPreview");
    btnPreview->setText(QStringLiteral("Pre&view"));
    btnPreview->setIcon(Icon("preview.png"));
    btnPreview->setGeometry(125, 236, 105, 25);
    btnPreview->setEnabled(false);
    btnOpenFolder = Make<QPushButton>(page, "btnOpenFolder");
    btnOpenFolder->setText(QStringLiteral("Open fol&der"));
    btnOpenFolder->setIcon(Icon("folder.png"));
    btnOpenFolder->setGeometry(238, 236, 105, 25);
    btnOpenFolder->setEnabled(false);
    MakeLabel(page, "lblProgres", QStringLiteral("Convertion Progress"), QPoint(12, 274), ArialFont(8));
    ProgressBar = Make<QProgressBar>(page, "ProgressBar");
    ProgressBar->setGeometry(12, 291, 497, 17);
    ProgressBar->setRange(0, 40);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true); // the colours are the palette's, legible in a dark one too
    lblStatus = Make<QLabel>(page, "lblStatus");
    lblStatus->setGeometry(12, 311, 410, 20);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnWarnings = Make<QPushButton>(page, "btnWarnings");
    btnWarnings->setText(QStringLiteral("&Warnings..."));
    btnWarnings->setGeometry(429, 310, 80, 23);
    btnWarnings->setVisible(false);
    return page;
}

} // namespace leafsmith
