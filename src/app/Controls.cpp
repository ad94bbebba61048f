// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controls.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace leafsmith {
namespace {

// Fixed pixel height given to every line edit that MakeEdit makes.
constexpr int kBoxHeight = 21;

} // namespace

// name is appended unchanged to the resource folder ":/icons/", so it must carry its own
// extension.
QIcon Icon(const char* name) {
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name));
}

QFont ArialFont(int points, bool bold, bool italic) {
    return QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal, italic);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, QWidget* buddy) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(text);
    label->setFont(font);
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setFixedHeight(kBoxHeight);
    edit->setMinimumWidth(40);
    return edit;
}

QToolButton* MakeIconButton(QWidget* parent, const char* name, const char* icon, QSize size,
                            const QString& hint) {
    auto* button = Make<QToolButton>(parent, name);
    button->setAutoRaise(true);
    button->setIcon(Icon(icon));
    // The icon is 4 pixels smaller than the button each way, so a 24x24 button shows a 20x20 icon
    // with a 2-pixel margin on every side.
    button->setIconSize(size - QSize(4, 4));
    button->setFixedSize(size);
    // Qt::TabFocus rather than a click-taking policy is what keeps the focus where it was on a
    // mouse click.
    button->setFocusPolicy(Qt::TabFocus);
    // Without a hint the button gets neither a tool tip nor an accessible name; with one, the same
    // text serves as both.
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setAccessibleName(hint);
    }
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title) {
    auto* group = Make<QGroupBox>(parent, name);
    group->setTitle(title);
    return group;
}

void AddRow(QBoxLayout* layout, QWidget* box, std::initializer_list<QWidget*> buttons, int spacing) {
    // The row is created without a parent and is owned by layout once addLayout adds it.
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    // Stretch 1 on the box and 0 on each button: any extra width goes only to the box, and the
    // buttons keep their own sizes.
    row->addWidget(box, 1);
    for (QWidget* button : buttons)
        row->addWidget(button, 0, Qt::AlignVCenter);
    layout->addLayout(row);
}

void SetLabelColor(QLabel* label, const QColor& color) {
    // On a Base-coloured panel a label would draw in Text; it draws in the colour set here instead.
    label->setForegroundRole(QPalette::WindowText);
    // Only this label's own palette copy changes, so its siblings keep the colour they inherit.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QColor LabelColor(const QLabel* label) {
    // Reads back the WindowText colour that SetLabelColor sets, the role the label draws with
    // after that call.
    return label->palette().color(QPalette::WindowText);
}

} // namespace leafsmith
