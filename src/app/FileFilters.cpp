// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileFilters.h"

#include <QStringList>

namespace leafsmith {

QString QtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts come in description and pattern pairs; a last part without a partner, such as the
    // empty one after a trailing "|", is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Only a parenthesised tail after some text is dropped, so "DOC files (*.DOC)" becomes
        // "DOC files"; a description that starts with "(" stays whole.
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (trimmed.isEmpty())
                continue;
            if (trimmed == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            // Native dialogs may match case-sensitively: offer both spellings.
            patterns << trimmed;
            for (const QString& other : {trimmed.toLower(), trimmed.toUpper()})
                if (!patterns.contains(other))
                    patterns << other;
        }
        entries << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // An empty filter, or one with no complete pair, gives an empty string.
    return entries.join(QStringLiteral(";;"));
}

} // namespace leafsmith
