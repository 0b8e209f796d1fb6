#include "LineBreaker.h"
#include <algorithm>
#include <vector>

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
constexpr char16_t kCloses[] = u"，。、；：？！）》」』】〉”’,.;:?!)]}%％…·";
// Never at the end of a line: it stays with what follows.
constexpr char16_t kOpens[] = u"（《「『【〈“‘([{￥¥$＄#＃";

// The signs of both kinds, by character: a long list asks for every one of its
// characters.
struct Signs {
    std::vector<quint8> kind = std::vector<quint8>(0x10000, 0);   // 1 closes, 2 opens
    Signs()
    {
        for (const char16_t* c = kCloses; *c; ++c)
            kind[*c] |= 1;
        for (const char16_t* c = kOpens; *c; ++c)
            kind[*c] |= 2;
    }
};
const Signs& signs()
{
    static const Signs s;
    return s;
}
bool closes(QChar c) { return signs().kind[c.unicode()] & 1; }
bool opens(QChar c) { return signs().kind[c.unicode()] & 2; }

// Walks the pieces of a text without copying them: piece(start, end, width,
// blank) for each in turn, [start, end) in the text; a blank piece stands for
// a run of blanks and prints as one. A blank at the end gives no piece.
template <class Piece>
void eachPiece(const QString& text, const LineBreaker::Advance& advance, Piece&& piece)
{
    struct {
        qsizetype start = 0, end = 0;
        double width = 0;
        bool blank = false, any = false;
    } last;   // the piece being made, handed on when the next one starts
    auto next = [&](qsizetype start, double width, bool blank) {
        if (last.any)
            piece(last.start, last.end, last.width, last.blank);
        last = {start, start + 1, width, blank, true};
    };
    bool joinNext = false;  // the last piece ends with an opening sign
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Digits grouped by blanks ("6222 3879 9249", "0755 8888 6666") are one number.
        if (c == u' ' && i > 0 && i + 1 < text.size() && text[i - 1].isDigit() && text[i + 1].isDigit() && last.any
            && !last.blank) {
            last.end = i + 1;
            last.width += advance(c);
            continue;
        }
        if (isBlank(c)) {
            if (last.any && !last.blank)
                next(i, advance(u' '), true);
            joinNext = false;
            continue;
        }
        bool starts;
        if (!last.any || last.blank)
            starts = true;
        else if (joinNext || closes(c))
            starts = false;
        else if (isCurrency(c) || !isIdeographic(c))
            starts = isIdeographic(text[i - 1]);   // a run goes on until Chinese text
        else
            starts = true;                          // each Chinese character on its own
        const double w = advance(c);
        if (starts) {
            next(i, w, false);
        } else {
            last.end = i + 1;
            last.width += w;
        }
        joinNext = opens(c);
    }
    if (last.any && !last.blank)
        piece(last.start, last.end, last.width, false);
}
} // namespace

QVector<LineBreaker::Piece> LineBreaker::Pieces(const QString& text, const Advance& advance)
{
    QVector<Piece> out;
    eachPiece(text, advance, [&](qsizetype start, qsizetype end, double width, bool blank) {
        out.append({blank ? QString(u' ') : text.mid(start, end - start), width, blank});
    });
    return out;
}

QStringList LineBreaker::Break(const QString& text, double width, const Advance& advance)
{
    QStringList out;
    QString line;
    double used = 0;
    bool space = false;     // a blank waits between the line and the next piece
    double spaceWidth = 0;
    eachPiece(text, advance, [&](qsizetype start, qsizetype end, double pieceWidth, bool blank) {
        if (blank) {
            space = !line.isEmpty();
            spaceWidth = pieceWidth;
            return;
        }
        const QStringView piece = QStringView(text).mid(start, end - start);
        const double need = (space ? spaceWidth : 0) + pieceWidth;
        if (!line.isEmpty() && used + need > width) {
            out << line;
            line = piece.toString();
            used = pieceWidth;
        } else {
            if (space)
                line += u' ';
            line += piece;
            used += need;
        }
        space = false;
    });
    if (!line.isEmpty() || out.isEmpty())
        out << line;
    return out;
}

double LineBreaker::WidestPiece(const QString& text, const Advance& advance)
{
    double widest = 0;
    eachPiece(text, advance,
              [&](qsizetype, qsizetype, double width, bool) { widest = std::max(widest, width); });
    return widest;
}

double LineBreaker::Width(const QString& text, const Advance& advance)
{
    double w = 0;
    for (QChar c : text)
        w += advance(c);
    return w;
}
