// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ColorButton.h"

#include "app/ColorPalette.h"
#include "app/Dialogs.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace leafsmith {

// The \A and \z anchors make the pattern cover the whole text, so "#FF8000", "FF800" or "FF80001"
// give nothing.
std::optional<ColorValue> HexTextColor(const QString& text) {
    static const QRegularExpression sixDigits(QStringLiteral("\\A[0-9A-Fa-f]{6}\\z"));
    if (!sixDigits.match(text).hasMatch())
        return std::nullopt;
    // For "FF8000", rgb is 0xFF8000 and MakeColor is given rgb >> 16 = 0xFF, rgb >> 8 = 0xFF80 and
    // rgb itself.
    const unsigned rgb = text.toUInt(nullptr, 16);
    return MakeColor(rgb >> 16, rgb >> 8, rgb);
}

namespace {

QColor ToQColor(ColorValue c) {
    return QColor(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c)));
}

ColorValue FromQColor(const QColor& c) {
    return MakeColor(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
}

// The frame is drawn at width - 1 and height - 1 so its one-pixel border stays inside the pixmap.
QIcon Swatch(ColorValue color, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

// Built once on first use and shared by every button; PickFromPalette indexes it, and the
// ColorPalette gets a copy of it.
const std::array<ColorValue, 20>& ColorButton::Palette() {
    static const std::array<ColorValue, 20> palette = {
        MakeColor(0, 0, 0),     MakeColor(128, 128, 128), MakeColor(192, 192, 192), MakeColor(255, 255, 255),
        MakeColor(128, 0, 0),   MakeColor(255, 0, 0),     MakeColor(255, 128, 128), MakeColor(255, 224, 224),
        MakeColor(128, 128, 0), MakeColor(255, 255, 0),   MakeColor(255, 128, 0),   MakeColor(255, 255, 192),
        MakeColor(0, 128, 0),   MakeColor(0, 255, 0),     MakeColor(0, 128, 128),   MakeColor(0, 255, 255),
        MakeColor(0, 0, 128),   MakeColor(0, 0, 255),     MakeColor(128, 0, 128),   MakeColor(66, 66, 66),
    };
    return palette;
}

// The menu holds a single QWidgetAction whose panel stacks the palette, four swatches a row, above
// the Other button.
ColorButton::ColorButton(Dialogs& dialogs, QWidget* parent) : QToolButton(parent), m_dialogs(dialogs) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_menu = new QMenu(this);
    auto* panel = new QWidget(m_menu);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 4, 4, 4);
    m_palette = new ColorPalette(std::vector<ColorValue>(Palette().begin(), Palette().end()), 4, panel);
    m_palette->setObjectName(QStringLiteral("palColors"));
    // Both handlers close the menu before acting, so the colour dialog does not open over an open
    // drop-down.
    connect(m_palette, &ColorPalette::picked, this, [this](std::size_t index) {
        m_menu->close();
        PickFromPalette(index);
    });
    column->addWidget(m_palette);
    auto* other = new QPushButton(tr("&Other..."), panel);
    other->setObjectName(QStringLiteral("btnOther"));
    connect(other, &QPushButton::clicked, this, [this] {
        m_menu->close();
        PickOther();
    });
    column->addWidget(other);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(panel);
    m_menu->addAction(action);
    setMenu(m_menu);
    // The drop-down opens on the button's colour, ready for the arrow keys.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        m_palette->setCurrentColor(m_color);
        m_palette->setFocus(Qt::PopupFocusReason);
    });
    // Makes the icon and tooltip show the starting colour before any setColor.
    Repaint();
}

void ColorButton::setColor(ColorValue color) {
    // Setting the same colour changes nothing: no repaint and no colorChanged.
    if (color == m_color)
        return;
    m_color = color;
    Repaint();
    emit colorChanged(color);
}

// An index past the palette's end is ignored.
void ColorButton::PickFromPalette(std::size_t index) {
    if (index < Palette().size())
        setColor(Palette()[index]);
}

// When Dialogs::Color yields no colour, the button keeps the one it had; the dialog opens on the
// current colour.
void ColorButton::PickOther() {
    if (const auto chosen = m_dialogs.Color(window(), ToQColor(m_color)))
        setColor(FromQColor(*chosen));
}

// The swatch's size follows the button's, so every resize rebuilds the icon.
void ColorButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    Repaint();
}

void ColorButton::Repaint() {
    // The swatch is the button less 22 by 10 pixels, never under 8 either way: a 60 by 30 button
    // gets a 38 by 20 swatch.
    const QSize size(std::max(8, width() - 22), std::max(8, height() - 10));
    setIconSize(size);
    setIcon(Swatch(m_color, size));
    setToolTip(QString::fromStdString(ColorToHex(m_color)));
}

} // namespace leafsmith
