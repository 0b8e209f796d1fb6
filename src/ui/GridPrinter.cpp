#include "GridPrinter.h"
#include "Clock.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

const QString GridPrinter::DefaultFooter = QStringLiteral(
    "　　　　第&[Page]页      共&[Pages]页     打印日期: &[LongDate]    &[Time]");

namespace {
GridPrinter::PreviewHook& previewHook()
{
    static GridPrinter::PreviewHook h;
    return h;
}
}

struct GridPrinter::Layout {
    QRectF page;                    // painter coordinates
    QList<int> columns;             // grid columns printed
    QList<double> widths;           // fitted to the page width
    HeaderLayout head;
    double headLevelHeight = 0;
    double headerHeight = 0;        // page header band
    double footerHeight = 0;        // page footer band
    QList<double> rowHeights;
    QList<QPair<int, int>> pages;   // first row, row count
    double pad = 0;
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

GridPrinter::Layout GridPrinter::layout(QPrinter* printer) const
{
    Layout l;
    l.page = QRectF(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
    const double dpi = printer->resolution();
    l.pad = dpi / 96.0 * 3;

    QStringList captions;
    double total = 0;
    for (int c = 0; c < grid_->Columns().size(); ++c) {
        if (!grid_->Columns()[c].Visible || grid_->isColumnHidden(c))
            continue;
        l.columns << c;
        captions << grid_->Columns()[c].Title;
        const double w = std::max(grid_->columnWidth(c), 10);
        l.widths << w;
        total += w;
    }
    for (double& w : l.widths)
        w = total > 0 ? w * l.page.width() / total : 0;
    l.head = HeaderLayout::build(captions);

    const QFontMetricsF gm(GridFont, printer);
    l.headLevelHeight = gm.height() + 2 * l.pad;
    l.headerHeight = QFontMetricsF(HeaderFont, printer).height() + 3 * l.pad;
    l.footerHeight = QFontMetricsF(FooterFont, printer).height() + 3 * l.pad;

    // Rows stretch to show their whole text.
    for (int r = 0; r < grid_->RowCount(); ++r) {
        double h = gm.height();
        for (int i = 0; i < l.columns.size(); ++i) {
            const QString t = grid_->DisplayText(r, l.columns[i]);
            if (t.isEmpty())
                continue;
            const QRectF b = gm.boundingRect(QRectF(0, 0, std::max(1.0, l.widths[i] - 2 * l.pad), 1e9),
                                             Qt::TextWordWrap | Qt::TextWrapAnywhere, t);
            h = std::max(h, b.height());
        }
        l.rowHeights << h + 2 * l.pad;
    }

    const double body = l.page.height() - l.headerHeight - l.footerHeight - l.head.levels * l.headLevelHeight;
    int r = 0;
    do {
        const int first = r;
        double used = 0;
        while (r < l.rowHeights.size() && (r == first || used + l.rowHeights[r] <= body)) {
            used += l.rowHeights[r];
            ++r;
        }
        l.pages.append({first, r - first});
    } while (r < l.rowHeights.size());
    return l;
}

int GridPrinter::PageCount(QPrinter* printer) const { return layout(printer).pages.size(); }

void GridPrinter::Print(QPrinter* printer) const
{
    const Layout l = layout(printer);
    QPainter p;
    if (!p.begin(printer))
        return;
    const QDateTime now = Clock::now();
    const QPen thin(Qt::black, std::max(1.0, printer->resolution() / 150.0));
    for (int pg = 0; pg < l.pages.size(); ++pg) {
        if (pg > 0)
            printer->newPage();
        p.setPen(thin);
        // page header and its rule
        p.setFont(HeaderFont);
        p.drawText(QRectF(0, 0, l.page.width(), l.headerHeight - l.pad), Qt::AlignCenter, PageHeader);
        p.drawLine(QPointF(0, l.headerHeight - l.pad), QPointF(l.page.width(), l.headerHeight - l.pad));

        // titles of the columns
        p.setFont(GridFont);
        double y = l.headerHeight;
        QList<double> xs{0};
        for (double w : l.widths)
            xs << xs.last() + w;
        QVector<QVector<bool>> covered(l.head.levels, QVector<bool>(l.columns.size(), false));
        auto cell = [&](int k0, int c0, int k1, int c1, const QString& text) {
            const QRectF r(xs[c0], y + k0 * l.headLevelHeight, xs[c1 + 1] - xs[c0], (k1 - k0 + 1) * l.headLevelHeight);
            p.fillRect(r, QColor(0xE8, 0xE8, 0xE8));
            p.drawRect(r);
            p.drawText(r.adjusted(l.pad, 0, -l.pad, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
        };
        for (const HeaderLayout::Range& m : l.head.merges) {
            cell(m.firstLevel, m.firstCol, m.lastLevel, m.lastCol, l.head.cells[m.firstLevel][m.firstCol]);
            for (int k = m.firstLevel; k <= m.lastLevel; ++k)
                for (int c = m.firstCol; c <= m.lastCol; ++c)
                    covered[k][c] = true;
        }
        for (int k = 0; k < l.head.levels; ++k)
            for (int c = 0; c < l.columns.size(); ++c)
                if (!covered[k][c])
                    cell(k, c, k, c, l.head.cells[k][c]);
        y += l.head.levels * l.headLevelHeight;

        // rows
        const auto [first, count] = l.pages[pg];
        for (int r = first; r < first + count; ++r) {
            for (int i = 0; i < l.columns.size(); ++i) {
                const QRectF rc(xs[i], y, l.widths[i], l.rowHeights[r]);
                p.drawRect(rc);
                const bool right = grid_->Columns()[l.columns[i]].kind != TColumnEh::Text;
                p.drawText(rc.adjusted(l.pad, l.pad, -l.pad, -l.pad),
                           (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap
                               | Qt::TextWrapAnywhere,
                           grid_->DisplayText(r, l.columns[i]));
            }
            y += l.rowHeights[r];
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
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(PageHeader);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* pr) { Print(pr); });
    dlg.exec();
}
