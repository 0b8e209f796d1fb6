#include "GridPrinter.h"
#include "Clock.h"
#include "LineBreaker.h"
#include "PrintFont.h"
#include "PrintPreview.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextWidths.h"
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <string_view>

const QString GridPrinter::DefaultFooter = QStringLiteral(
    "　　　　第&[Page]页      共&[Pages]页     打印日期: &[LongDate]    &[Time]");

namespace {
GridPrinter::PreviewHook& previewHook()
{
    static GridPrinter::PreviewHook h;
    return h;
}

double textWidth(const QString& text, const LineBreaker::Advance& advance)
{
    return LineBreaker::Width(text, advance);
}

// What is worked out once per distinct text of a column: goods, suppliers and
// warehouses repeat over a million lines, and Chinese text breaks between
// every character, so the breaking itself is the cost. A column of values
// that never repeat (serials, document numbers) stops filling it; the lines
// of one document repeat its number, which the text before catches. Texts
// are keyed by their UTF-16 or, as they are stored, by their UTF-8.
template <class T, class Char = char16_t>
class PerText {
public:
    using Key = std::basic_string_view<Char>;
    template <class Make>
    T get(Key text, Make&& make)
    {
        if (hasLast_ && lastKey() == text)
            return lastValue_;
        const T v = find(text, make);
        // A text the table keeps is compared where it lies in the pool; only
        // a text beyond the most it keeps is copied.
        if (lastEntry_ < 0)
            last_.assign(text.begin(), text.end());
        lastValue_ = v;
        hasLast_ = true;
        return v;
    }
    template <class Make>
    T get(QStringView text, Make&& make)
    {
        return get(Key(text.utf16(), size_t(text.size())), make);
    }

private:
    template <class Make>
    T find(Key text, Make& make)
    {
        const size_t hash = qHashBits(text.data(), text.size() * sizeof(Char));
        size_t at = hash & (slots_.size() - 1);
        for (; slots_[at] >= 0; at = (at + 1) & (slots_.size() - 1)) {
            const Entry& e = entries_[size_t(slots_[at])];
            if (e.hash == hash && Key(pool_.data() + e.offset, e.size) == text) {
                lastEntry_ = slots_[at];
                return e.value;
            }
        }
        const T v = make();
        lastEntry_ = -1;
        if (entries_.size() < kMost) {
            lastEntry_ = int(entries_.size());
            slots_[at] = int(entries_.size());
            entries_.push_back({hash, pool_.size(), text.size(), v});
            pool_.insert(pool_.end(), text.begin(), text.end());
            // At most half full, so that a look-up ends soon.
            if (entries_.size() * 2 > slots_.size())
                rehash(slots_.size() * 2);
        }
        return v;
    }
    static constexpr size_t kMost = 1 << 14;
    struct Entry {
        size_t hash;
        size_t offset;                  // in pool_
        size_t size;
        T value;
    };
    void rehash(size_t size)
    {
        slots_.assign(size, -1);
        for (size_t e = 0; e < entries_.size(); ++e) {
            size_t at = entries_[e].hash & (size - 1);
            while (slots_[at] >= 0)
                at = (at + 1) & (size - 1);
            slots_[at] = int(e);
        }
    }
    // The texts lie one after the other in one pool, not a QString each.
    std::vector<Char> pool_;
    std::vector<Entry> entries_;
    std::vector<int> slots_ = std::vector<int>(64, -1);
    Key lastKey() const
    {
        if (lastEntry_ < 0)
            return Key(last_.data(), last_.size());
        const Entry& e = entries_[size_t(lastEntry_)];
        return Key(pool_.data() + e.offset, e.size);
    }
    std::vector<Char> last_;
    int lastEntry_ = -1;                // the last text's entry; -1: it is in last_
    T lastValue_{};
    bool hasLast_ = false;
};

// A stored text's width and what it adds to the widest piece of its column.
struct TextMeasure {
    double width = 0;
    double piece = 0;
};

} // namespace

// What every layout of one list on one printer resolution shares: the widths
// of the values in the grid font at its full size, measured once. The texts
// themselves stay in the grid.
struct GridPrinter::Measures {
    int resolution = 0;
    int rows = 0;                       // the rows measured
    QList<int> columns;                 // grid columns printed
    QList<bool> rightAligned;
    QList<bool> mayWrap;                // text columns; numbers and amounts never wrap
    HeaderLayout head;
    QVector<double> natural;            // the widest value, own title or footer of each column
    QVector<double> unbreakable;        // the widest piece a wrapped column cannot break
    QVector<double> valuePieces;        // the same of the column's values alone
    QStringList footer;                 // the grid's footer under each column; empty without one
    QFont font;
    std::shared_ptr<TextWidths> text;
    LineBreaker::Advance advance;
};

// The printed list as the preview sees it: before the first layout the rows
// are measured (the long part, with the progress) and the paper is turned to
// landscape when the list is wider than the page upright.
class GridPrinter::Pages : public PagedDocument {
public:
    explicit Pages(const GridPrinter* printer) : p_(printer) {}
    int layOut(QPrinter* printer, const Progress& progress) override
    {
        if (!fitted_) {
            if (!p_->measures(printer, progress))
                return 0;
            p_->FitToPaper(printer);
            fitted_ = true;
        }
        return p_->LayOut(printer, progress);
    }
    void paintPage(QPainter* painter, int page) override { p_->PaintPage(painter, page); }

private:
    const GridPrinter* p_;
    bool fitted_ = false;
};

struct GridPrinter::Layout {
    struct Page {
        int first = 0, count = 0;
        bool footer = false;            // the footer row under its rows
    };
    QSizeF pageSize;                    // the key: paper and orientation
    int resolution = 0;
    QRectF page;                        // painter coordinates
    QFont font;
    double scale = 1;                   // of the font, against its full size
    double pad = 0;
    double lineHeight = 0;
    double ascent = 0;
    bool wrapped = false;
    QVector<double> widths;             // printed columns
    QVector<double> xs;                 // left edge of each column, and the right edge
    QVector<double> levelHeights;       // header levels
    QHash<int, QStringList> headLines;  // level * columns + column -> lines of a header cell
    double headerHeight = 0;            // page header band
    double footerHeight = 0;            // page footer band
    QVector<float> rowHeights;
    QHash<int, QStringList> footerLines;// column -> lines of a wrapped footer cell
    double footerRowHeight = 0;         // the grid's footer row; 0 without one
    QList<Page> pages;
    QDateTime at;                       // the time the footer prints
};

GridPrinter::GridPrinter(TDBGrid* grid) : grid_(grid)
{
    HeaderFont = QFont(QStringLiteral("宋体"));
    HeaderFont.setPointSizeF(14);   // 19 px on the screen
    HeaderFont.setBold(true);
    FooterFont = QFont(QStringLiteral("宋体"));
    FooterFont.setPointSizeF(10);   // 13 px
    GridFont = QFont(QStringLiteral("宋体"));
    GridFont.setPointSizeF(9);
}

GridPrinter::~GridPrinter() = default;

QString GridPrinter::LongDate(const QDate& d)
{
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

QString GridPrinter::ExpandFooter(const QString& footer, int page, int pages, const QDateTime& now)
{
    QString s = footer;
    s.replace(QStringLiteral("&[Pages]"), QString::number(pages));
    s.replace(QStringLiteral("&[Page]"), QString::number(page));
    s.replace(QStringLiteral("&[LongDate]"), LongDate(now.date()));
    s.replace(QStringLiteral("&[Time]"), now.time().toString(QStringLiteral("H:mm:ss")));
    return s;
}

void GridPrinter::setPreviewHook(PreviewHook hook) { previewHook() = std::move(hook); }

const GridPrinter::Measures* GridPrinter::measures(QPrinter* printer, const Progress& progress) const
{
    if (measures_ && measures_->resolution == printer->resolution())
        return measures_.get();
    auto m = std::make_unique<Measures>();
    Measures& s = *m;
    s.resolution = printer->resolution();
    s.font = PrintFont(GridFont);
    // One measurement per character, not per cell: the widths of a list's
    // thousands of values come from a few hundred characters.
    s.text = std::make_shared<TextWidths>(s.font, printer);
    s.advance = [t = s.text.get()](QChar c) { return t->advance(c); };

    QStringList captions;
    for (int c = 0; c < grid_->Columns().size(); ++c) {
        const TColumnEh& col = grid_->Columns()[c];
        if (!col.Visible || grid_->isColumnHidden(c))
            continue;
        s.columns << c;
        captions << col.Title;
        s.rightAligned << (col.kind != TColumnEh::Text);
        s.mayWrap << (col.kind == TColumnEh::Text);
    }
    s.head = HeaderLayout::build(captions);
    const int n = s.columns.size();
    const int rows = grid_->RowCount();
    s.rows = rows;
    s.natural.fill(0, n);
    s.unbreakable.fill(0, n);
    s.valuePieces.fill(0, n);
    // The widest piece of every text is taken here, with its width, so that a
    // list too wide for the paper is not read again to wrap it.
    std::vector<PerText<double>> pieces(n);
    std::vector<PerText<TextMeasure, char>> stored(n);
    const double blank = s.advance(u' ');
    // Plain arrays: the loop runs for every cell.
    std::vector<double> natural(n, 0), valuePieces(n, 0);
    std::vector<char> mayWrap(s.mayWrap.begin(), s.mayWrap.end());
    GridRowTexts texts(grid_, s.columns);
    for (int r = 0; r < rows; ++r) {
        if (progress && (r & 1023) == 0 && !progress(r, rows))
            return nullptr;
        texts.setRow(r);
        for (int i = 0; i < n; ++i) {
            std::string_view bytes;
            if (mayWrap[i] && texts.storedText(i, bytes)) {
                // A text as it is stored: its measures are known when the same
                // bytes came before.
                const TextMeasure t = stored[i].get(bytes, [&] {
                    const QStringView text = texts.text(i);
                    const double w = s.text->width(text);
                    // No piece of a text is wider than the text (and a blank
                    // piece than a blank): a text narrower than the widest
                    // piece so far cannot widen it and is not broken.
                    const bool may = w * (1 + 1e-6) + blank > valuePieces[i];
                    return TextMeasure{w, may ? LineBreaker::WidestPiece(text.toString(), s.advance) : 0.0};
                });
                natural[i] = std::max(natural[i], t.width);
                valuePieces[i] = std::max(valuePieces[i], t.piece);
                continue;
            }
            const QStringView text = texts.text(i);
            const double w = s.text->width(text);
            natural[i] = std::max(natural[i], w);
            if (!mayWrap[i])
                continue;
            if (w * (1 + 1e-6) + blank > valuePieces[i])
                valuePieces[i] = std::max(valuePieces[i], pieces[i].get(text, [&] {
                    return LineBreaker::WidestPiece(text.toString(), s.advance);
                }));
        }
    }
    for (int i = 0; i < n; ++i) {
        s.natural[i] = natural[size_t(i)];
        s.valuePieces[i] = valuePieces[size_t(i)];
    }
    // The footer prints whole under its column, as on the screen.
    if (grid_->HasFooter())
        for (int i = 0; i < n; ++i) {
            s.footer << grid_->FooterText(s.columns[i]);
            s.natural[i] = std::max(s.natural[i], s.text->width(s.footer.last()));
            if (s.mayWrap[i])
                s.unbreakable[i] = std::max(s.unbreakable[i], LineBreaker::WidestPiece(s.footer.last(), s.advance));
        }
    // Titles: a title of one column counts for that column; a title over several
    // columns is fitted to them when the columns are known.
    QVector<bool> covered(n * s.head.levels, false);
    auto headCell = [&](int first, int last, const QString& text) {
        if (first != last)
            return;
        s.natural[first] = std::max(s.natural[first], textWidth(text, s.advance));
        s.unbreakable[first] = std::max(s.unbreakable[first], LineBreaker::WidestPiece(text, s.advance));
    };
    for (const HeaderLayout::Range& r : s.head.merges) {
        headCell(r.firstCol, r.lastCol, s.head.cells[r.firstLevel][r.firstCol]);
        for (int k = r.firstLevel; k <= r.lastLevel; ++k)
            for (int c = r.firstCol; c <= r.lastCol; ++c)
                covered[k * n + c] = true;
    }
    for (int k = 0; k < s.head.levels; ++k)
        for (int c = 0; c < n; ++c)
            if (!covered[k * n + c])
                headCell(c, c, s.head.cells[k][c]);
    measures_ = std::move(m);
    return measures_.get();
}

const GridPrinter::Layout* GridPrinter::layout(QPrinter* printer, const Progress& progress) const
{
    const QRectF paint(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
    if (layout_ && layout_->pageSize == paint.size() && layout_->resolution == printer->resolution())
        return layout_.get();
    const Measures* measured = measures(printer, progress);
    if (!measured)
        return nullptr;
    const Measures& m = *measured;
    auto made = std::make_unique<Layout>();
    Layout& l = *made;
    l.pageSize = paint.size();
    l.resolution = printer->resolution();
    l.page = paint;
    l.at = Clock::now();
    const double dpi = printer->resolution();
    l.pad = dpi / 96.0 * 3;
    const int n = m.columns.size();
    const int rows = m.rows;
    const double avail = l.page.width();
    const double pads = 2 * l.pad * n;
    double natural = 0;
    for (double w : m.natural)
        natural += w;
    const double full = m.font.pointSizeF() > 0 ? m.font.pointSizeF() : 9;

    // The font: full size when the list fits, otherwise as much smaller as it
    // needs, in quarter points, down to the smallest size.
    auto sizeFor = [&](double scale) { return std::floor(full * scale * 4) / 4; };
    double size = full;
    if (natural > 0 && natural + pads > avail)
        size = std::max(SmallestFontSize, std::min(full, sizeFor((avail - pads) / natural)));
    double scale = size / full;
    QVector<double> widths(n);
    auto fits = [&](double s) {
        double need = pads;
        for (double w : m.natural)
            need += w * s;
        return need <= avail;
    };
    if (fits(scale)) {
        for (int i = 0; i < n; ++i)
            widths[i] = m.natural[i] * scale + 2 * l.pad;
    } else {
        // Even the smallest font is too wide: text columns wrap. Numbers and
        // codes keep their width; a wrapped column keeps its widest piece.
        l.wrapped = true;
        // Unbreakable pieces of the values themselves.
        QVector<double> pieces = m.unbreakable;
        for (int i = 0; i < n; ++i)
            pieces[i] = std::max(pieces[i], m.valuePieces[i]);
        for (;;) {
            double fixed = 0, least = 0;
            for (int i = 0; i < n; ++i) {
                if (m.mayWrap[i])
                    least += std::max(m.unbreakable[i], 0.0) * scale + 2 * l.pad;
                else
                    fixed += m.natural[i] * scale + 2 * l.pad;
            }
            if (fixed + least <= avail || size <= 4)
                break;
            size -= 0.25;
            scale = size / full;
        }
        double fixed = 0;
        for (int i = 0; i < n; ++i)
            if (!m.mayWrap[i]) {
                widths[i] = m.natural[i] * scale + 2 * l.pad;
                fixed += widths[i];
            }
        QVector<double> least(n, 0), full(n, 0);
        double top = 0;
        for (int i = 0; i < n; ++i) {
            if (!m.mayWrap[i])
                continue;
            least[i] = pieces[i] * scale + 2 * l.pad;
            full[i] = std::max(least[i], m.natural[i] * scale + 2 * l.pad);
            top = std::max(top, full[i]);
        }
        // Only the widest text columns wrap: every text column is held to one
        // width, the largest at which the columns fill the page, and those
        // narrower than it keep all of theirs.
        auto widthAt = [&](int i, double cap) { return std::max(least[i], std::min(full[i], cap)); };
        auto sumAt = [&](double cap) {
            double sum = fixed;
            for (int i = 0; i < n; ++i)
                if (m.mayWrap[i])
                    sum += widthAt(i, cap);
            return sum;
        };
        double lo = 0, hi = top;
        for (int k = 0; k < 60; ++k) {
            const double mid = (lo + hi) / 2;
            (sumAt(mid) <= avail ? lo : hi) = mid;
        }
        for (int i = 0; i < n; ++i)
            if (m.mayWrap[i])
                widths[i] = widthAt(i, lo);
        // The last bit of room goes to the columns that wrap.
        double capped = 0;
        for (int i = 0; i < n; ++i)
            if (m.mayWrap[i] && full[i] > widths[i])
                capped += widths[i];
        const double rest = avail - sumAt(lo);
        if (capped > 0 && rest > 0)
            for (int i = 0; i < n; ++i)
                if (m.mayWrap[i] && full[i] > widths[i])
                    widths[i] += rest * widths[i] / capped;
    }
    // What the page has left widens every column alike ("fit to page width").
    double total = 0;
    for (double w : widths)
        total += w;
    if (total > 0 && total < avail)
        for (double& w : widths)
            w *= avail / total;
    l.widths = widths;
    l.xs.resize(n + 1);
    l.xs[0] = 0;
    for (int i = 0; i < n; ++i)
        l.xs[i + 1] = l.xs[i] + widths[i];

    l.scale = scale;
    l.font = m.font;
    l.font.setPointSizeF(size);
    const QFontMetricsF fm(l.font, printer);
    l.lineHeight = fm.height();
    l.ascent = fm.ascent();
    const auto advance = [&](QChar c) { return m.advance(c) * scale; };

    // Header cells: wrapped only when their columns are narrower than the title.
    const int levels = m.head.levels;
    l.levelHeights.fill(l.lineHeight + 2 * l.pad, levels);
    auto headText = [&](int level, int first, int last, int lastLevel) {
        const QString& t = m.head.cells[level][first];
        const double room = l.xs[last + 1] - l.xs[first] - 2 * l.pad;
        const QStringList ls = textWidth(t, advance) > room ? LineBreaker::Break(t, room, advance) : QStringList{t};
        l.headLines.insert(level * n + first, ls);
        if (ls.size() > 1)
            l.wrapped = true;
        // A title over several levels has their height together.
        double have = 0;
        for (int k = level; k <= lastLevel; ++k)
            have += l.levelHeights[k];
        const double need = ls.size() * l.lineHeight + 2 * l.pad;
        if (need > have)
            l.levelHeights[lastLevel] += need - have;
    };
    QVector<bool> covered(n * levels, false);
    for (const HeaderLayout::Range& r : m.head.merges) {
        headText(r.firstLevel, r.firstCol, r.lastCol, r.lastLevel);
        for (int k = r.firstLevel; k <= r.lastLevel; ++k)
            for (int c = r.firstCol; c <= r.lastCol; ++c)
                covered[k * n + c] = true;
    }
    for (int k = 0; k < levels; ++k)
        for (int c = 0; c < n; ++c)
            if (!covered[k * n + c])
                headText(k, c, c, k);
    l.headerHeight = QFontMetricsF(PrintFont(HeaderFont), printer).height() + 3 * l.pad;
    l.footerHeight = QFontMetricsF(PrintFont(FooterFont), printer).height() + 3 * l.pad;

    // Rows: one line unless a text value is wider than its column.
    const double oneLine = l.lineHeight + 2 * l.pad;
    l.rowHeights.fill(float(oneLine), rows);
    // Only the text columns whose widest value is wider than the column (with
    // room for the rounding of a width to float, as it was always compared).
    QList<int> wrapping;
    for (int i = 0; i < n; ++i)
        if (m.mayWrap[i] && m.natural[i] * (1 + 1e-6) * scale > widths[i] - 2 * l.pad)
            wrapping << i;
    if (!wrapping.isEmpty()) {
        // Row by row, so that a row's values are read once for all its columns;
        // the widths are measured again rather than kept from the measuring pass
        // (a float for every text of a million lines).
        GridRowTexts texts(grid_, m.columns);
        std::vector<PerText<int>> lines(static_cast<size_t>(n));
        std::vector<PerText<int, char>> storedLines(static_cast<size_t>(n));
        for (int r = 0; r < rows; ++r) {
            texts.setRow(r);
            for (int i : wrapping) {
                const double room = widths[i] - 2 * l.pad;
                std::string_view bytes;
                if (texts.storedText(i, bytes)) {
                    const int count = storedLines[size_t(i)].get(bytes, [&] {
                        const QStringView text = texts.text(i);
                        if (float(m.text->width(text)) * scale <= room)
                            return 1;
                        return int(LineBreaker::Break(text.toString(), room, advance).size());
                    });
                    if (count >= 2) {
                        l.wrapped = true;
                        l.rowHeights[r] = std::max(l.rowHeights[r], float(count * l.lineHeight + 2 * l.pad));
                    }
                    continue;
                }
                const QStringView text = texts.text(i);
                if (float(m.text->width(text)) * scale <= room)
                    continue;
                const int count = lines[size_t(i)].get(
                    text, [&] { return int(LineBreaker::Break(text.toString(), room, advance).size()); });
                if (count < 2)
                    continue;
                l.wrapped = true;
                l.rowHeights[r] = std::max(l.rowHeights[r], float(count * l.lineHeight + 2 * l.pad));
            }
        }
    }
    // The footer row, its text columns wrapped like the rows'.
    if (!m.footer.isEmpty()) {
        l.footerRowHeight = oneLine;
        for (int i = 0; i < n; ++i) {
            const double room = widths[i] - 2 * l.pad;
            if (!m.mayWrap[i] || textWidth(m.footer[i], advance) <= room)
                continue;
            const QStringList ls = LineBreaker::Break(m.footer[i], room, advance);
            if (ls.size() < 2)
                continue;
            l.wrapped = true;
            l.footerLines.insert(i, ls);
            l.footerRowHeight = std::max(l.footerRowHeight, ls.size() * l.lineHeight + 2 * l.pad);
        }
    }

    double head = 0;
    for (double h : l.levelHeights)
        head += h;
    const double body = l.page.height() - l.headerHeight - l.footerHeight - head;
    int r = 0;
    double used = 0;
    do {
        const int first = r;
        used = 0;
        while (r < rows && (r == first || used + l.rowHeights[r] <= body)) {
            used += l.rowHeights[r];
            ++r;
        }
        l.pages.append({first, r - first, false});
    } while (r < rows);
    // The footer goes under the last row, or alone on a page of its own when
    // the last page is full.
    if (l.footerRowHeight > 0) {
        if (used + l.footerRowHeight <= body || l.pages.last().count == 0)
            l.pages.last().footer = true;
        else
            l.pages.append({rows, 0, true});
    }
    layout_ = std::move(made);
    return layout_.get();
}

void GridPrinter::FitToPaper(QPrinter* printer) const
{
    printer->setPageOrientation(QPageLayout::Portrait);
    const Measures& m = *measures(printer);
    double need = 0;
    const double pad = printer->resolution() / 96.0 * 3;
    for (double w : m.natural)
        need += w + 2 * pad;
    const double upright = printer->pageLayout().paintRectPixels(printer->resolution()).width();
    if (need > upright)
        printer->setPageOrientation(QPageLayout::Landscape);
}

int GridPrinter::PageCount(QPrinter* printer) const { return layout(printer)->pages.size(); }

int GridPrinter::LayOut(QPrinter* printer, const std::function<bool(qint64, qint64)>& progress) const
{
    const Layout* l = layout(printer, progress);
    return l ? l->pages.size() : 0;
}

double GridPrinter::PrintedFontSize() const { return layout_ ? layout_->font.pointSizeF() : GridFont.pointSizeF(); }

bool GridPrinter::TextWrapped() const { return layout_ && layout_->wrapped; }

QVector<double> GridPrinter::ColumnWidths() const { return layout_ ? layout_->widths : QVector<double>(); }

int GridPrinter::PaintPage(QPainter* painter, int pg) const
{
    if (!layout_ || !measures_ || pg < 0 || pg >= layout_->pages.size())
        return 0;
    const Layout& l = *layout_;
    const Measures& m = *measures_;
    QPainter& p = *painter;
    const QDateTime now = printedAt_.isValid() ? printedAt_ : l.at;
    const QPen thin(Qt::black, std::max(1.0, l.resolution / 150.0));
    const int n = m.columns.size();
    const auto advance = [&](QChar c) { return m.advance(c) * l.scale; };
    // Text at a baseline, aligned within [left, right]: laid out when it is
    // drawn, never measured again.
    auto line = [&](const QString& t, double width, double left, double right, double top, bool alignRight,
                    bool centre) {
        const double x = centre ? (left + right - width) / 2 : alignRight ? right - width : left;
        p.drawText(QPointF(x, top + l.ascent), t);
    };
    // One cell's text: one line, or the lines it was broken into.
    auto cellText = [&](const QRectF& rc, const QString& t, const QStringList* wrapped, bool right) {
        if (t.isEmpty())
            return;
        if (!wrapped) {
            line(t, textWidth(t, advance), rc.left() + l.pad, rc.right() - l.pad, rc.top() + (rc.height() - l.lineHeight) / 2,
                 right, false);
            return;
        }
        double top = rc.top() + (rc.height() - wrapped->size() * l.lineHeight) / 2;
        for (const QString& s : *wrapped) {
            line(s, textWidth(s, advance), rc.left() + l.pad, rc.right() - l.pad, top, right, false);
            top += l.lineHeight;
        }
    };
    p.save();
    p.setPen(thin);
    // page header and its rule
    p.setFont(PrintFont(HeaderFont));
    p.drawText(QRectF(0, 0, l.page.width(), l.headerHeight - l.pad), Qt::AlignCenter, PageHeader);
    p.drawLine(QPointF(0, l.headerHeight - l.pad), QPointF(l.page.width(), l.headerHeight - l.pad));

    // titles of the columns
    p.setFont(l.font);
    QVector<double> ys{l.headerHeight};
    for (double h : l.levelHeights)
        ys << ys.last() + h;
    QVector<bool> covered(l.levelHeights.size() * n, false);
    auto cell = [&](int k0, int c0, int k1, int c1) {
        const QRectF r(l.xs[c0], ys[k0], l.xs[c1 + 1] - l.xs[c0], ys[k1 + 1] - ys[k0]);
        p.fillRect(r, QColor(0xE8, 0xE8, 0xE8));
        p.drawRect(r);
        const QStringList ls = l.headLines.value(k0 * n + c0);
        double top = r.top() + (r.height() - ls.size() * l.lineHeight) / 2;
        for (const QString& t : ls) {
            line(t, textWidth(t, advance), r.left() + l.pad, r.right() - l.pad, top, false, true);
            top += l.lineHeight;
        }
    };
    for (const HeaderLayout::Range& h : m.head.merges) {
        cell(h.firstLevel, h.firstCol, h.lastLevel, h.lastCol);
        for (int k = h.firstLevel; k <= h.lastLevel; ++k)
            for (int c = h.firstCol; c <= h.lastCol; ++c)
                covered[k * n + c] = true;
    }
    for (int k = 0; k < l.levelHeights.size(); ++k)
        for (int c = 0; c < n; ++c)
            if (!covered[k * n + c])
                cell(k, c, k, c);
    double y = ys.last();

    // rows
    const Layout::Page& page = l.pages[pg];
    int drawn = 0;
    for (int r = page.first; r < page.first + page.count; ++r) {
        const double h = l.rowHeights[r];
        for (int i = 0; i < n; ++i) {
            const QRectF rc(l.xs[i], y, l.widths[i], h);
            p.drawRect(rc);
            // A cell too wide for its column is broken again as the layout broke
            // it: a million lines keep no lines of their own.
            const QString text = grid_->DisplayText(r, m.columns[i]);
            QStringList wrapped;
            if (m.mayWrap[i] && float(m.text->width(text)) * l.scale > l.widths[i] - 2 * l.pad)
                wrapped = LineBreaker::Break(text, l.widths[i] - 2 * l.pad, advance);
            cellText(rc, text, wrapped.size() >= 2 ? &wrapped : nullptr, m.rightAligned[i]);
        }
        y += h;
        ++drawn;
    }
    // the grid's footer: 合计, counts and sums, on a grey ground as on the screen
    if (page.footer) {
        const double h = l.footerRowHeight;
        for (int i = 0; i < n; ++i) {
            const QRectF rc(l.xs[i], y, l.widths[i], h);
            p.fillRect(rc, QColor(0xE8, 0xE8, 0xE8));
            p.drawRect(rc);
            auto wrapped = l.footerLines.constFind(i);
            cellText(rc, m.footer[i], wrapped == l.footerLines.constEnd() ? nullptr : &*wrapped, m.rightAligned[i]);
        }
    }

    // rule and page footer
    const double fy = l.page.height() - l.footerHeight;
    p.drawLine(QPointF(0, fy + l.pad), QPointF(l.page.width(), fy + l.pad));
    p.setFont(PrintFont(FooterFont));
    p.drawText(QRectF(0, fy + 2 * l.pad, l.page.width(), l.footerHeight - 2 * l.pad),
               Qt::AlignLeft | Qt::AlignVCenter, ExpandFooter(PageFooter, pg + 1, l.pages.size(), now));
    p.restore();
    return drawn;
}

void GridPrinter::Print(QPrinter* printer) const
{
    printedRows_ = 0;
    const Layout* l = layout(printer);
    if (!l)
        return;
    printedAt_ = Clock::now();
    Pages pages(this);
    PrintPages(pages, printer, 0, l->pages.size() - 1, [&](int page) {
        printedRows_ += l->pages[page].count;
        return true;
    });
    printedAt_ = QDateTime();
}

bool GridPrinter::PrintToPdf(const QString& file) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setDocName(PrintFileName(PageHeader));
    FitToPaper(&printer);
    Print(&printer);
    return QFileInfo(file).size() > 0;
}

void GridPrinter::Preview(QWidget* parent) const
{
    if (previewHook()) {
        previewHook()(*this);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setDocName(PrintFileName(PageHeader));
    Pages pages(this);
    PrintPreviewDialog dlg(&pages, &printer, parent);
    dlg.setWindowTitle(PageHeader);
    dlg.exec();
}
