// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

namespace leafsmith {

// A text above a scrollable list of lines, with one OK button. However many lines there are, the box
// opens no larger than most of the screen it is shown on; the list scrolls and the box can be resized.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    ListDialog(const QString& caption, const QString& text, const QStringList& lines,
               QWidget* parent = nullptr);
};

} // namespace leafsmith
