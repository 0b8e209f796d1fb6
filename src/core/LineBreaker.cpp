#include "LineBreaker.h"

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// Characters between which a line may break: Chinese, Japanese and Korean
// script and the full-width signs that go with it.
bool isIdeographic(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF)
        || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF01 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

bool isCurrency(QChar c) { return c == QChar(0xFFE5) || c == QChar(0x00A5) || c == u'$' || c == QChar(0xFF04); }

// Never at the start of a line: it stays with what it closes.
bool closes(QChar c)
{
    static const QString s = QStringLiteral("，。、；：？！）》」』】〉”’,.;:?!)]}%％…·");
    return s.contains(c);
}

// Never at the end of a line: it stays with what follows.
bool opens(QChar c)
{
    static const QString s = QStringLiteral("（《「『【〈“‘([{￥¥$＄#＃");
    return s.contains(c);
}
} // namespace

QVector<LineBreaker::Piece> LineBreaker::Pieces(const QString& text, const Advance& advance)
{
    QVector<Piece> out;
    bool joinNext = false;  // the last piece ends with an opening sign
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Digits grouped by blanks ("6222 3879 9249", "0755 8888 6666") are one number.
        if (c == u' ' && i > 0 && i + 1 < text.size() && text[i - 1].isDigit() && text[i + 1].isDigit()
            && !out.isEmpty() && !out.last().blank) {
            out.last().text += c;
            out.last().width += advance(c);
            continue;
        }
        if (isBlank(c)) {
            if (!out.isEmpty() && !out.last().blank)
                out.append({QString(u' '), advance(u' '), true});
            joinNext = false;
            continue;
        }
        bool starts;
        if (out.isEmpty() || out.last().blank)
            starts = true;
        else if (joinNext || closes(c))
            starts = false;
        else if (isCurrency(c) || !isIdeographic(c))
            starts = isIdeographic(text[i - 1]);   // a run goes on until Chinese text
        else
            starts = true;                          // each Chinese character on its own
        const double w = advance(c);
        if (starts) {
            out.append({QString(c), w, false});
        } else {
            out.last().text += c;
            out.last().width += w;
        }
        joinNext = opens(c);
    }
    if (!out.isEmpty() && out.last().blank)
        out.removeLast();
    return out;
}

QStringList LineBreaker::Break(const QString& text, double width, const Advance& advance)
{
    QStringList out;
    QString line;
    double used = 0;
    bool space = false;     // a blank waits between the line and the next piece
    double spaceWidth = 0;
    for (const Piece& u : Pieces(text, advance)) {
        if (u.blank) {
            space = !line.isEmpty();
            spaceWidth = u.width;
            continue;
        }
        const double need = (space ? spaceWidth : 0) + u.width;
        if (!line.isEmpty() && used + need > width) {
            out << line;
            line = u.text;
            used = u.width;
        } else {
            if (space)
                line += u' ';
            line += u.text;
            used += need;
        }
        space = false;
    }
    if (!line.isEmpty() || out.isEmpty())
        out << line;
    return out;
}

double LineBreaker::WidestPiece(const QString& text, const Advance& advance)
{
    double widest = 0;
    for (const Piece& p : Pieces(text, advance))
        widest = std::max(widest, p.width);
    return widest;
}

double LineBreaker::Width(const QString& text, const Advance& advance)
{
    double w = 0;
    for (QChar c : text)
        w += advance(c);
    return w;
}
