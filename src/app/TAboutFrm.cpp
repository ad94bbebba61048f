// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TAboutFrm.h"

#include "app/ClickLabel.h"
#include "app/DesktopOpener.h"
#include "app/Dialogs.h"
#include "app/Version.h"

#include <QPushButton>
#include <QUrl>

namespace leafsmith {

TAboutFrm::TAboutFrm(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("About Leafsmith"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(361, 454);
    setAutoFillBackground(true);
    // White behind the picture in every theme, so the texts are set dark to match.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* top = new QLabel(QStringLiteral("Leafsmith " LEAFSMITH_VERSION), this);
    top->setObjectName(QStringLiteral("lblTop"));
    top->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    top->adjustSize();
    top->move((width() - top->width()) / 2, 11);

    auto* picture = new ClickLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(QPixmap(QStringLiteral(":/about/about.png")));
    picture->setGeometry(38, 38, 287, 350);
    picture->setToolTip(QLatin1String(kProductWebSite));
    connect(picture, &ClickLabel::clicked, this, &TAboutFrm::imgAboutClick);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setGeometry(144, 403, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TAboutFrm::btnOkClick);
}

void TAboutFrm::imgAboutClick() {
    m_dialogs.OpenUrl(QUrl(QLatin1String(kProductWebSite)), this, [this] {
        m_dialogs.Show(this, Dialogs::Kind::Error, QStringLiteral("Error"),
                       CannotOpenText(QLatin1String(kProductWebSite)));
    });
}

} // namespace leafsmith
