// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedDialogs.h"

namespace leafsmith::test {

// Records every call first, then hands out the next scripted name in order. When the script has
// run out, the call also goes to unexpected and an empty QString comes back, the same value that a
// scripted "" gives.
QString ScriptedDialogs::NextFileName(const QString& call) {
    calls << call;
    if (fileNames.empty()) {
        unexpected << call;
        return QString();
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedDialogs::OpenFileName(QWidget*, const QString& filter, const QString& start) {
    // The record keeps both the filter and the start folder, as "open FILTER at START", so a test
    // can check where the dialog would have opened.
    return NextFileName(QStringLiteral("open ") + filter + QStringLiteral(" at ") + start);
}

QString ScriptedDialogs::SaveFileName(QWidget*, const QString& filter, const QString&) {
    // The start folder is left out of the record, so save calls are matched by their filter alone.
    return NextFileName(QStringLiteral("save ") + filter);
}

QString ScriptedDialogs::ExistingDirectory(QWidget*, const QString& title, const QString& start) {
    return NextFileName(QStringLiteral("folder ") + title + QStringLiteral(" at ") + start);
}

std::optional<QColor> ScriptedDialogs::Color(QWidget*, const QColor& initial) {
    // QColor::name gives "#rrggbb", so pure red is recorded as "color #ff0000".
    calls << QStringLiteral("color ") + initial.name();
    if (colors.empty()) {
        unexpected << calls.back();
        return std::nullopt;
    }
    // A scripted std::nullopt is passed back unchanged, which is also what an unscripted call
    // returns.
    const std::optional<QColor> color = colors.front();
    colors.pop_front();
    return color;
}

Dialogs::Answer ScriptedDialogs::Ask(QWidget*, const QString& caption, const QString& text, bool withCancel) {
    calls << QStringLiteral("ask ") + caption + QStringLiteral(": ") + text;
    // The hook runs after the question is recorded and before an answer is taken from the queue.
    // It can therefore read the question in calls and still add to answers.
    if (onAsk)
        onAsk();
    if (answers.empty()) {
        unexpected << calls.back();
        // An unscripted question gets Cancel when it offers one and No otherwise.
        return withCancel ? Answer::Cancel : Answer::No;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::Show(QWidget*, Kind kind, const QString& caption, const QString& text) {
    shown.push_back({kind, caption, text});
    // The hook gets the entry already stored in shown.
    if (onShow)
        onShow(shown.back());
}

void ScriptedDialogs::ShowList(QWidget*, const QString& caption, const QString& text,
                               const QStringList& lines) {
    // Lists go only to lists: they are not added to calls and have no hook.
    lists.push_back({caption, text, lines});
}

void ScriptedDialogs::OpenUrl(const QUrl& url, QObject*, std::function<void()> failed) {
    opened.push_back(url);
    // The URL is recorded first; with openSucceeds false, failed runs before OpenUrl returns.
    if (!openSucceeds)
        failed();
}

} // namespace leafsmith::test
