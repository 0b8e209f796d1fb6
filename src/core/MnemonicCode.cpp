#include "MnemonicCode.h"

#include "TextUtil.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <vector>

// A static library's resources must be registered by hand.
static void initMnemonicResources() { Q_INIT_RESOURCE(mywb); }

namespace {

// The parsed table: the four code parts of every line, and for each character
// the first line that holds it as simplified or traditional form.
struct CharTable {
    std::vector<std::array<QString, 4>> codes;
    QHash<char32_t, int> lineOf;
};

QString trimmedPart(const QString& line, qsizetype from, qsizetype to)
{
    if (from < 0 || to < from)
        return QString();
    return TrimBlanks(line.mid(from, to - from));
}

// Splits one line "简繁①pinyin②wubi③p④w"; the signs are searched after the two
// leading characters, so a character equal to a sign cannot confuse the parse.
bool parseLine(const QString& line, QList<char32_t>& chars, std::array<QString, 4>& parts)
{
    const QList<uint> ucs = line.toUcs4();
    if (ucs.size() < 2)
        return false;
    qsizetype start = 0;   // index in UTF-16 units just after the two leading characters
    for (int i = 0; i < 2; ++i) {
        chars << char32_t(ucs[i]);
        start += ucs[i] > 0xFFFF ? 2 : 1;
    }
    const qsizetype s1 = line.indexOf(QChar(0x2460), start);
    const qsizetype s2 = s1 < 0 ? -1 : line.indexOf(QChar(0x2461), s1 + 1);
    const qsizetype s3 = s2 < 0 ? -1 : line.indexOf(QChar(0x2462), s2 + 1);
    const qsizetype s4 = s3 < 0 ? -1 : line.indexOf(QChar(0x2463), s3 + 1);
    if (s4 < 0)
        return false;
    parts[0] = trimmedPart(line, s1 + 1, s2);
    parts[1] = trimmedPart(line, s2 + 1, s3);
    parts[2] = trimmedPart(line, s3 + 1, s4);
    parts[3] = trimmedPart(line, s4 + 1, line.size());
    return true;
}

CharTable loadTable()
{
    initMnemonicResources();
    CharTable t;
    QFile f(QStringLiteral(":/mywb/mywb.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return t;
    const QString text = QString::fromUtf8(f.readAll());
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    t.codes.reserve(lines.size());
    for (const QString& line : lines) {
        QList<char32_t> chars;
        std::array<QString, 4> parts;
        if (!parseLine(line, chars, parts))
            continue;
        const int index = int(t.codes.size());
        t.codes.push_back(parts);
        // The first line wins; its simplified column is compared before its
        // traditional one. Blank or ASCII leading characters are never looked
        // up (the blank line is the fallback for unknown characters).
        for (char32_t c : chars)
            if (c > 0x7F && !t.lineOf.contains(c))
                t.lineOf.insert(c, index);
    }
    return t;
}

const CharTable& table()
{
    static const CharTable t = loadTable();   // parsed once, thread-safe
    return t;
}

} // namespace

QString LookupCharCode(char32_t ch, int mode)
{
    if (mode < 1 || mode > 4)
        return QString();
    const CharTable& t = table();
    const auto it = t.lineOf.constFind(ch);
    if (it == t.lineOf.constEnd())
        return QString();
    return t.codes[size_t(*it)][size_t(mode - 1)];
}

QString MnemonicCode(const QString& text, int mode)
{
    QString result;
    for (const uint c : text.toUcs4()) {
        if (c <= 0x7F)
            result += QChar(char16_t(c));
        else
            result += LookupCharCode(char32_t(c), mode);
    }
    return TrimBlanks(result);
}
