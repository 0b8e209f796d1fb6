#include "GridPrinter.h"
#include "Clock.h"
#include "LineBreaker.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cmath>

const QString GridPrinter::DefaultFooter = QStringLiteral(
    "　　　　第&[Page]页      共&[Pages]页     打印日期: &[LongDate]    &[Time]");

namespace {
GridPrinter::PreviewHook& previewHook()
{
    static GridPrinter::PreviewHook h;
    return h;
}

double textWidth(const QString& text, const std::function<double(QChar)>& advance)
{
    return LineBreaker::Width(text, advance);
}
} // namespace

// What every layout of one list on one printer resolution shares: the texts and
// their widths in the grid font at its full size, measured once.
struct GridPrinter::Measures {
    int resolution = 0;
    QList<int> columns;                 // grid columns printed
    QList<bool> rightAligned;
    QList<bool> mayWrap;                // text columns; numbers and amounts never wrap
    HeaderLayout head;
    QVector<QStringList> texts;         // [column][row]
    QVector<QVector<double>> widths;    // [column][row]
    QVector<double> natural;            // the widest value or own title of each column
    QVector<double> unbreakable;        // the widest piece a wrapped column cannot break
    QHash<char16_t, double> advances;
    double fallbackAdvance = 0;
    QFont font;
    std::function<double(QChar)> advance;
};

struct GridPrinter::Layout {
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
    QVector<double> rowHeights;
    QHash<qint64, QStringList> lines;   // row * columns + column -> lines of a wrapped cell
    QList<QPair<int, int>> pages;       // first row, row count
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

const GridPrinter::Measures& GridPrinter::measures(QPrinter* printer) const
{
    if (measures_ && measures_->resolution == printer->resolution())
        return *measures_;
    auto m = std::make_unique<Measures>();
    Measures& s = *m;
    s.resolution = printer->resolution();
    s.font = GridFont;
    const QFontMetricsF fm(s.font, printer);
    s.fallbackAdvance = fm.averageCharWidth();
    // One measurement per character, not per cell: the widths of a list's
    // thousands of values come from a few hundred characters.
    s.advance = [ms = &s, fm](QChar c) {
        auto it = ms->advances.constFind(c.unicode());
        if (it != ms->advances.constEnd())
            return *it;
        const double w = c.isSurrogate() ? ms->fallbackAdvance : fm.horizontalAdvance(c);
        ms->advances.insert(c.unicode(), w);
        return w;
    };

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
    const int n = s.columns.size(), rows = grid_->RowCount();
    s.texts.resize(n);
    s.widths.resize(n);
    s.natural.fill(0, n);
    s.unbreakable.fill(0, n);
    for (int i = 0; i < n; ++i) {
        QStringList& t = s.texts[i];
        QVector<double>& w = s.widths[i];
        t.reserve(rows);
        w.reserve(rows);
        double widest = 0;
        for (int r = 0; r < rows; ++r) {
            t << grid_->DisplayText(r, s.columns[i]);
            w << textWidth(t.last(), s.advance);
            widest = std::max(widest, w.last());
        }
        s.natural[i] = widest;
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
    return *measures_;
}

const GridPrinter::Layout& GridPrinter::layout(QPrinter* printer) const
{
    const QRectF paint(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
    if (layout_ && layout_->pageSize == paint.size() && layout_->resolution == printer->resolution())
        return *layout_;
    const Measures& m = measures(printer);
    auto made = std::make_unique<Layout>();
    Layout& l = *made;
    l.pageSize = paint.size();
    l.resolution = printer->resolution();
    l.page = paint;
    const double dpi = printer->resolution();
    l.pad = dpi / 96.0 * 3;
    const int n = m.columns.size();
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
        // Unbreakable pieces of the values themselves.
        QVector<double> least(n, 0), full(n, 0);
        double top = 0;
        for (int i = 0; i < n; ++i) {
            if (!m.mayWrap[i])
                continue;
            double piece = m.unbreakable[i];
            for (const QString& t : m.texts[i])
                piece = std::max(piece, LineBreaker::WidestPiece(t, m.advance));
            least[i] = piece * scale + 2 * l.pad;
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
    l.headerHeight = QFontMetricsF(HeaderFont, printer).height() + 3 * l.pad;
    l.footerHeight = QFontMetricsF(FooterFont, printer).height() + 3 * l.pad;

    // Rows: one line unless a text value is wider than its column.
    const int rows = grid_->RowCount();
    l.rowHeights.fill(l.lineHeight + 2 * l.pad, rows);
    for (int i = 0; i < n; ++i) {
        if (!m.mayWrap[i])
            continue;
        const double room = widths[i] - 2 * l.pad;
        for (int r = 0; r < rows; ++r) {
            if (m.widths[i][r] * scale <= room)
                continue;
            const QStringList ls = LineBreaker::Break(m.texts[i][r], room, advance);
            if (ls.size() < 2)
                continue;
            l.wrapped = true;
            l.lines.insert(qint64(r) * n + i, ls);
            l.rowHeights[r] = std::max(l.rowHeights[r], ls.size() * l.lineHeight + 2 * l.pad);
        }
    }

    double head = 0;
    for (double h : l.levelHeights)
        head += h;
    const double body = l.page.height() - l.headerHeight - l.footerHeight - head;
    int r = 0;
    do {
        const int first = r;
        double used = 0;
        while (r < rows && (r == first || used + l.rowHeights[r] <= body)) {
            used += l.rowHeights[r];
            ++r;
        }
        l.pages.append({first, r - first});
    } while (r < rows);
    layout_ = std::move(made);
    return *layout_;
}

void GridPrinter::FitToPaper(QPrinter* printer) const
{
    printer->setPageOrientation(QPageLayout::Portrait);
    const Measures& m = measures(printer);
    double need = 0;
    const double pad = printer->resolution() / 96.0 * 3;
    for (double w : m.natural)
        need += w + 2 * pad;
    const double upright = printer->pageLayout().paintRectPixels(printer->resolution()).width();
    if (need > upright)
        printer->setPageOrientation(QPageLayout::Landscape);
}

int GridPrinter::PageCount(QPrinter* printer) const { return layout(printer).pages.size(); }

double GridPrinter::PrintedFontSize() const { return layout_ ? layout_->font.pointSizeF() : GridFont.pointSizeF(); }

bool GridPrinter::TextWrapped() const { return layout_ && layout_->wrapped; }

QVector<double> GridPrinter::ColumnWidths() const { return layout_ ? layout_->widths : QVector<double>(); }

void GridPrinter::Print(QPrinter* printer) const
{
    const Layout& l = layout(printer);
    const Measures& m = *measures_;
    printedRows_ = 0;
    QPainter p;
    if (!p.begin(printer))
        return;
    const QDateTime now = Clock::now();
    const QPen thin(Qt::black, std::max(1.0, printer->resolution() / 150.0));
    const int n = m.columns.size();
    const auto advance = [&](QChar c) { return m.advance(c) * l.scale; };
    // Text at a baseline, aligned within [left, right]: laid out when it is
    // drawn, never measured again.
    auto line = [&](const QString& t, double width, double left, double right, double top, bool alignRight,
                    bool centre) {
        const double x = centre ? (left + right - width) / 2 : alignRight ? right - width : left;
        p.drawText(QPointF(x, top + l.ascent), t);
    };
    for (int pg = 0; pg < l.pages.size(); ++pg) {
        if (pg > 0)
            printer->newPage();
        p.setPen(thin);
        // page header and its rule
        p.setFont(HeaderFont);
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
        const auto [first, count] = l.pages[pg];
        for (int r = first; r < first + count; ++r) {
            const double h = l.rowHeights[r];
            for (int i = 0; i < n; ++i) {
                const QRectF rc(l.xs[i], y, l.widths[i], h);
                p.drawRect(rc);
                const QString& t = m.texts[i][r];
                if (t.isEmpty())
                    continue;
                auto wrapped = l.lines.constFind(qint64(r) * n + i);
                if (wrapped == l.lines.constEnd()) {
                    line(t, m.widths[i][r] * l.scale, rc.left() + l.pad, rc.right() - l.pad,
                         y + (h - l.lineHeight) / 2, m.rightAligned[i], false);
                } else {
                    double top = y + (h - wrapped->size() * l.lineHeight) / 2;
                    for (const QString& s : *wrapped) {
                        line(s, textWidth(s, advance), rc.left() + l.pad, rc.right() - l.pad, top, m.rightAligned[i],
                             false);
                        top += l.lineHeight;
                    }
                }
            }
            y += h;
            ++printedRows_;
        }

        // rule and page footer
        const double fy = l.page.height() - l.footerHeight;
        p.drawLine(QPointF(0, fy + l.pad), QPointF(l.page.width(), fy + l.pad));
        p.setFont(FooterFont);
        p.drawText(QRectF(0, fy + 2 * l.pad, l.page.width(), l.footerHeight - 2 * l.pad),
                   Qt::AlignLeft | Qt::AlignVCenter, ExpandFooter(PageFooter, pg + 1, l.pages.size(), now));
    }
    p.end();
}

bool GridPrinter::PrintToPdf(const QString& file) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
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
    FitToPaper(&printer);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(PageHeader);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* pr) { Print(pr); });
    dlg.exec();
}
