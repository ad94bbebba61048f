// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ListDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace leafsmith {
namespace {

// The share of the screen's free area the box may take at most when it opens.
constexpr double kScreenShare = 0.8;

} // namespace

ListDialog::ListDialog(const QString& caption, const QString& text, const QStringList& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ListDialog"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblText"));
    label->setWordWrap(true);
    // Mouse selection lets the user copy the text.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lstLines"));
    list->addItems(lines);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(list, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("btnsOk"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // As large as the lines want, within most of the screen; the title bar stays on the screen.
    const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                                ? parent->screen()
                                : QGuiApplication::primaryScreen();
    // availableGeometry leaves out the space taken by task bars and docks.
    const QRect free = screen->availableGeometry();
    // The height of row 0 stands for every row; with no lines, sizeHintForRow gives no positive
    // height and the font height is used instead.
    const int rowHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    // The width is the widest line plus room for four scroll bar widths, but never less than the
    // dialog's own hint. The height is the dialog's hint with the list's hint replaced by all the
    // rows plus 8 pixels.
    const QSize wanted(
        std::max(list->sizeHintForColumn(0) + 4 * style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                 sizeHint().width()),
        sizeHint().height() - list->sizeHint().height() + rowHeight * int(lines.size()) + 8);
    // Each side is capped on its own at 80% of the free area, so 1920x1040 free allows at most
    // 1536x832; past that the list scrolls.
    resize(std::min(wanted.width(), int(free.width() * kScreenShare)),
           std::min(wanted.height(), int(free.height() * kScreenShare)));
}

} // namespace leafsmith
