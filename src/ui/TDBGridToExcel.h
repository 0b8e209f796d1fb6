#pragma once
// Copies the rows of a grid into a new workbook (.xlsx) and hands the file to
// the spreadsheet program of the desktop, which shows it unsaved-looking in a
// temporary folder for the user to save where he likes (where no program can
// open it, the user is told where the file lies): header rows from the
// column titles ("A|B" titles give two header rows with A merged over its
// columns), the visible columns in the grid's order and its sort order, text
// columns formatted as text so serial and telephone numbers keep every digit,
// money and decimal columns holding the values as the books hold them under
// the number format that shows the grid's figures (money "￥"0.00, a column of
// two decimals 0.00),
// fonts and thin borders, and at most 65536 sheet rows per sheet (each further
// sheet repeats the header). A text longer than a cell holds keeps what fits
// and the user is told in which columns; a workbook that cannot be written
// whole (a full disk) is removed, and the user is told why, naming it.
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

class QProgressBar;
class QWidget;
class TADOQuery;
class TDBGrid;
struct TColumnEh;

class TDBGridToExcel : public QObject {
    Q_OBJECT
public:
    // The owner window; the progress panel is centred on it.
    explicit TDBGridToExcel(QWidget* owner = nullptr);

    static constexpr int MaxSheetRows = 65536;
    static constexpr int MaxColumns = 255;

    int DataBeginCol() const { return dataBeginCol_; }
    void setDataBeginCol(int v);                 // 0 reads back 1, 256 and above 255
    int DataBeginRow() const { return dataBeginRow_; }
    void setDataBeginRow(int v);
    int MAX_VAR_ONCE() const { return maxVarOnce_; }
    void setMAX_VAR_ONCE(int v);                 // below 100 or above 5000: 1000
    QString Title() const { return title_; }
    void setTitle(const QString& t);
    int TitleRow() const { return titleRow_; }
    void setTitleRow(int v);
    int TitleCol() const { return titleCol_; }
    void setTitleCol(int v);

    bool MergeTitle = false;
    bool Grid = true;                            // thin borders round and inside header and data
    QString FileName;                            // empty: a new file in the temporary export folder
    QFont TitleFont;
    QFont DataFont;
    QFont HeadFont;

    std::function<void(int)> OnWorkBegin;        // the row count, once before the export
    std::function<void(int)> OnWork;             // the rows exported so far
    std::function<void()> OnWorkEnd;

    // Exports the visible columns of the grid that have a field, in the grid's
    // column and row order. Returns the number of rows exported (0 when nothing was).
    int ExportGrid(TDBGrid* grid);
    // Exports the given fields of a dataset in its row order; widths are in
    // characters (an entry that is not a number takes the field's own width).
    int ExportDataSet(TADOQuery* q, const QStringList& fields, const QStringList& widths,
                      const QStringList& captions);

    // The number format a column's cells carry, so that the spreadsheet shows
    // the grid's figures of the values the books hold: money "￥"0.00 (a
    // format of one section: the spreadsheet puts the minus before the yuan
    // sign, as the grid does, and shows an amount of less than half a fen
    // as 0.00), a column of so many decimals "0.00"; empty for General.
    static QString NumberFormat(const TColumnEh& column);

    QString LastFile() const { return lastFile_; }
    QWidget* Panel() const { return panel_; }
    QProgressBar* ProgressBar() const { return bar_; }

    // The seam that hands a written workbook to the desktop's spreadsheet
    // program; returns false when no program can open it. Tests install their own.
    using Opener = std::function<bool(const QString& file)>;
    static void setOpener(Opener opener);        // an empty function restores the desktop's
    static QString ExportFolder();               // where workbooks without a FileName go
    // What the user is told when no program opened the written workbook: where it lies.
    static QString NotOpenedText(const QString& file);

private:
    struct Source {
        int rows = 0;
        QStringList captions;
        QList<int> widths;                       // characters
        QList<bool> isText;
        QStringList numberFormats;               // per column: the cells' number format; empty: General
        std::function<QVariant(int row, int col)> value;
        std::function<void()> rowsWritten;       // every row is in the workbook
    };
    int exportRows(const Source& s);
    int dataBeginCol_ = 1;
    int dataBeginRow_ = 1;
    int maxVarOnce_ = 1000;
    QString title_;
    int titleRow_ = 0;
    int titleCol_ = 0;
    QString lastFile_;
    QWidget* panel_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

// The header layout of a list of captions: levels, the text of each header cell
// and the merged ranges, in header coordinates (level, column), 0-based.
struct HeaderLayout {
    struct Range { int firstLevel, firstCol, lastLevel, lastCol; };
    int levels = 1;
    QVector<QStringList> cells;                  // cells[level][col]; empty where merged away
    QVector<Range> merges;
    static HeaderLayout build(const QStringList& captions);
};
