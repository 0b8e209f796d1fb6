#pragma once
// The widths of text in one font on one device, measured a character at a time
// and remembered: the hundred thousand values of a long list cost a few
// hundred measurements. A text's width is the sum of its characters' advances,
// what it takes on paper but for kerning, which only narrows it.
#include <QFontMetricsF>
#include <QStringView>
#include <vector>

class QPaintDevice;

class TextWidths {
public:
    TextWidths(const QFont& font, const QPaintDevice* device);

    double advance(QChar c) const
    {
        float& w = table_[c.unicode()];
        if (w < 0)
            w = float(measure(c));
        return w;
    }
    double width(QStringView text) const
    {
        double sum = 0;
        for (QChar c : text)
            sum += advance(c);
        return sum;
    }
    // The width of a text that holds no line breaks, surrogates or marks the
    // characters alone would not measure right; -1 for any other text.
    double plainWidth(QStringView text) const;
    const QFontMetricsF& metrics() const { return fm_; }

private:
    double measure(QChar c) const;
    QFontMetricsF fm_;
    double fallback_;
    mutable std::vector<float> table_;   // by UTF-16 unit; negative until measured
    mutable std::vector<quint8> plain_;  // by UTF-16 unit: 0 not known yet, 1 plain, 2 not
};
