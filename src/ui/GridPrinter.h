#pragma once
// Prints the rows of a list grid: the list's title centred in bold as page
// header, the grid's titles and rows with cell lines, and the page footer with
// page number, page count, long date and time. The program always shows the
// preview first; the user prints from there.
//
// Columns take the width of their widest value, title and footer, not their
// width on the screen. A list too wide for the paper turns it to landscape,
// then prints in a smaller font, and only then wraps text, at blanks and
// between Chinese characters: numbers, amounts, dates and codes are never
// broken. The grid's footer (合计, counts, sums) prints under the last row.
// Every cell is measured a character at a time, and neither texts nor widths
// are kept: the columns that wrap are measured again for the row heights, a
// page takes its texts from the grid when it is painted, and the preview
// paints only the pages in sight.
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;
class TDBGrid;

class GridPrinter {
public:
    explicit GridPrinter(TDBGrid* grid);
    ~GridPrinter();

    static const QString DefaultFooter;  // "　　　　第&[Page]页      共&[Pages]页     打印日期: &[LongDate]    &[Time]"

    QString PageHeader;                   // the list's title
    QString PageFooter = DefaultFooter;
    // Sizes and weights of the printout; its face is the one printed for
    // 宋体, PrintFamily() (PrintFont.h).
    QFont HeaderFont;                     // 宋体, bold, 19 px
    QFont FooterFont;                     // 宋体, 13 px
    QFont GridFont;                       // 宋体, 9 pt: the largest size the rows print in
    double SmallestFontSize = 6.5;        // points; below it text wraps instead

    // "2026年1月20日", the long date of the footer.
    static QString LongDate(const QDate& d);
    // The footer with its fields filled in.
    static QString ExpandFooter(const QString& footer, int page, int pages, const QDateTime& now);

    // Turns the paper to landscape when the list is wider than the page upright.
    void FitToPaper(QPrinter* printer) const;
    int PageCount(QPrinter* printer) const;
    void Print(QPrinter* printer) const;
    // Writes the pages to a PDF file on A4 (what the preview would print).
    bool PrintToPdf(const QString& file) const;
    // The preview dialog, from which the user prints. It opens at once and
    // lays the pages out while it shows how far it has come.
    void Preview(QWidget* parent = nullptr) const;
    // The layout on the printer as it is set up (measuring every row first,
    // with `progress` as in PagedDocument); the pages, 0 when stopped.
    int LayOut(QPrinter* printer, const std::function<bool(qint64, qint64)>& progress) const;
    // Paints one page (from 0) of the last layout; returns the rows it drew.
    int PaintPage(QPainter* painter, int page) const;

    // How the last layout fits the paper.
    double PrintedFontSize() const;       // points
    bool TextWrapped() const;             // some text had to take more than one line
    QVector<double> ColumnWidths() const; // printed columns, in device pixels
    // The rows the last Print drew (every row of the grid once it has run).
    int PrintedRows() const { return printedRows_; }

    // Tests take the preview's place; an empty function restores the dialog.
    using PreviewHook = std::function<void(const GridPrinter&)>;
    static void setPreviewHook(PreviewHook hook);

    TDBGrid* grid() const { return grid_; }

private:
    struct Measures;
    struct Layout;
    class Pages;
    using Progress = std::function<bool(qint64, qint64)>;
    // Null only when the progress stopped the work.
    const Measures* measures(QPrinter* printer, const Progress& progress = {}) const;
    const Layout* layout(QPrinter* printer, const Progress& progress = {}) const;
    TDBGrid* grid_;
    mutable std::unique_ptr<Measures> measures_;
    mutable std::unique_ptr<Layout> layout_;
    mutable int printedRows_ = 0;
    mutable QDateTime printedAt_;          // one time on every page of a print
};
