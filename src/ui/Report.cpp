/*
 * Lays out and paints a report template onto a QPrinter: a title band, a page header, a lines band
 * whose rows come from an item model, a footer, a summary and a page footer. Report is the
 * PagedDocument the preview shows. layOut runs a Renderer pass that only measures: it counts each
 * row's wrapped lines, then walks the bands and records a PageStart for every page into a shared
 * Layout. paintPage builds a fresh Renderer over that same Layout and walks a single page from its
 * start, stopping at the next page break, so layOut must succeed before anything paints. The
 * Layout is reused while the printer, paint rectangle and resolution stay the same; setting a memo
 * or the lines model drops it.
 */
#include "Report.h"
#include "Clock.h"
#include "MessageService.h"
#include "Money.h"
#include "TextWidths.h"
#include <QAbstractItemModel>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

namespace {

// One handler for the whole process, not one per Report; when it is set, preview() passes the
// report to it instead of opening the dialog.
Report::PreviewHandler& previewHandler()
{
    static Report::PreviewHandler h;
    return h;
}

// CRLF is replaced before a lone CR, otherwise CRLF would turn into two breaks and add an empty
// paragraph.
QString normalizeBreaks(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

// Rounding works on the exact money value, so 0.125 shows as 0.12 and 0.135 as 0.14.

namespace {
// A number pattern taken apart once: a list formats every row's amounts by the
// same few patterns.
struct NumberPattern {
    // A false value leaves every other field at its default.
    bool digits = false;   // false: the pattern has no digit places and prints as it is
    QString prefix, suffix;
    int minDec = 0, maxDec = 0;
    bool group = false;
};

// The digit body runs from the first to the last of '#', '0', '.' and ','; the text before it is
// the prefix and the text after it is the suffix. After the point, each '0' is a required place
// and each '#' an optional one. For example, "$#,##0.0#" gives prefix "$", no suffix, minDec 1,
// maxDec 2 and grouping.
NumberPattern parsePattern(const QString& format)
{
    static const QString digits = QStringLiteral("#0.,");
    NumberPattern p;
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i)
        if (digits.contains(format[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0)
        return p;
    p.digits = true;
    p.prefix = format.left(first);
    p.suffix = format.mid(last + 1);
    const QString body = format.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    if (point >= 0)
        for (QChar c : body.mid(point + 1)) {
            if (c == QLatin1Char('0')) { ++p.minDec; ++p.maxDec; }
            else if (c == QLatin1Char('#')) ++p.maxDec;
        }
    // Four places is the most FormatNumber rounds to, because its divisor is built up from maxDec
    // to 4.
    p.maxDec = std::min(p.maxDec, 4);
    p.minDec = std::min(p.minDec, p.maxDec);
    p.group = body.contains(QLatin1Char(','));
    return p;
}

// The cache is per thread, so it needs no lock. Once it holds more than 256 patterns it is emptied
// whole. The reference it returns is good only until the next call on the same thread, which may
// insert into or clear the hash.
const NumberPattern& pattern(const QString& format)
{
    thread_local QHash<QString, NumberPattern> known;
    if (const auto it = known.constFind(format); it != known.cend())
        return it.value();
    if (known.size() > 256)
        known.clear();
    return known.insert(format, parsePattern(format)).value();
}
} // namespace

// Worked example with 1234567 units and pattern "#,##0.##": div is 100, q is 12346 because the
// remainder 67 rounds up, scale is 100, whole is "12,345" and frac is "46", giving "12,345.46".
QString FormatNumber(Money m, const QString& format)
{
    const NumberPattern& pat = pattern(format);
    // A pattern with no digit places is returned as it stands, whatever the value.
    if (!pat.digits)
        return format;
    const QString& prefix = pat.prefix;
    const QString& suffix = pat.suffix;
    const int minDec = pat.minDec, maxDec = pat.maxDec;
    const bool group = pat.group;

    int64_t units = m.units();
    const bool negative = units < 0;
    if (negative) units = -units;
    int64_t div = 1;
    // div is 10^(4 - maxDec), so units are treated as having four decimal places, and the places
    // past maxDec are dropped.
    for (int i = maxDec; i < 4; ++i) div *= 10;
    // Rounded as money is rounded to the fen (Money::fen), halves away from zero.
    int64_t q = units / div;
    // The magnitude is rounded and the sign is put back afterwards, which makes halves round away
    // from zero for negative values too.
    if (2 * (units % div) >= div)
        ++q;
    int64_t scale = 1;
    for (int i = 0; i < maxDec; ++i) scale *= 10;
    QString whole = QString::number(q / scale);
    // frac is zero-padded to maxDec, then its trailing zeros are trimmed down to minDec. With
    // minDec 0 and maxDec 2, a remainder of 50 gives "5" and a remainder of 0 gives "" with no
    // point.
    QString frac = maxDec > 0 ? QString::number(q % scale).rightJustified(maxDec, QLatin1Char('0')) : QString();
    while (frac.size() > minDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // Commas go in from the right every three digits: "1234567" gets one at index 4 and then at
    // index 1, giving "1,234,567".
    if (group)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString out = whole;
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    const bool zero = q == 0;
    // The minus sign goes before the prefix, and only when the rounded value is not zero, so a
    // small negative value that rounds to zero shows no "-".
    return (negative && !zero ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

namespace {

// Without a format, doubles and floats print as Money text, nulls print as empty and any other
// value prints as its string. With a format, every value goes through Money::fromVariant.
QString formatValue(const QVariant& v, const QString& format)
{
    if (format.isEmpty()) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return Money::fromVariant(v).text();
        return v.isNull() ? QString() : v.toString();
    }
    return FormatNumber(Money::fromVariant(v), format);
}

} // namespace

// Where a page starts: the title (the first page), a row of the lines (or the
// part of a row that runs on from the page before), the footer or the summary.
struct PageStart {
    // The order of the phases matters: walk compares them with <=, so a start in an earlier phase
    // also runs every later band.
    enum Phase : quint8 { Title, Lines, Footer, Summary };
    Phase phase = Title;
    int row = 0;
    int offset = 0;     // lines of that row printed on the pages before
};

// starts.size() is the page count. sums and at are filled on first use and kept, so every page
// painted from one layout shows the same totals and the same print time.
struct Report::Layout {
    QPrinter* printer = nullptr;
    QRectF paint;                       // the key: the paper as laid out
    int resolution = 0;
    QVector<int> rowLines;              // lines each row of the lines band takes
    QList<PageStart> starts;            // one per page
    QHash<QString, Money> sums;         // by lower-case field, once asked for
    QDateTime at;                       // the time the document prints
};

namespace {

// Lays one report out on one printer: the pagination walk measures every row
// once and notes where each page starts; painting a page walks that page alone,
// with the page count known for "page n of m".
class Renderer {
public:
    // bottom_ is the paintable height less the page footer's height; rows and bands have to end
    // above it. Model columns are found by the lower-cased header text, and a lines column whose
    // field has no header maps to -1, which gives empty cells.
    Renderer(const ReportTemplate& t, const QHash<QString, QString>& memos, const QAbstractItemModel* model,
             Report::Layout& layout)
        : t_(t), memos_(memos), model_(model), printer_(layout.printer), L_(layout)
    {
        dpi_ = printer_->resolution();
        const QRect paint = printer_->pageLayout().paintRectPixels(dpi_);
        bottom_ = paint.height() - px(t.pageFooter.present ? t.pageFooter.height : 0);
        if (!layout.at.isValid())
            layout.at = Clock::now();
        now_ = layout.at;
        if (model_) {
            QHash<QString, int> fieldColumn;
            for (int c = 0; c < model_->columnCount(); ++c)
                fieldColumn.insert(model_->headerData(c, Qt::Horizontal).toString().toLower(), c);
            fieldColumn_ = fieldColumn;
            for (const ReportColumn& col : t.lines.columns)
                lineColumns_ << fieldColumn.value(col.field.toLower(), -1);
            rows_ = model_->rowCount();
        }
        linesFont_ = t.lines.font.font();
        linesHeight_ = lineHeight(linesFont_);
    }

    // The pagination walk: the lines of every row, then where each page starts.
    // Returns the pages; 0 when the progress stopped it.
    int paginate(const PagedDocument::Progress& progress)
    {
        // The line count of every row is measured only here; the walk afterwards reads rowLines
        // and lays out no cell text of its own. Progress is asked every 1024 rows, starting with
        // row 0.
        L_.rowLines.resize(rowCount());
        if (t_.lines.present) {
            const TextWidths widths(linesFont_, printer_);
            for (int r = 0; r < rowCount(); ++r) {
                if (progress && (r & 1023) == 0 && !progress(r, rowCount()))
                    return 0;
                int n = 1;
                for (int c = 0; c < t_.lines.columns.size(); ++c)
                    n = std::max(n, cellLineCount(r, c, widths));
                L_.rowLines[r] = n;
            }
        }
        // The first page always starts at the title. A null p_ marks the measuring pass, in which
        // newPage records a start instead of stopping. startPage raises page_ from 0 to 1.
        L_.starts = {PageStart{}};
        p_ = nullptr;
        page_ = 0;
        startPage();
        walk(L_.starts.first());
        // page_ has been raised once for every recorded start, so it equals starts.size().
        return page_;
    }

    // Paints one page (from 0) of the layout.
    void paint(QPainter* p, int page)
    {
        // totalPages_ is set only here, so it is still 0 during pagination. page_ is the 0-based
        // index, and startPage raises it so that [page] prints from 1.
        if (page < 0 || page >= L_.starts.size())
            return;
        p_ = p;
        totalPages_ = L_.starts.size();
        page_ = page;
        stop_ = false;
        startPage();
        walk(L_.starts[page]);
    }

private:
    // Millimetres to printer pixels: at 600 dpi, 25.4 mm is 600 px and 10 mm is about 236 px.
    qreal px(qreal mm) const { return mm * dpi_ / 25.4; }

    qreal lineHeight(const QFont& f) const { return QFontMetricsF(f, printer_).lineSpacing(); }

    QStringList wrap(const QString& text, const QFont& font, qreal width, bool wrapLines,
                     const TextWidths* widths = nullptr) const
    {
        // Without wrapping, the paragraphs are joined with spaces into one line. With wrapping, an
        // empty paragraph still keeps an empty line.
        const QStringList paragraphs = normalizeBreaks(text).split(QLatin1Char('\n'));
        if (!wrapLines)
            return {paragraphs.join(QLatin1Char(' '))};
        QStringList out;
        for (const QString& para : paragraphs) {
            if (para.isEmpty()) {
                out << QString();
                continue;
            }
            if (widths && fitsOnOneLine(para, width, *widths)) {
                out << para;
                continue;
            }
            QTextLayout layout(para, font, printer_);
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opt);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The line width never falls below 1 pixel, even for a cell whose padding uses up
                // its whole width.
                line.setLineWidth(std::max<qreal>(width, 1));
                out << para.mid(line.textStart(), line.textLength());
            }
            layout.endLayout();
        }
        return out;
    }

    // A text its characters' advances show narrower than the width, with room
    // to spare for what shaping could add, takes one line without a layout.
    static bool fitsOnOneLine(QStringView text, qreal width, const TextWidths& widths)
    {
        // A negative measure counts as not fitting, so the text goes through a full layout. For a
        // 500 px width, plain widths up to about 489.2 px pass.
        const double w = widths.plainWidth(text);
        return w >= 0 && w * 1.02 + 1 <= width;
    }

    // ---- data ----------------------------------------------------------------
    int rowCount() const { return rows_; }

    QVariant value(int row, const QString& field) const
    {
        const auto it = fieldColumn_.constFind(field.toLower());
        if (!model_ || it == fieldColumn_.constEnd())
            return {};
        // EditRole gives the raw value rather than the display text, so sums and formats work on
        // numbers. An unknown field gives a null QVariant.
        return model_->data(model_->index(row, it.value()), Qt::EditRole);
    }

    QString cellText(int row, int column) const
    {
        const int c = lineColumns_.value(column, -1);
        const QVariant v = c >= 0 ? model_->data(model_->index(row, c), Qt::EditRole) : QVariant();
        return formatValue(v, t_.lines.columns[column].format);
    }

    // The column width in millimetres, converted to pixels, less the horizontal padding on both
    // sides.
    qreal cellWidth(int column) const { return px(t_.lines.columns[column].width) - 2 * padH(); }

    // The lines of one cell as printed; trailing empty lines (a serial list
    // ending in a line break) add nothing.
    QStringList cellLines(int row, int column, const TextWidths& widths) const
    {
        const ReportColumn& col = t_.lines.columns[column];
        QStringList lines = wrap(cellText(row, column), linesFont_, cellWidth(column), col.wrap, &widths);
        // At least one line is always kept, so an empty cell still draws one empty line.
        while (lines.size() > 1 && lines.last().trimmed().isEmpty())
            lines.removeLast();
        return lines;
    }

    int cellLineCount(int row, int column, const TextWidths& widths) const
    {
        // Each step mirrors cellLines, joining for non-wrapping columns and trimming trailing
        // blank lines, so that the measured heights match the lines painted later.
        if (!t_.lines.columns[column].wrap)
            return 1;
        const QString text = cellText(row, column);
        if (text.isEmpty() || fitsOnOneLine(text, cellWidth(column), widths))
            return 1;
        // A list repeats its names (a customer on every one of its documents): a
        // text is laid out once per column and pass.
        QHash<QString, int>& known = lineCounts_[column];
        if (const auto it = known.constFind(text); it != known.cend())
            return it.value();
        QStringList lines = wrap(text, linesFont_, cellWidth(column), true, &widths);
        while (lines.size() > 1 && lines.last().trimmed().isEmpty())
            lines.removeLast();
        const int n = std::max<int>(1, lines.size());
        known.insert(text, n);
        return n;
    }

    Money sum(const QString& field) const
    {
        // Every row is summed once per lower-case field and stored in the Layout, so the measuring
        // pass and each painted page reuse the same total.
        const QString key = field.toLower();
        auto it = L_.sums.constFind(key);
        if (it != L_.sums.constEnd())
            return *it;
        Money total;
        for (int r = 0; r < rowCount(); ++r)
            total += Money::fromVariant(value(r, field));
        L_.sums.insert(key, total);
        return total;
    }

    QString expand(const QString& text, const QString& format) const
    {
        // Matches [name] or [name(arg)]. page, pages, date, time, datetime and count take no
        // argument; sum needs one. Anything else stays in the text exactly as written. On page 2
        // of 5, "Page [page] of [pages]" becomes "Page 2 of 5".
        static const QRegularExpression var(QStringLiteral("\\[(\\w+)(?:\\((\\w+)\\))?\\]"));
        QString out;
        qsizetype pos = 0;
        auto it = var.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(pos, m.capturedStart() - pos);
            pos = m.capturedEnd();
            const QString name = m.captured(1).toLower();
            const bool hasArg = m.capturedLength(2) > 0;
            if (name == "page" && !hasArg) out += QString::number(page_);
            else if (name == "pages" && !hasArg) out += QString::number(totalPages_);
            else if (name == "date" && !hasArg) out += now_.toString(QStringLiteral("yyyy-MM-dd"));
            else if (name == "time" && !hasArg) out += now_.toString(QStringLiteral("HH:mm:ss"));
            else if (name == "datetime" && !hasArg) out += now_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (name == "count" && !hasArg) out += QString::number(rowCount());
            else if (name == "sum" && hasArg) {
                const Money s = sum(m.captured(2));
                out += format.isEmpty() ? s.text() : FormatNumber(s, format);
            } else
                out += m.captured(0);
        }
        out += text.mid(pos);
        return out;
    }

    QString itemText(const ReportItem& it) const
    {
        // A memo shows the text set for its name, falling back to the template text; other items
        // are expanded.
        if (it.kind == ReportItem::Memo)
            return memos_.value(it.name.toLower(), it.text);
        return expand(it.text, it.format);
    }

    // ---- bands ---------------------------------------------------------------
    qreal bandHeight(const ReportBand& b) const
    {
        // Stretch items make the band taller to fit their wrapped text. For example, an item 100
        // px down with 3 lines of 50 px at 600 dpi (padV about 14.2 px) needs about 278 px.
        qreal h = px(b.height);
        for (const ReportItem& it : b.items) {
            if (!it.stretch)
                continue;
            const QFont f = it.font.font();
            const int n = wrap(itemText(it), f, px(it.rect.width()) - 2 * padH(), true).size();
            h = std::max(h, px(it.rect.y()) + n * lineHeight(f) + 2 * padV());
        }
        return h;
    }

    qreal padH() const { return px(0.8); }
    qreal padV() const { return px(0.6); }

    void drawBand(const ReportBand& b)
    {
        if (!b.present)
            return;
        // The height is measured the same way in both passes; only painting draws the items.
        const qreal h = bandHeight(b);
        if (p_)
            for (const ReportItem& it : b.items)
                drawItem(it, y_, h);
        y_ += h;
    }

    // A band that does not fit under what the page holds goes to the next page.
    void placeBand(const ReportBand& b, PageStart::Phase phase)
    {
        if (!b.present)
            return;
        // The band moves to the next page only when the page already holds something besides its
        // header, so a band taller than a page is drawn once instead of opening empty pages
        // forever.
        if (y_ + bandHeight(b) > bottom_ && y_ > topOfPage_) {
            newPage({phase, 0, 0});
            if (stop_)
                return;
        }
        drawBand(b);
    }

    void drawItem(const ReportItem& it, qreal top, qreal bandH)
    {
        QRectF r(px(it.rect.x()), top + px(it.rect.y()), px(it.rect.width()), px(it.rect.height()));
        // A stretched item reaches down to the bottom of the band, however tall its own rectangle
        // is.
        if (it.stretch)
            r.setHeight(std::max(r.height(), bandH - px(it.rect.y())));
        p_->save();
        if (it.kind == ReportItem::Line) {
            p_->setPen(QPen(it.font.color, px(0.25)));
            // A line runs from the top left to the right edge at the item's height, so a line item
            // with a height is drawn slanting.
            p_->drawLine(r.topLeft(), QPointF(r.left() + r.width(), r.top() + px(it.rect.height())));
            p_->restore();
            return;
        }
        if (it.border) {
            p_->setPen(QPen(Qt::black, px(0.2)));
            p_->drawRect(r);
        }
        const QFont f = it.font.font();
        p_->setFont(f);
        p_->setPen(it.font.color);
        const QRectF inner = r.adjusted(padH(), 0, -padH(), 0);
        const QString text = itemText(it);
        if (it.wrap) {
            const QStringList lines = wrap(text, f, inner.width(), true);
            const qreal lh = lineHeight(f);
            qreal y = inner.top() + padV();
            if (lines.size() == 1)
                y = inner.top() + (inner.height() - lh) / 2; // one line sits in the middle like a plain field
            for (const QString& line : lines) {
                p_->drawText(QRectF(inner.left(), y, inner.width(), lh), int(it.align | Qt::AlignVCenter), line);
                y += lh;
            }
        } else {
            p_->drawText(inner, int(it.align | Qt::AlignVCenter), wrap(text, f, inner.width(), false).value(0));
        }
        p_->restore();
    }

    // ---- pages ---------------------------------------------------------------
    void startPage()
    {
        // Every page, the first included, begins with the page header; topOfPage_ below it is how
        // the code tells an empty page.
        ++page_;
        y_ = 0;
        drawBand(t_.pageHeader);
        topOfPage_ = y_;
    }

    void endPage()
    {
        // The page footer sits at bottom_ wherever the content ended.
        if (p_ && t_.pageFooter.present)
            for (const ReportItem& it : t_.pageFooter.items)
                drawItem(it, bottom_, px(t_.pageFooter.height));
    }

    // The page ends here and the next one starts with `next`. Painting one
    // page, the walk stops; laying out, it notes where the next page starts.
    void newPage(PageStart next)
    {
        endPage();
        // When painting, the page being painted is finished, and stop_ unwinds the walk.
        if (p_) {
            stop_ = true;
            return;
        }
        L_.starts << next;
        startPage();
    }

    // From where a page starts to the end of the document.
    void walk(PageStart from)
    {
        // A resumed page skips the title; a page that starts at Footer or Summary also skips the
        // lines.
        if (from.phase == PageStart::Title)
            drawBand(t_.titleBand);
        if (from.phase <= PageStart::Lines && t_.lines.present) {
            const bool resumed = from.phase == PageStart::Lines;
            runLines(resumed ? from.row : 0, resumed ? from.offset : 0);
            if (stop_)
                return;
        }
        if (from.phase <= PageStart::Footer) {
            placeBand(t_.footer, PageStart::Footer);
            if (stop_)
                return;
        }
        placeBand(t_.summary, PageStart::Summary);
        if (stop_)
            return;
        endPage();
    }

    // ---- lines ---------------------------------------------------------------
    void drawColumnHeader()
    {
        const ReportLinesBand& l = t_.lines;
        // The column titles take the header height in both passes; only painting draws them.
        const qreal h = px(l.headerHeight);
        if (p_) {
            p_->save();
            const QFont f = l.headerFont.font();
            p_->setFont(f);
            for (int c = 0; c < l.columns.size(); ++c) {
                const QRectF r(px(l.columnX(c)), y_, px(l.columns[c].width), h);
                if (l.border) {
                    p_->setPen(QPen(Qt::black, px(0.2)));
                    p_->drawRect(r);
                }
                p_->setPen(l.headerFont.color);
                p_->drawText(r.adjusted(padH(), 0, -padH(), 0), int(Qt::AlignCenter), l.columns[c].title);
            }
            p_->restore();
        }
        y_ += h;
    }

    // Lines from..to of each cell of a row, in a piece of the given height.
    void drawRowPiece(const QList<QStringList>& cells, int from, int to, qreal h)
    {
        const ReportLinesBand& l = t_.lines;
        const qreal lh = linesHeight_;
        p_->save();
        p_->setFont(linesFont_);
        for (int c = 0; c < l.columns.size(); ++c) {
            const QRectF r(px(l.columnX(c)), y_, px(l.columns[c].width), h);
            if (l.border) {
                p_->setPen(QPen(Qt::black, px(0.2)));
                p_->drawRect(r);
            }
            p_->setPen(l.font.color);
            const QRectF inner = r.adjusted(padH(), 0, -padH(), 0);
            const QStringList lines = cells[c].mid(from, to - from);
            // A single line is centred in the piece; several lines start under the top padding.
            qreal y = lines.size() == 1 ? inner.top() + (h - lh) / 2 : inner.top() + padV();
            for (const QString& line : lines) {
                p_->drawText(QRectF(inner.left(), y, inner.width(), lh), int(l.columns[c].align | Qt::AlignVCenter), line);
                y += lh;
            }
        }
        p_->restore();
    }

    QList<QStringList> rowCells(int row)
    {
        // The widths for painting are made once per Renderer, that is once per painted page.
        if (!paintWidths_)
            paintWidths_ = std::make_unique<TextWidths>(linesFont_, printer_);
        QList<QStringList> cells;
        for (int c = 0; c < t_.lines.columns.size(); ++c)
            cells << cellLines(row, c, *paintWidths_);
        return cells;
    }

    // The rows from a row (and the lines of it already printed) on.
    void runLines(int fromRow, int fromOffset)
    {
        const ReportLinesBand& l = t_.lines;
        const qreal lh = linesHeight_;
        const qreal minRow = px(l.rowHeight);
        // When the column titles and one minimum row no longer fit, the lines band starts on the
        // next page.
        if (y_ + px(l.headerHeight) + minRow > bottom_ && y_ > topOfPage_) {
            newPage({PageStart::Lines, fromRow, fromOffset});
            if (stop_)
                return;
        }
        drawColumnHeader();
        qreal rowsTop = y_;
        // Every row is at least rowHeight tall; 3 lines of 50 px with padV 14.2 px take 178.4 px.
        auto height = [&](int lines) { return std::max(minRow, lines * lh + 2 * padV()); };
        for (int r = fromRow; r < rowCount(); ++r) {
            const int lines = L_.rowLines.value(r, 1);
            int offset = r == fromRow ? fromOffset : 0;
            QList<QStringList> cells;
            if (p_)
                cells = rowCells(r);
            while (true) {
                // After a split, only the lines left over are measured, and at least one.
                const qreal h = height(std::max(lines - offset, 1));
                if (y_ + h <= bottom_) {
                    if (p_)
                        drawRowPiece(cells, offset, lines, h);
                    y_ += h;
                    break;
                }
                // A row with rows above it on this page moves whole to the next page.
                if (y_ > rowsTop) {
                    // The row goes whole to the next page, under the column titles again.
                    newPage({PageStart::Lines, r, offset});
                    if (stop_)
                        return;
                    drawColumnHeader();
                    rowsTop = y_;
                    continue;
                }
                // One row longer than a whole page (a long serial list): it runs on
                // over the following pages rather than losing its last lines.
                const int fit = std::max(1, int((bottom_ - y_ - 2 * padV()) / lh));
                if (p_)
                    drawRowPiece(cells, offset, std::min(offset + fit, lines), bottom_ - y_);
                // The piece fills what is left of the page.
                y_ = bottom_;
                offset += fit;
                if (offset >= lines)
                    break;
                newPage({PageStart::Lines, r, offset});
                if (stop_)
                    return;
                drawColumnHeader();
                rowsTop = y_; // the rest starts at the top, so it is split again, never moved on
            }
        }
    }

    const ReportTemplate& t_;
    const QHash<QString, QString>& memos_;
    const QAbstractItemModel* model_;
    QPrinter* printer_;
    Report::Layout& L_;
    QPainter* p_ = nullptr;
    QHash<QString, int> fieldColumn_;
    QList<int> lineColumns_;            // model column of each lines column; -1 when absent
    // Mutable, since cellLineCount is const. It lives as long as one Renderer, which is one pass.
    mutable QHash<int, QHash<QString, int>> lineCounts_;   // lines of a wrapped text, by column
    int rows_ = 0;
    QFont linesFont_;
    qreal linesHeight_ = 0;
    std::unique_ptr<TextWidths> paintWidths_;
    QDateTime now_;
    int dpi_ = 72;
    qreal bottom_ = 0;
    qreal y_ = 0, topOfPage_ = 0;
    int page_ = 0, totalPages_ = 0;
    bool stop_ = false;
};

} // namespace

Report::Report(const QString& templateName) : tmpl_(ReportTemplate::load(templateName)) {}

Report::Report(ReportTemplate tmpl) : tmpl_(std::move(tmpl)) {}

// Memo names compare case-insensitively, and memos_ keys are lower-cased to match.
bool Report::hasMemo(const QString& memoName) const
{
    for (const QString& n : tmpl_.memoNames())
        if (n.compare(memoName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Names the template lacks are refused. The layout is dropped because memo text can change the
// height of stretch bands.
bool Report::SetReportMemo(const QString& memoName, const QString& text)
{
    if (!hasMemo(memoName))
        return false;
    memos_.insert(memoName.toLower(), text);
    layout_.reset();
    return true;
}

// A memo set on the report wins; otherwise the text comes from the first memo of that name in the
// title, page header, footer, summary or page footer.
QString Report::memoText(const QString& memoName) const
{
    const QString key = memoName.toLower();
    if (memos_.contains(key))
        return memos_.value(key);
    for (const ReportBand* b : {&tmpl_.titleBand, &tmpl_.pageHeader, &tmpl_.footer, &tmpl_.summary, &tmpl_.pageFooter})
        for (const ReportItem& it : b->items)
            if (it.kind == ReportItem::Memo && it.name.compare(memoName, Qt::CaseInsensitive) == 0)
                return it.text;
    return {};
}

void Report::setLines(const QAbstractItemModel* model)
{
    lines_ = model;
    // Row counts and heights come from the model, so the old layout no longer holds.
    layout_.reset();
}

void Report::setPreviewHandler(PreviewHandler handler)
{
    previewHandler() = std::move(handler);
}

int Report::layOut(QPrinter* printer, const Progress& progress)
{
    if (!tmpl_.isValid() || !printer)
        return 0;
    const QRectF paint = printer->pageLayout().paintRectPixels(printer->resolution());
    // An earlier layout is reused only when the printer, paint rectangle and resolution all match.
    if (layout_ && layout_->printer == printer && layout_->paint == paint
        && layout_->resolution == printer->resolution() && !layout_->starts.isEmpty())
        return layout_->starts.size();
    auto l = std::make_shared<Layout>();
    l->printer = printer;
    l->paint = paint;
    l->resolution = printer->resolution();
    Renderer pass(tmpl_, memos_, lines_.data(), *l);
    // A stopped or empty pass leaves no layout, and paintPage then paints nothing.
    if (pass.paginate(progress) <= 0) {
        layout_.reset();
        return 0;
    }
    layout_ = std::move(l);
    return layout_->starts.size();
}

void Report::paintPage(QPainter* painter, int page)
{
    if (!layout_ || !painter)
        return;
    // Each page gets a fresh Renderer, but all of them share the Layout's starts, sums and time.
    Renderer pass(tmpl_, memos_, lines_.data(), *layout_);
    pass.paint(painter, page);
}

int Report::render(QPrinter* printer)
{
    const int pages = layOut(printer, {});
    // Returns the page count only when every page printed, and 0 otherwise.
    if (pages <= 0 || !PrintPages(*this, printer, 0, pages - 1))
        return 0;
    return pages;
}

bool Report::print(QPrinter* printer)
{
    if (!tmpl_.isValid() || !printer)
        return false;
    // The template's paper replaces whatever the printer had; a document name is set only when
    // none exists.
    printer->setPageLayout(tmpl_.pageLayout());
    if (printer->docName().isEmpty())
        printer->setDocName(PrintFileName(documentName()));
    return render(printer) > 0;
}

bool Report::toPdf(const QString& file)
{
    if (!tmpl_.isValid())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The PDF counts as made only when the file exists with content.
    return print(&printer) && QFileInfo(file).size() > 0;
}

void Report::preview(QWidget* parent)
{
    // A handler takes precedence, even over an invalid template.
    if (previewHandler()) {
        previewHandler()(*this);
        return;
    }
    if (!tmpl_.isValid()) {
        MessageBox(tmpl_.errorString(), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(tmpl_.pageLayout());
    printer.setDocName(PrintFileName(documentName()));
    // The dialog lays out and paints through this Report. Because the printer lives on this stack
    // frame, the layout, which holds a pointer to it, is dropped after the dialog closes.
    PrintPreviewDialog dlg(this, &printer, parent);
    dlg.setWindowTitle(tmpl_.title.isEmpty() ? QStringLiteral("打印预览") : tmpl_.title + QStringLiteral(" - 打印预览"));
    dlg.exec();
    layout_.reset();
}
