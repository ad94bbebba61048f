// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace leafsmith {

// The window's controls are laid out by Qt layouts; these make them with their objectName set.
template <typename T> T* Make(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

[[nodiscard]] QIcon Icon(const char* name);
[[nodiscard]] QFont ArialFont(int points, bool bold = false, bool italic = false);
// A label; with a buddy, its "&" mnemonic moves the focus there.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  QWidget* buddy = nullptr);
// A one-line box of the window's box height that widens with the window.
QLineEdit* MakeEdit(QWidget* parent, const char* name);
// A flat icon button of a fixed size; Tab reaches it, a mouse click does not take the focus from the box
// being edited.
QToolButton* MakeIconButton(QWidget* parent, const char* name, const char* icon, QSize size,
                            const QString& hint = QString());
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title);
// Adds a box followed by the buttons that fill it, on one row.
void AddRow(QBoxLayout* layout, QWidget* box, std::initializer_list<QWidget*> buttons, int spacing);

void SetLabelColor(QLabel* label, const QColor& color);
[[nodiscard]] QColor LabelColor(const QLabel* label);

} // namespace leafsmith
