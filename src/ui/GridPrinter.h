#pragma once
// Prints the rows of a list grid fitted to the page width: the list's title
// centred in bold as page header, the grid's titles and rows with cell lines,
// and the page footer with page number, page count, long date and time.
// The program always shows the preview first; the user prints from there.
#include <QDateTime>
#include <QFont>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;
class TDBGrid;

class GridPrinter {
public:
    explicit GridPrinter(TDBGrid* grid);

    static const QString DefaultFooter;  // "　　　　第&[Page]页      共&[Pages]页     打印日期: &[LongDate]    &[Time]"

    QString PageHeader;                   // the list's title
    QString PageFooter = DefaultFooter;
    QFont HeaderFont;                     // 宋体, bold, 19 px
    QFont FooterFont;                     // 宋体, 13 px
    QFont GridFont;                       // 宋体, 9 pt

    // "2026年1月20日", the long date of the footer.
    static QString LongDate(const QDate& d);
    // The footer with its fields filled in.
    static QString ExpandFooter(const QString& footer, int page, int pages, const QDateTime& now);

    int PageCount(QPrinter* printer) const;
    void Print(QPrinter* printer) const;
    // Writes the pages to a PDF file (what the preview would print).
    bool PrintToPdf(const QString& file) const;
    // The preview dialog, from which the user prints.
    void Preview(QWidget* parent = nullptr) const;

    // Tests take the preview's place; an empty function restores the dialog.
    using PreviewHook = std::function<void(const GridPrinter&)>;
    static void setPreviewHook(PreviewHook hook);

    TDBGrid* grid() const { return grid_; }

private:
    struct Layout;
    Layout layout(QPrinter* printer) const;
    TDBGrid* grid_;
};
