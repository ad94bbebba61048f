// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace leafsmith {

// The window's controls are placed at fixed positions; these make them with their objectName set.
template <typename T> T* Make(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

[[nodiscard]] QIcon Icon(const char* name);
[[nodiscard]] QFont ArialFont(int points, bool bold = false, bool italic = false);
// A label sized to its text; with a buddy, its "&" mnemonic moves the focus there.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, const QFont& font,
                  QWidget* buddy = nullptr);
QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry);
// A flat icon button; Tab reaches it, a mouse click does not take the focus from the box being edited.
QToolButton* MakeIconButton(QWidget* parent, const char* name, const char* icon, QRect geometry,
                            const QString& hint = QString());
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect geometry);

void SetLabelColor(QLabel* label, const QColor& color);
[[nodiscard]] QColor LabelColor(const QLabel* label);

} // namespace leafsmith
