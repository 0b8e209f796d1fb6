#pragma once
#include <limits>
// The list grid every list, manager and query window uses: declared columns over
// a dataset of the data module, read-only row selection, a title click that sorts
// the rows in memory (ascending, then descending, in turn; Chinese text in pinyin
// order, numbers as numbers), a double click on a data row, and footers.
#include "ChosenRow.h"
#include "Money.h"
#include "RowStore.h"
#include <QHash>
#include <QTableView>
#include <QVector>
#include <memory>
#include <vector>

class TADOQuery;
class GridFooter;
class TextWidths;

struct TColumnEh {
    enum Kind { Text, Money, Number };
    enum Footer { NoFooter, FooterText, FooterCount, FooterSum };

    QString FieldName;
    QString Title;            // "A|B" gives a title of two levels
    int Width = 80;           // pixels
    Kind kind = Text;
    bool Visible = true;
    Footer footer = NoFooter;
    QString FooterValue;      // the text of a FooterText footer
    int Decimals = -1;        // a Number shown with this many decimals ("###0.00": 2)

    // A declared column: TColumnEh::Of("rkid", "入库单号", 130).footerText("单据合计：").
    static TColumnEh Of(const QString& field, const QString& title, int width = 80)
    {
        TColumnEh c;
        c.FieldName = field;
        c.Title = title;
        c.Width = width;
        return c;
    }
    TColumnEh& money() { kind = Money; return *this; }
    TColumnEh& number() { kind = Number; return *this; }
    TColumnEh& decimals(int d) { kind = Number; Decimals = d; return *this; }
    TColumnEh& footerText(const QString& t) { footer = FooterText; FooterValue = t; return *this; }
    TColumnEh& footerCount() { footer = FooterCount; return *this; }
    TColumnEh& footerSum() { footer = FooterSum; return *this; }
};

// "￥###0.00": the money columns show two decimals after the yuan sign; an
// amount shown as 0.00 carries no sign (-0.0049 shows ￥0.00).
QString MoneyDisplayText(const QVariant& v);
// The same written into out, which holds at least MoneyDisplaySize units;
// returns how many it wrote (a list writes a million without a QString each).
constexpr int MoneyDisplaySize = Money::Text2Size + 2;
int MoneyDisplayText(Money m, char16_t* out);
// A stored value as a footer sums it: the amount as the books hold it (the
// same as Money::fromVariant of its QVariant, without making one).
Money FooterMoney(const RowStore::Cell& c);

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    void setDataSet(TADOQuery* q);
    TADOQuery* DataSet() const { return query_; }
    // The fields that tell the dataset's rows apart (a document's number; a
    // goods item's name, model and colour); without them a row is told by all
    // its values. A list read again (刷新, 查询) keeps the row the clerk chose,
    // found by them among the new rows, also where it comes only with rows
    // read on; where it is gone, the row the reading made current stays. Either
    // is shown in sight and highlighted. Another row chosen in the meantime
    // ends the looking.
    void setRowKey(const QStringList& fields) { chosen_.setKey(fields); }

    TColumnEh& addColumn(const QString& field, const QString& title, int width = 80);
    const QVector<TColumnEh>& Columns() const { return columns_; }
    TColumnEh& Column(int i) { return columns_[i]; }   // a new FieldName or kind counts from the next reading
    void setColumnVisible(int i, bool visible);
    int columnOfField(const QString& field) const;     // -1 when not declared

    // Rows as shown (after sorting).
    int RowCount() const;
    QVariant RawValue(int viewRow, int column) const;
    QString DisplayText(int viewRow, int column) const;
    int SourceRow(int viewRow) const;
    int ViewRow(int sourceRow) const;
    int CurrentViewRow() const;

    QString FooterText(int column) const;
    bool HasFooter() const;

    // The width a figure column (money, number) needs: its widest value of
    // every row read, its footer and its title, with the cell's margins; a
    // figure column is never narrower, so no figure is ever shown cut.
    int FigureWidth(int column);

    // The title over the row numbers ("序号"); none by default.
    void setRowNumberTitle(const QString& title);

    // The title click: the clicked column sorts ascending on its first click,
    // then descending, then ascending again; the data are not read again.
    // Each row's key is worked out once and kept for the next sort; rows read
    // on behind a sorted list are merged into their places. The current row
    // keeps its record and is brought into sight, highlighted.
    void SortByColumnTitle(int column);
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

signals:
    void DblClick();                  // a double click on a data row
    void TitleBtnClick(int column);   // after the grid has sorted

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // A key that moves among the rows chooses the row it ends on, also the
    // one that is current already (Ctrl+Home, Up on the first row).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void updateGeometries() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* e) override;
public:
    void doItemsLayout() override;

private:
    void queryCurrentChanged(int row);
    void viewCurrentChanged(const QModelIndex& current);
    // The current row highlighted and in sight, the columns left as they are:
    // the window's buttons act on the row the clerk sees chosen. A grid not
    // shown yet does it when it shows. laidOut: the geometry is that of the
    // rows as they are.
    void showCurrentRow(bool laidOut = false);
    // The same for rows read on, once they are laid out: a long list takes
    // them in a batch at a time, and the grid works its geometry out once per
    // turn of the event loop, not once more for every batch.
    void showCurrentRowOnLayout();
    bool showCurrentOnLayout_ = false;
    bool currentRowInSight() const;
    bool showCurrentOnShow_ = false;
    // The row chosen before the list was read again, looked for among the
    // dataset's rows [from, to) of the new reading.
    void keepChosenRow(int from, int to);
    ChosenRow chosen_;
    int chosenWaitsAt_ = -1;      // the dataset's current row while it is looked for
    // The dataset's rows were shown since it was set: a row of them may have
    // been chosen (rows another window left in it were not).
    bool rowsShown_ = false;
    enum class Change { Reset, Inserted, Removed, Values };
    void dataSetChanged(Change change);  // the rows were read again or changed
    void sumRows(int from, int to, int sign) const;
    void forgetSums();
    void fitRowNumbers();
    void fitColumnsToContent();
    // A fit once the events in hand are done (a footer or a width found short).
    void fitLater();
    // The width of each figure column's values over the rows read since the last call.
    // Measures the figures of at most `most` more rows; true when a column's
    // widest figure grew.
    bool measureFigures(int most = std::numeric_limits<int>::max());
    // The rest of the rows read on measured a part at a time, between the
    // events the grid handles, and the columns fitted again where one grew.
    void measureFiguresLater();
    void forgetFigures();
    // The width of the viewport the columns share, less the vertical scroll
    // bar that the rows are about to need.
    int columnRoom() const;
    // Widens the window the grid is in by up to more pixels, as far as its screen allows.
    void growWindowBy(int more);
    void sectionResized(int column, int oldSize, int newSize);

    class ColumnModel;
    friend class GridRowTexts;
    friend class GridFooter;
    TADOQuery* query_ = nullptr;
    QVector<TColumnEh> columns_;
    ColumnModel* model_;
    GridFooter* footer_;
    // The footer sums of the dataset's first summedRows_ rows, per column: rows
    // read on are added, a row removed is taken off.
    mutable QVector<Money> footerSums_;
    mutable QVector<bool> footerOverflow_;
    mutable int summedRows_ = 0;
    QHash<int, Qt::SortOrder> lastOrder_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool syncing_ = false;
    bool resorting_ = false;
    // Rows were read on behind rows that fill the grid, and nothing else
    // changed since the grid was last laid out: the cells in sight stay as
    // they were painted.
    bool appendedOutOfSight_ = false;
    bool rowsFillViewport() const;
    // The widest text of each figure column over its first measuredRows_ rows,
    // measured in the grid's font a character at a time.
    std::unique_ptr<TextWidths> figureFont_;
    QVector<double> widestFigure_;
    int measuredRows_ = 0;
    // Columns whose width the user set by dragging their title's edge: theirs
    // is the least width a fit gives them.
    QVector<bool> userWidth_;
    bool fitting_ = false;        // the grid sets its own widths
    bool fitPending_ = false;
    // A fit on rows read on takes the figures measured so far; the rest
    // follow a part at a time (measureFiguresLater).
    bool figuresLater_ = false;
    bool figuresPending_ = false;
};

// The display texts of row after row, as DisplayText gives them, for a pass
// over every row of a long list (a print measures a million lines): each row's
// stored values are read in one pass, and each text is written into a buffer
// kept from cell to cell instead of a QString of its own.
class GridRowTexts {
public:
    // The texts of these grid columns, in this order.
    GridRowTexts(const TDBGrid* grid, const QList<int>& columns);
    void setRow(int viewRow);
    void setSourceRow(int row);   // the dataset's row, whatever the sort
    // The text of the i-th column in the row set; valid until the next call.
    QStringView text(int i);
    // True when that text is a stored text shown as it stands, with its UTF-8
    // in bytes: the same bytes are always the same text.
    bool storedText(int i, std::string_view& bytes) const;

private:
    const TDBGrid* grid_;
    QList<int> columns_;
    QList<int> fields_;                 // the dataset field of each; -1 when absent
    std::vector<RowStore::Cell> cells_; // the row's values, one per field
    bool hasRow_ = false;
    std::vector<char16_t> buffer_;
    QString other_;                     // a text made the way the grid makes it
};

// Makes the row whose field holds value the current row of the dataset; false
// when no row holds it (the comparison ignores the case of letters, as SQL does).
bool LocateRow(TADOQuery* q, const QString& field, const QString& value);
