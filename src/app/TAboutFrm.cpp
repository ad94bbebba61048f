// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TAboutFrm.h"

#include "app/ClickLabel.h"
#include "app/DesktopOpener.h"
#include "app/Dialogs.h"
#include "app/Version.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace leafsmith {
namespace {

// The picture's full size. showEvent scales it down from this, keeping the 287:350 shape, and the
// window's 454-pixel height includes it.
const QSize kPictureSize(287, 350);

} // namespace

// Builds a fixed 361 x 454 column of title, picture and OK; showEvent may shrink the picture and
// the window each time the dialog is shown.
TAboutFrm::TAboutFrm(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("About Leafsmith"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    // White behind the picture in every theme, so the texts are set dark to match.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFont(QFont(QStringLiteral("Arial"), 8));

    // 361 x 454: the title at 11, the picture at 38, OK at 403, all centred.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 11, 0, 26);
    column->setSpacing(0);
    auto* top = new QLabel(QStringLiteral("Leafsmith " LEAFSMITH_VERSION), this);
    top->setObjectName(QStringLiteral("lblTop"));
    top->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    top->setFixedHeight(22);
    column->addWidget(top, 0, Qt::AlignHCenter);
    column->addSpacing(5);

    m_picture = new ClickLabel(this);
    m_picture->setObjectName(QStringLiteral("imgAbout"));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/about/about.png")));
    m_picture->setFixedSize(kPictureSize);
    // Scaled contents let the pixmap fill whatever size showEvent later gives the label.
    m_picture->setScaledContents(true);
    m_picture->setToolTip(QLatin1String(kProductWebSite));
    connect(m_picture, &ClickLabel::clicked, this, &TAboutFrm::imgAboutClick);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(15);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setFixedSize(75, 25);
    // As the default button, OK takes Enter and closes the dialog through btnOkClick.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAboutFrm::btnOkClick);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    setFixedSize(361, 454);
}

// On a screen too low for the window, the picture shrinks (keeping its shape) so that OK stays in view.
void TAboutFrm::showEvent(QShowEvent* event) {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // About 40 device pixels are kept for the window frame, in logical pixels: 40 at ratio 1, 20
    // at ratio 2.
    const int frame = int(40 / shown->devicePixelRatio());
    // Height left for the picture: the screen's free height minus the frame and the 104 pixels
    // (454 - 350) that the rest of the window takes.
    const int spare = shown->availableGeometry().height() - frame - (454 - kPictureSize.height());
    // At least a quarter of the picture (87 pixels) and never more than its 350. Example: 400 free
    // at ratio 1 gives 400 - 40 - 104 = 256.
    const int height = std::clamp(spare, kPictureSize.height() / 4, kPictureSize.height());
    // The width keeps the shape with integer division: 287 * 256 / 350 = 209. The window then
    // loses the same 94 pixels and becomes 360 high.
    m_picture->setFixedSize(kPictureSize.width() * height / kPictureSize.height(), height);
    setFixedSize(361, 454 - (kPictureSize.height() - height));
    QDialog::showEvent(event);
}

void TAboutFrm::imgAboutClick() {
    // The failed callback shows the error over this dialog, naming the address that could not be
    // opened.
    m_dialogs.OpenUrl(QUrl(QLatin1String(kProductWebSite)), this, [this] {
        m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                       CannotOpenText(QLatin1String(kProductWebSite)));
    });
}

} // namespace leafsmith
