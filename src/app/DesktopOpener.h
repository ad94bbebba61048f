// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace leafsmith {

// Opens a file, folder or web address with the desktop's program for it through xdg-open, whose exit
// status says whether a program took it (Qt's own opener reports only that xdg-open started). xdg-open may
// run as long as the program it started, so it is watched, never waited for; failed runs on context's
// thread when it ends with a failure, and not after context is gone. Without xdg-open, Qt's opener decides.
void OpenWithDesktop(const QUrl& url, QObject* context, std::function<void()> failed);

// The message when no program could open what (a path or a web address).
[[nodiscard]] QString CannotOpenText(const QString& what);

} // namespace leafsmith
