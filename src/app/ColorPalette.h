// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Color.h"

#include <QWidget>

#include <vector>

namespace leafsmith {

// A grid of colour swatches, usable with mouse and keyboard: the arrow keys move the current swatch
// (marked with a frame), Enter, Return or Space picks it, a click picks the swatch under the mouse.
class ColorPalette : public QWidget {
    Q_OBJECT
public:
    ColorPalette(std::vector<ColorValue> colors, int columns, QWidget* parent = nullptr);

    [[nodiscard]] std::size_t current() const { return m_current; }
    // Makes the swatch of color current when the palette has it; else the first.
    void setCurrentColor(ColorValue color);

    [[nodiscard]] QSize sizeHint() const override;

signals:
    void picked(std::size_t index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRect Cell(std::size_t index) const;

    std::vector<ColorValue> m_colors;
    int m_columns;
    std::size_t m_current = 0;
};

} // namespace leafsmith
