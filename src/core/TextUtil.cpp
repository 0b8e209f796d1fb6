#include "TextUtil.h"
#include <QDateTime>

QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QDate DateFromText(const QString& s)
{
    if (s.size() != 10)
        return QDate();
    return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
}

QString MonthText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM")); }

QString StampText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss")); }

QString Substring(const QString& s, int start, int count)
{
    if (start < 1) { count += start - 1; start = 1; }
    if (count <= 0) return QString();
    return s.mid(start - 1, count);
}

QString TrimBlanks(const QString& s)
{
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

namespace {
std::function<void(bool)>& indicator()
{
    static std::function<void(bool)> f;
    return f;
}
}

void WaitCursor::setIndicator(std::function<void(bool)> show) { indicator() = std::move(show); }

WaitCursor::WaitCursor()
{
    if (indicator()) {
        indicator()(true);
        set_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (set_ && indicator())
        indicator()(false);
}
