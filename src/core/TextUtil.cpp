#include "TextUtil.h"
#include <QDateTime>
#include <algorithm>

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

namespace {
bool isControl(QChar c) { return c.category() == QChar::Other_Control; }
bool isBlank(QChar c) { return c.unicode() <= 32 || c.isSpace() || isControl(c); }
}

QString TrimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

QString StoredText(const QString& s)
{
    const QString t = TrimBlanks(s);
    return t.isNull() ? QStringLiteral("") : t;
}

bool HasControlChars(const QString& s)
{
    return std::any_of(s.cbegin(), s.cend(), isControl);
}

bool IsDigitsOnly(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

namespace {
// The full-width block lies at a fixed distance from the printable ASCII signs.
constexpr char16_t kWideFirst = 0xFF01, kWideLast = 0xFF5E, kWideOffset = 0xFF01 - 0x21;
}

QString NarrowText(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= kWideFirst && c.unicode() <= kWideLast)
            c = QChar(char16_t(c.unicode() - kWideOffset));
    return out;
}

QString WideText(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= kWideFirst - kWideOffset && c.unicode() <= kWideLast - kWideOffset)
            c = QChar(char16_t(c.unicode() + kWideOffset));
    return out;
}

QString SerialKey(const QString& serial) { return NarrowText(TrimBlanks(serial)).toCaseFolded(); }

bool SameSerial(const QString& a, const QString& b) { return SerialKey(a) == SerialKey(b); }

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
