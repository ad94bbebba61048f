// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Color.h"

#include <QToolButton>

#include <array>
#include <optional>

class QMenu;

namespace leafsmith {
class ColorPalette;
}

namespace leafsmith {

class Dialogs;

// The colour of a hex text of exactly six hexadecimal digits (either case), red, green, blue; nothing for
// any other text.
[[nodiscard]] std::optional<ColorValue> HexTextColor(const QString& text);

// A button that shows its colour and drops down a palette of twenty colours in rows of four (arrow keys
// and Enter work in it) and an "&Other..." entry that opens the colour dialog. colorChanged comes only when
// the colour really changes.
class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(Dialogs& dialogs, QWidget* parent = nullptr);

    [[nodiscard]] ColorValue color() const { return m_color; }
    void setColor(ColorValue color);

    // The palette's colours, row by row.
    [[nodiscard]] static const std::array<ColorValue, 20>& Palette();

    // What the palette's entries do: pick a colour, or ask the colour dialog for one.
    void PickFromPalette(std::size_t index);
    void PickOther();

signals:
    void colorChanged(leafsmith::ColorValue color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Repaint();

    Dialogs& m_dialogs;
    ColorValue m_color = 0x00FFFFFF;
    QMenu* m_menu = nullptr;
    ColorPalette* m_palette = nullptr;
};

} // namespace leafsmith
