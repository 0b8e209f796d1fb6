/*
 * Formats and parses dates in fixed textual forms, offers 1-based substring and blank-trimming
 * helpers, and provides a scoped wait cursor.
 */
#include "TextUtil.h"
#include <QApplication>
#include <QCursor>
#include <QDateTime>

QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDate DateFromText(const QString& s)
{
    // Exactly ten characters are required, so only the full yyyy-MM-dd form is parsed.
    if (s.size() != 10)
        return QDate();
    return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
}

QString MonthText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM")); }

QString StampText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss")); }

QString Substring(const QString& s, int start, int count)
{
    // Positions are 1-based. A start below 1 shortens count by the missing positions:
    // Substring("abcdef", -1, 4) gives count 2 and returns "ab".
    if (start < 1) { count += start - 1; start = 1; }
    if (count <= 0) return QString();
    return s.mid(start - 1, count);
}

QString TrimBlanks(const QString& s)
{
    // Every code unit up to 32 counts as blank, which takes in control characters as well as the
    // space.
    int b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

bool IsDigitsOnly(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

WaitCursor::WaitCursor()
{
    // The cursor is set only under a QApplication; set_ records that, so the destructor restores
    // only what was set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        set_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (set_)
        QApplication::restoreOverrideCursor();
}
