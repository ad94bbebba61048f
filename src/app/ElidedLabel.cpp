// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ElidedLabel.h"

namespace leafsmith {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
    m_text = text;
    setToolTip(text);
    Elide();
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    Elide();
}

// A hidden label has no width of its own yet: it holds the whole text until it is shown.
void ElidedLabel::Elide() {
    if (!isVisible()) {
        setText(m_text);
        return;
    }
    setText(fontMetrics().elidedText(m_text, Qt::ElideMiddle, contentsRect().width()));
}

} // namespace leafsmith
