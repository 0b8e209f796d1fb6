#include "TextWidths.h"

TextWidths::TextWidths(const QFont& font, const QPaintDevice* device)
    : fm_(font, device), fallback_(fm_.averageCharWidth()), table_(0x10000, -1.0f), plain_(0x10000, 0)
{
}

double TextWidths::measure(QChar c) const
{
    // Half a surrogate pair has no width of its own: the pair is counted as two
    // average characters.
    return c.isSurrogate() ? fallback_ : fm_.horizontalAdvance(c);
}

double TextWidths::plainWidth(QStringView text) const
{
    double sum = 0;
    for (QChar c : text) {
        quint8& plain = plain_[c.unicode()];
        if (plain == 0) {
            const bool odd = c.unicode() < 0x20 || c.isSurrogate() || c.category() == QChar::Mark_NonSpacing
                || c.category() == QChar::Mark_Enclosing || c.category() == QChar::Other_Format;
            plain = odd ? 2 : 1;
        }
        if (plain == 2)
            return -1;
        sum += advance(c);
    }
    return sum;
}
