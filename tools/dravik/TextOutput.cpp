/*
 * Escapes cell text so that every table row stays one line, with tabs only between columns, and
 * joins the escaped cells into UTF-8 rows.
 */
#include "TextOutput.h"

namespace dravik::cli {

QString escapedText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The backslash is doubled first, so a literal "\t" in a name stays distinct from an
        // escaped tab. Other C0 and C1 controls and DEL become \xHH in lowercase hex: 0x1B gives
        // \x1b.
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QByteArray tabbedRow(const QStringList &cells) {
    QStringList escaped;
    for (const QString &cell : cells)
        escaped.append(escapedText(cell));
    // Escaping before joining means a tab inside a cell can never be read as a column break.
    return escaped.join(QLatin1Char('\t')).toUtf8() + '\n';
}

}  // namespace dravik::cli
