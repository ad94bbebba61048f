// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace leafsmith {

QIcon Icon(const char* name) {
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name));
}

QFont ArialFont(int points, bool bold, bool italic) {
    return QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal, italic);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, const QFont& font,
                  QWidget* buddy) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(text);
    label->setFont(font);
    label->move(at);
    label->adjustSize();
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setGeometry(geometry);
    return edit;
}

QToolButton* MakeIconButton(QWidget* parent, const char* name, const char* icon, QRect geometry,
                            const QString& hint) {
    auto* button = Make<QToolButton>(parent, name);
    button->setAutoRaise(true);
    button->setIcon(Icon(icon));
    button->setIconSize(geometry.size() - QSize(4, 4));
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::TabFocus);
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setAccessibleName(hint);
    }
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* group = Make<QGroupBox>(parent, name);
    group->setTitle(title);
    group->setGeometry(geometry);
    return group;
}

void SetLabelColor(QLabel* label, const QColor& color) {
    // On a Base-coloured panel a label would draw in Text; it draws in the colour set here instead.
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QColor LabelColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

} // namespace leafsmith
