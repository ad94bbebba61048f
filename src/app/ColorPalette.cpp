// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ColorPalette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace leafsmith {
namespace {

// Swatch side and the gap around each swatch, in pixels; both sizeHint and Cell lay the grid out
// from them.
constexpr int kSwatch = 18;
constexpr int kGap = 4;

} // namespace

// Columns are held to at least 1, so the divisions in sizeHint, Cell and the arrow-key moves never
// divide by zero.
ColorPalette::ColorPalette(std::vector<ColorValue> colors, int columns, QWidget* parent)
    : QWidget(parent), m_colors(std::move(colors)), m_columns(std::max(columns, 1)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Colours"));
    // The palette is held at its hint, so the grid never stretches inside a layout or menu.
    setFixedSize(sizeHint());
}

QSize ColorPalette::sizeHint() const {
    // Rows round up: 20 colours in 4 columns make 5 rows, giving 4 + 4 * 22 = 92 by 4 + 5 * 22 =
    // 114 pixels.
    const int rows = (int(m_colors.size()) + m_columns - 1) / m_columns;
    return {kGap + m_columns * (kSwatch + kGap), kGap + rows * (kSwatch + kGap)};
}

void ColorPalette::setCurrentColor(ColorValue color) {
    const auto found = std::find(m_colors.begin(), m_colors.end(), color);
    // A colour not in the palette makes the first swatch current rather than leaving the old
    // choice.
    m_current = found == m_colors.end() ? 0 : std::size_t(found - m_colors.begin());
    update();
}

// Index 6 with 4 columns is row 1, column 2, so its cell starts at x = 4 + 2 * 22 = 48, y = 4 + 22
// = 26.
QRect ColorPalette::Cell(std::size_t index) const {
    const int row = int(index) / m_columns;
    const int column = int(index) % m_columns;
    return {kGap + column * (kSwatch + kGap), kGap + row * (kSwatch + kGap), kSwatch, kSwatch};
}

void ColorPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        const QRect cell = Cell(i);
        const ColorValue c = m_colors[i];
        painter.fillRect(cell, QColor(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c))));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // The current swatch: a frame in the palette's highlight, doubled while the palette has the focus.
    painter.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 2 : 1));
    // The frame sits just outside the swatch, inside the 4-pixel gap, so it never covers the
    // colour.
    painter.drawRect(Cell(m_current).adjusted(-2, -2, 1, 1));
}

// Left and Right step through the list across row ends, stopping at the first and last swatch; Up
// and Down move a whole row only when that swatch exists, so with 20 colours in 4 columns Down
// from 17 stays on 17.
void ColorPalette::keyPressEvent(QKeyEvent* event) {
    const int count = int(m_colors.size());
    int index = int(m_current);
    switch (event->key()) {
    case Qt::Key_Left:
        index = std::max(index - 1, 0);
        break;
    case Qt::Key_Right:
        index = std::min(index + 1, count - 1);
        break;
    case Qt::Key_Up:
        if (index - m_columns >= 0)
            index -= m_columns;
        break;
    case Qt::Key_Down:
        if (index + m_columns < count)
            index += m_columns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Picking leaves the current swatch as it is and returns without a repaint.
        emit picked(m_current);
        return;
    default:
        // Other keys go to QWidget, which passes them up to the parent, so keys such as Escape
        // still reach the menu.
        QWidget::keyPressEvent(event);
        return;
    }
    m_current = std::size_t(index);
    update();
}

void ColorPalette::mouseReleaseEvent(QMouseEvent* event) {
    // A release in the gaps between swatches picks nothing and leaves the current swatch as it is.
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        if (Cell(i).contains(event->position().toPoint())) {
            m_current = i;
            emit picked(i);
            return;
        }
    }
}

} // namespace leafsmith
