#pragma once
// Where a line of shop text may break, for printed lists and the calendar's
// festival names: at blanks and between Chinese characters, never inside a
// run of letters, digits and signs, so that "2025-03-01", "13800138000",
// "iPhone15", "¥3000.00" and digits grouped by blanks ("6222 3879 9249") stay
// whole. Closing punctuation stays with what it closes, opening punctuation
// and currency signs with what follows. Widths come from the caller (one
// advance per character), so the rules need no font.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class LineBreaker {
public:
    using Advance = std::function<double(QChar)>;

    struct Piece {
        QString text;
        double width = 0;
        bool blank = false;
    };

    // The pieces a line may break between, with their widths.
    static QVector<Piece> Pieces(const QString& text, const Advance& advance);
    // Lines no wider than width, except where one piece alone is wider.
    static QStringList Break(const QString& text, double width, const Advance& advance);
    // The widest piece: the narrowest a column of this text can be.
    static double WidestPiece(const QString& text, const Advance& advance);
    // The width of the text on one line.
    static double Width(const QString& text, const Advance& advance);
};
