#include "TextUtil.h"
#include <QDateTime>
#include <QDir>
#include <cstring>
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

namespace {
// A serial in plain ASCII, the serial of nearly every phone: none of it is
// invisible, wide or accented, and its case folds A to Z only.
bool isAscii(const QString& s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The text without its format characters (category Cf), a character outside the
// Basic Multilingual Plane (a tag character) taken whole.
QString withoutFormatCharacters(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            if (QChar::category(QChar::surrogateToUcs4(c, s[i + 1])) != QChar::Other_Format)
                out.append(c).append(s[i + 1]);
            ++i;
        } else if (c.category() != QChar::Other_Format) {
            out.append(c);
        }
    }
    return out;
}

// Bumped whenever SerialKey gives another key for some serial.
constexpr int kSerialKeyRevision = 2;
}

QString SerialKey(const QString& serial)
{
    if (isAscii(serial))
        return TrimBlanks(serial).toLower();
    // Decomposed before the case is folded and composed after it, so that an
    // accent folds the same whether it came composed or after its letter.
    return NarrowText(TrimBlanks(withoutFormatCharacters(serial)))
        .normalized(QString::NormalizationForm_D)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

int SerialKeyVersion() { return kSerialKeyRevision * 1000 + int(QChar::currentUnicodeVersion()); }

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

QString ShownPath(const QString& path) { return QStringLiteral("【") + QDir::toNativeSeparators(path) + QStringLiteral("】"); }

QString SystemDetail(int err) { return QStringLiteral("\n详细信息：") + QString::fromLocal8Bit(std::strerror(err)).trimmed(); }
