// The goods list (Tfrmspzl, 2,000 goods) and the customer list (Tfrmkhxx, 3,000
// customers) of the five-year shop: opening, refreshing, a title-click sort, the
// export and the print preview, each against the bare query of exactly the same
// rows.
//
//   open     program: the window created and shown until every row is read
//                     and painted (the first screen, then the rest read while
//                     idle through the event loop, a Down key held meanwhile).
//            bare:    the list statement read row by row, every value taken.
//   refresh  program: 刷新 in the open window until every row read again is
//                     painted, through the event loop as for open.
//            bare:    the same as for open.
//   sort     program: a click on the name column's title until the grid has
//                     painted the rows in their new order.
//            bare:    the list statement with "order by" that column, every
//                     value taken.
//   export   program: 导出 until the workbook is written and handed on.
//            bare:    the list statement written cell by cell into a workbook
//                     with the same columns, header and formats.
//   preview  program: 打印 until the preview holds every page.
//            bare:    the list statement drawn into the same preview, one cell
//                     per value on fixed rows and columns, on as many pages of
//                     the same paper (the first round's program figures them).
// Both sides must take the same number of rows; which side runs first
// alternates from round to round. Medians, and their ratio, are printed.
//     ./build/bench/bench_lists [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "FiveYearShop.h"
#include "GridPrinter.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TListWindow.h"
#include "Tfrmkhxx.h"
#include "Tfrmspzl.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <xlsxwriter.h>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Figures {
    QList<double> program, bare;
    int rows = 0;
};

struct ListCase {
    const char* title;
    std::function<TListWindow*()> make;
    QString sql;              // the list statement
    QStringList fields;       // the grid's columns, in order
    QStringList numeric;      // fields written as numbers
    int sortColumn = 0;
};

// The bare reading of a statement: every value of every row, read through
// SQLite as the lists read them.
int readAll(const QString& sql) { return int(BareRead(sql)); }

// The rows the export and the preview write or draw, read the same way.
QList<QVariantList> readRows(const QString& sql, const QStringList& fields) { return BareRows(sql, fields); }

int bareExport(const ListCase& c, const QString& file)
{
    const QList<QVariantList> rows = readRows(c.sql, c.fields);
    const QByteArray name = file.toUtf8();
    lxw_workbook* wb = workbook_new(name.constData());
    lxw_format* head = workbook_add_format(wb);
    format_set_bold(head);
    format_set_border(head, LXW_BORDER_THIN);
    lxw_format* text = workbook_add_format(wb);
    format_set_border(text, LXW_BORDER_THIN);
    format_set_num_format_index(text, 49);
    lxw_format* number = workbook_add_format(wb);
    format_set_border(number, LXW_BORDER_THIN);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int k = 0; k < c.fields.size(); ++k) {
        worksheet_set_column(ws, k, k, 12, nullptr);
        worksheet_write_string(ws, 0, k, c.fields[k].toUtf8().constData(), head);
    }
    int r = 1;
    for (const QVariantList& row : rows) {
        for (int k = 0; k < row.size(); ++k) {
            if (c.numeric.contains(c.fields[k]))
                worksheet_write_number(ws, r, k, row[k].toDouble(), number);
            else
                worksheet_write_string(ws, r, k, row[k].toString().toUtf8().constData(), text);
        }
        ++r;
    }
    workbook_close(wb);
    return rows.size();
}

QPrinter* newPrinter()
{
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return p;
}

// The same rows drawn without any measuring, on as many pages of the same
// paper as the program's preview: fixed columns, one text per cell.
int barePreview(const ListCase& c, const QString& title, int pages, QPageLayout::Orientation orientation)
{
    const QList<QVariantList> rows = readRows(c.sql, c.fields);
    std::unique_ptr<QPrinter> printer(newPrinter());
    printer->setPageOrientation(orientation);
    QPrintPreviewWidget preview(printer.get());
    int drawn = 0;
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* pr) {
        QPainter p(pr);
        QFont f(QStringLiteral("宋体"));
        f.setPointSizeF(9);
        p.setFont(f);
        const QRectF page(QPointF(0, 0), pr->pageLayout().paintRectPixels(pr->resolution()).size());
        const double h = QFontMetricsF(f, pr).height() * 1.4;
        const double w = page.width() / c.fields.size();
        const int perPage = (int(rows.size()) + pages - 1) / pages;
        for (int r = 0; r < rows.size(); ++r) {
            if (r % perPage == 0) {
                if (r > 0)
                    pr->newPage();
                p.drawText(QPointF(page.width() / 2, h), title);
                for (int k = 0; k < c.fields.size(); ++k)
                    p.drawText(QPointF(k * w + 2, 2 * h), c.fields[k]);
                p.drawText(QPointF(0, page.height() - h / 2), QString::number(r / perPage + 1));
            }
            const double y = (2 + r % perPage + 1) * h;
            for (int k = 0; k < c.fields.size(); ++k) {
                p.drawRect(QRectF(k * w, y - h, w, h));
                p.drawText(QPointF(k * w + 2, y - h * 0.3), rows[r][k].toString());
            }
            ++drawn;
        }
    });
    preview.updatePreview();
    return drawn;
}

template <typename F>
double timed(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void check(const char* what, int program, int bare)
{
    if (program != bare || program == 0)
        throw DbError(QStringLiteral("%1: the program took %2 rows, the bare side %3").arg(QLatin1String(what)).arg(program).arg(bare));
}

void report(const char* list, const char* what, const Figures& f, double target)
{
    const double ratio = median(f.program) / median(f.bare);
    std::printf("%-10s %-8s %5d rows   program %8.2f ms   bare %8.2f ms   ratio %5.2f%s\n", list, what, f.rows,
                median(f.program), median(f.bare), ratio, ratio <= target ? "" : "   (above the target)");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    messages.defaultAnswer = Mb::IdYes;
    SetComputerNameForTests(QStringLiteral("BENCHPC"));
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    QTemporaryDir dir;
    bool fine = true;
    try {
        const FiveYearShopFigures shop = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n%d rounds per side\n", scale, qPrintable(shop.text()), rounds);

        QStringList exported;
        TDBGridToExcel::setOpener([&](const QString& f) { exported << f; return true; });
        const QString bareFile = QDir(dir.path()).filePath(QStringLiteral("bare.xlsx"));

        const QList<ListCase> cases = {
            {"goods", [] { return static_cast<TListWindow*>(new Tfrmspzl); }, QStringLiteral("select * from kcxx"),
             {"pp", "xh", "ys", "dw", "cd", "bxsj", "kcsl", "jj", "sj", "pfj", "kcsx", "kcxx", "gdtc", "sjtc"},
             {"bxsj", "kcsl", "jj", "sj", "pfj", "kcsx", "kcxx", "gdtc", "sjtc"}, 0},
            {"customers", [] { return static_cast<TListWindow*>(new Tfrmkhxx); }, QStringLiteral("select * from khxx"),
             {"khmc", "pyjm", "lxr", "dh", "cz", "yhzh", "lxdz"}, {}, 0},
        };
        for (const ListCase& c : cases) {
            Figures open, refresh, sort, xlsx, preview;
            int pages = 1;
            QPageLayout::Orientation orientation = QPageLayout::Portrait;
            for (int r = 0; r < rounds; ++r) {
                const bool programFirst = r % 2 == 0;
                // open
                std::unique_ptr<TListWindow> w;
                int programRows = 0, bareRows = 0;
                // The list paints its first screen and reads the rest while idle:
                // the clock runs until every row is read and painted.
                auto programOpen = [&] {
                    open.program << ReadThroughEventLoop([&] {
                                        w.reset(c.make());
                                        w->resize(1000, 640);
                                        w->show();
                                        return w->DBGridEh1;
                                    }).ms;
                    programRows = w->DBGridEh1->RowCount();
                };
                auto bareOpen = [&] { open.bare << timed([&] { bareRows = readAll(c.sql); }); };
                if (programFirst) { programOpen(); bareOpen(); } else { bareOpen(); programOpen(); }
                check("open", programRows, bareRows);
                open.rows = programRows;

                // 刷新: the rows read again into the open list
                auto programRefresh = [&] {
                    refresh.program << ReadThroughEventLoop([&] {
                                           w->TBtnRefreshClick();
                                           return w->DBGridEh1;
                                       }).ms;
                    programRows = w->DBGridEh1->RowCount();
                };
                auto bareRefresh = [&] { refresh.bare << timed([&] { bareRows = readAll(c.sql); }); };
                if (programFirst) { programRefresh(); bareRefresh(); } else { bareRefresh(); programRefresh(); }
                check("refresh", programRows, bareRows);
                refresh.rows = programRows;

                // sort on the name column, ascending and descending by turns
                QHeaderView* header = w->DBGridEh1->horizontalHeader();
                auto programSort = [&] {
                    sort.program << timed([&] {
                        emit header->sectionClicked(c.sortColumn);
                        w->DBGridEh1->viewport()->repaint();
                    });
                    programRows = w->DBGridEh1->RowCount();
                };
                const QString order = c.sql + QStringLiteral(" order by ") + c.fields[c.sortColumn]
                    + (r % 2 ? QStringLiteral(" desc") : QString());
                auto bareSort = [&] { sort.bare << timed([&] { bareRows = readAll(order); }); };
                if (programFirst) { programSort(); bareSort(); } else { bareSort(); programSort(); }
                check("sort", programRows, bareRows);
                sort.rows = programRows;

                // export
                w->DBGridToExcel1->OnWorkBegin = [&](int n) { programRows = n; };
                auto programExport = [&] { xlsx.program << timed([&] { w->TBtnExportClick(); }); };
                auto bareExport_ = [&] { xlsx.bare << timed([&] { bareRows = bareExport(c, bareFile); }); };
                programRows = 0;
                if (programFirst) { programExport(); bareExport_(); } else { bareExport_(); programExport(); }
                check("export", programRows, bareRows);
                xlsx.rows = programRows;
                for (const QString& f : exported)
                    QFile::remove(f);
                exported.clear();

                // preview
                programRows = 0;
                GridPrinter::setPreviewHook([&](const GridPrinter& p) {
                    std::unique_ptr<QPrinter> printer(newPrinter());
                    p.FitToPaper(printer.get());
                    QPrintPreviewWidget pw(printer.get());
                    QObject::connect(&pw, &QPrintPreviewWidget::paintRequested, [&](QPrinter* pr) { p.Print(pr); });
                    pw.updatePreview();
                    programRows = p.PrintedRows();
                    pages = pw.pageCount();
                    orientation = printer->pageLayout().orientation();
                });
                auto programPreview = [&] { preview.program << timed([&] { w->TBtnPrintClick(); }); };
                auto barePreview_ = [&] {
                    preview.bare << timed([&] { bareRows = barePreview(c, w->windowTitle(), pages, orientation); });
                };
                if (programFirst) { programPreview(); barePreview_(); } else { barePreview_(); programPreview(); }
                GridPrinter::setPreviewHook({});
                check("preview", programRows, bareRows);
                preview.rows = programRows;

                w->close();
                w.reset();
                // A question before the export is answered Yes; anything else is a failure.
                for (const MessageRecord& m : messages.shown)
                    if (m.icon() != Mb::IconQuestion)
                        throw DbError(QStringLiteral("unexpected message: ") + m.text);
                messages.clear();
            }
            report(c.title, "open", open, 1.5);
            report(c.title, "refresh", refresh, 1.5);
            report(c.title, "sort", sort, 1.5);
            std::printf("%-10s %-8s median %.2f ms (target: under 50 ms)\n", c.title, "sort", median(sort.program));
            report(c.title, "export", xlsx, 1.5);
            report(c.title, "preview", preview, 1.5);
            for (const Figures* f : {&open, &refresh, &sort, &xlsx, &preview})
                fine = fine && median(f->program) <= 1.5 * median(f->bare);
            fine = fine && median(sort.program) < 50;
        }
        TDBGridToExcel::setOpener({});
        delete DM;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
    return fine ? 0 : 1;
}
