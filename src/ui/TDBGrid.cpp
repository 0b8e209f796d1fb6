#include "TDBGrid.h"
#include "ColumnSortKeys.h"
#include "GridCellDelegate.h"
#include "Money.h"
#include "Report.h"
#include "TextWidths.h"
#include "yldata.h"
#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>
#include <QToolTip>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <numeric>

int MoneyDisplayText(Money m, char16_t* out)
{
    // The sign is the two-decimal text's: an amount shown as 0.00 has none.
    char16_t digits[Money::Text2Size];
    const int n = m.text2(digits);
    const bool negative = digits[0] == u'-';
    char16_t* p = out;
    if (negative)
        *p++ = u'-';
    *p++ = u'￥';
    p = std::copy(digits + (negative ? 1 : 0), digits + n, p);
    return int(p - out);
}

QString MoneyDisplayText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    char16_t buf[MoneyDisplaySize];
    return QString(reinterpret_cast<const QChar*>(buf), MoneyDisplayText(Money::fromVariant(v), buf));
}

namespace {
// A Number column of so many decimals ("0.00"): the value's own digits rounded
// once to them, halves away from zero as money is to the fen, where the value
// is one Money holds; beyond that, or with more decimals than Money keeps, as
// the double gives it.
QString decimalsText(const QVariant& v, int decimals)
{
    const double d = v.toDouble();
    if (decimals <= 4 && std::fabs(d) < double(Money::MaxUnits / Money::Scale))
        return FormatNumber(Money::fromDouble(d, decimals), decimals ? QStringLiteral("0.") + QString(decimals, u'0')
                                                                     : QStringLiteral("0"));
    return QString::number(d, 'f', decimals);
}
}

// ---- model ------------------------------------------------------------------

// The declared columns over the dataset's rows, in the order the grid shows
// them. Each column's field is looked up once when the rows are read, and a
// sort only reorders row numbers.
class TDBGrid::ColumnModel : public QAbstractTableModel {
public:
    explicit ColumnModel(TDBGrid* g) : QAbstractTableModel(g), grid(g) {}
    TDBGrid* grid;
    QVector<int> fields;     // per column: the dataset's field index, -1 when absent
    QVector<int> order;      // view row -> dataset row; empty while unsorted
    QVector<int> place;      // dataset row -> view row; empty while unsorted

    int rowCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() || !grid->query_ ? 0 : grid->query_->RecordCount();
    }
    int columnCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() ? 0 : grid->columns_.size();
    }
    int source(int viewRow) const { return order.isEmpty() ? viewRow : order.value(viewRow, -1); }
    int view(int sourceRow) const { return place.isEmpty() ? sourceRow : place.value(sourceRow, -1); }

    void resolveFields()
    {
        fields.resize(grid->columns_.size());
        for (int c = 0; c < fields.size(); ++c)
            fields[c] = grid->query_ ? grid->query_->FieldIndex(grid->columns_[c].FieldName) : -1;
    }
    QVariant sourceValue(int sourceRow, int col) const
    {
        const int f = fields.value(col, -1);
        if (f < 0 || sourceRow < 0)
            return QVariant();
        return grid->query_->data(grid->query_->index(sourceRow, f));
    }
    QVariant raw(int viewRow, int col) const { return sourceValue(source(viewRow), col); }
    static QString text(const TColumnEh& c, const QVariant& v)
    {
        if (c.kind == TColumnEh::Money)
            return MoneyDisplayText(v);
        if (c.Decimals >= 0 && v.isValid() && !v.isNull())
            return decimalsText(v, c.Decimals);
        return v.toString();
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return QVariant();
        const TColumnEh& c = grid->columns_[i.column()];
        if (role == Qt::DisplayRole)
            return text(c, raw(i.row(), i.column()));
        if (role == Qt::UserRole)
            return raw(i.row(), i.column());
        if (role == Qt::TextAlignmentRole && c.kind != TColumnEh::Text)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < grid->columns_.size())
            return QString(grid->columns_[s].Title).replace(u'|', u'\n');
        // Rows are numbered as they are shown, whatever the sort.
        if (o == Qt::Vertical && role == Qt::DisplayRole)
            return s + 1;
        if (o == Qt::Vertical && role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QAbstractTableModel::headerData(s, o, role);
    }

    // Puts the rows in the order of column col; stable, so equal values keep
    // their relative order. The keys are kept for the next sort of the column
    // and for the rows read on.
    ColumnSortKeys keys;
    int sortedRows = 0;      // the dataset rows the order took in (a sort, then merges)
    void sortBy(int col, Qt::SortOrder how)
    {
        keys.use(fields.value(col, -1), grid->columns_[col].kind == TColumnEh::Text);
        keys.extend(grid->query_, rowCount());
        reorder(keys.order(how));
        sortedRows = rowCount();
        // The rows still to be read will each be keyed and put into place.
        if (grid->query_ && grid->query_->CanFetchMore())
            grid->query_->AnnounceFewRows();
    }
    // Rows read on behind a sorted list go into their places; the rows
    // before keep their order.
    void mergeNewRows(Qt::SortOrder how)
    {
        const int n = rowCount();
        if (sortedRows >= n)
            return;
        keys.extend(grid->query_, n);
        reorder([&](QVector<int>& o) { return keys.merge(o, sortedRows, how); });
        sortedRows = n;
    }

    // A new order without resetting the view: the current row and the column
    // widths stay.
    void reorder(QVector<int> rows)
    {
        reorder([&](QVector<int>& o) {
            o = std::move(rows);
            return 0;
        });
    }
    // The order changed in its place by `change`, which returns the first
    // view row it changed: the rows before it keep their places (a list read
    // in the order it is sorted by puts the rows read on behind the others).
    template <class Change>
    void reorder(Change change)
    {
        changedInSight();
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QVector<int> sources;
        sources.reserve(before.size());
        for (const QModelIndex& i : before)
            sources << source(i.row());
        const int firstChanged = std::min(change(order), int(place.size()));
        place.resize(order.size());
        for (int v = firstChanged; v < order.size(); ++v)
            place[order[v]] = v;
        QModelIndexList after;
        after.reserve(before.size());
        for (int k = 0; k < before.size(); ++k)
            after << (sources[k] < 0 ? QModelIndex() : index(view(sources[k]), before[k].column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // The dataset's changes, forwarded in view rows.
    bool resetting = false;  // between the dataset's announcement of a new reading and its end
    void beginReset()
    {
        changedInSight();
        resetting = true;
        beginResetModel();
    }
    void endReset()
    {
        resetting = false;
        order = QVector<int>();
        place = QVector<int>();
        sortedRows = 0;
        keys.reset();
        resolveFields();
        endResetModel();
    }
    // A row deleted from the list (the dataset removes one at a time; more
    // than one is taken as a new reading).
    int removingSource = -1;
    bool removingAll = false;
    void beginRemove(int a, int b)
    {
        if (a != b) {
            changedInSight();
            removingAll = true;
            beginResetModel();
            return;
        }
        removingSource = a;
        changedInSight();
        keys.removed(a);
        const int v = view(a);
        beginRemoveRows({}, v, v);
    }
    void endRemove()
    {
        if (removingAll) {
            removingAll = false;
            endReset();
            return;
        }
        if (!order.isEmpty()) {
            const int s = removingSource;
            if (s < sortedRows)
                --sortedRows;
            order.remove(place[s]);
            for (int& r : order)
                if (r > s)
                    --r;
            place.fill(-1, order.size());
            for (int k = 0; k < order.size(); ++k)
                place[order[k]] = k;
        }
        removingSource = -1;
        endRemoveRows();
    }
    // Rows read on behind the others (the dataset only ever appends them): at the
    // end of the view, then put in their places when the grid is sorted.
    void beginInsert(int a, int b)
    {
        // Rows go behind the others; unless the grid is sorted, or the rows
        // do not reach its bottom, none of them comes into sight.
        if (!order.isEmpty() || !grid->rowsFillViewport())
            changedInSight();
        else if (!pendingChange)
            grid->appendedOutOfSight_ = true;
        beginInsertRows({}, a, b);
    }
    // A change of the rows in sight since the grid was last laid out.
    bool pendingChange = false;
    void changedInSight()
    {
        pendingChange = true;
        grid->appendedOutOfSight_ = false;
    }
    void endInsert(int a, int b)
    {
        if (!order.isEmpty()) {
            place.resize(b + 1);
            for (int s = a; s <= b; ++s) {
                place[s] = order.size();
                order << s;
            }
        }
        endInsertRows();
    }
    void rowsChanged(int a, int b)
    {
        for (int s = a; s <= b; ++s)
            keys.changed(grid->query_, s);
        for (int s = a; s <= b; ++s) {
            const int v = view(s);
            if (v >= 0)
                emit dataChanged(index(v, 0), index(v, columnCount() - 1));
        }
    }
    void beginAddColumn(int c)
    {
        changedInSight();
        beginInsertColumns({}, c, c);
    }
    void endAddColumn()
    {
        keys.use(-2, true);
        resolveFields();
        endInsertColumns();
    }
};

// The footer line under the grid: texts such as "合计：", the row count or a sum,
// each under its column.
class GridFooter : public QWidget {
public:
    explicit GridFooter(TDBGrid* g) : QWidget(g), grid(g) {}
    TDBGrid* grid;

protected:
    // Where column c's footer text stands, and whether it shows whole: a
    // total is shown whole or marked, as the cells show their figures, at
    // the edge of the grid in the part of its column in sight.
    struct Placed {
        QRect rect;
        bool whole = true;
        bool columnInSight = true;
    };
    Placed place(int c, const QString& text) const
    {
        QHeaderView* h = grid->horizontalHeader();
        Placed p;
        const QRect r(h->sectionViewportPosition(c) + 3, 0, h->sectionSize(c) - 6, height());
        p.rect = r;
        if (grid->Columns()[c].kind == TColumnEh::Text) {
            p.whole = fontMetrics().horizontalAdvance(text) <= r.width();
            return p;
        }
        p.rect = r.intersected(rect().adjusted(3, 0, -3, 0));
        p.columnInSight = p.rect == r;
        p.whole = fontMetrics().horizontalAdvance(text) <= p.rect.width();
        return p;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::ButtonText));
        QHeaderView* h = grid->horizontalHeader();
        for (int c = 0; c < grid->Columns().size(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString text = grid->FooterText(c);
            if (text.isEmpty())
                continue;
            const Placed at = place(c, text);
            if (grid->Columns()[c].kind == TColumnEh::Text) {
                p.drawText(at.rect, Qt::AlignVCenter | Qt::AlignLeft, text);
                continue;
            }
            if (at.rect.isEmpty())
                continue;
            if (!at.whole && at.columnInSight)
                grid->fitLater();   // a total grown since the columns were fitted
            p.drawText(at.rect, Qt::AlignVCenter | Qt::AlignRight,
                       at.whole ? text : FigureMark(fontMetrics(), at.rect.width()));
        }
    }

    bool event(QEvent* e) override
    {
        // The whole text of a footer shown cut off or marked.
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            QHeaderView* h = grid->horizontalHeader();
            const int c = h->logicalIndexAt(help->pos().x());
            const QString text = c >= 0 ? grid->FooterText(c) : QString();
            if (!text.isEmpty())
                if (const Placed at = place(c, text); !at.whole) {
                    QToolTip::showText(help->globalPos(), text, this, at.rect);
                    return true;
                }
        }
        return QWidget::event(e);
    }
};

// The row-number column: as wide as its largest number, worked out from the
// number of digits instead of by measuring every row, and as its title.
class RowNumberHeader : public QHeaderView {
public:
    explicit RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QString title;
    int widthFor(int rows) const
    {
        const QString widest(QString::number(std::max(rows, 1)).size(), u'8');
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        return std::max(fontMetrics().horizontalAdvance(widest), fontMetrics().horizontalAdvance(title))
            + 2 * margin + 4;
    }
    QSize sizeHint() const override
    {
        return QSize(widthFor(model() ? model()->rowCount() : 0), defaultSectionSize());
    }
};

// The corner above the row numbers, drawn as a column title with the
// row-number column's title in it.
class RowNumberCorner : public QObject {
public:
    RowNumberCorner(QAbstractButton* corner, RowNumberHeader* rows) : QObject(corner), corner_(corner), rows_(rows)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        QStyleOptionHeader opt;
        opt.initFrom(corner_);
        opt.rect = corner_->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        opt.text = rows_->title;
        opt.textAlignment = Qt::AlignCenter;
        if (corner_->isDown())
            opt.state |= QStyle::State_Sunken;
        QPainter p(corner_);
        corner_->style()->drawControl(QStyle::CE_Header, &opt, &p, corner_);
        return true;
    }

private:
    QAbstractButton* corner_;
    RowNumberHeader* rows_;
};

// The column titles. Their height is measured once and kept until the titles,
// the columns or the font change: the grid asks for it at every layout, and
// each new reading of the rows would otherwise measure every title again.
class TitleHeader : public QHeaderView {
public:
    explicit TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        connect(this, &QHeaderView::sectionCountChanged, this, &TitleHeader::forget);
        connect(this, &QHeaderView::sortIndicatorChanged, this, &TitleHeader::forget);
    }
    void setModel(QAbstractItemModel* m) override
    {
        QHeaderView::setModel(m);
        forget();
        if (m)
            connect(m, &QAbstractItemModel::headerDataChanged, this, &TitleHeader::forget);
    }
    QSize sizeHint() const override
    {
        if (!hint_.isValid())
            hint_ = QHeaderView::sizeHint();
        return hint_;
    }
    void forget()
    {
        hint_ = QSize();
        sections_.clear();
    }

protected:
    void changeEvent(QEvent* e) override
    {
        forget();
        QHeaderView::changeEvent(e);
    }
    // Each title's size, measured once the same way: the grid fits its
    // columns to their titles whenever rows are read or shown, and the style
    // lays each title out again for every measurement (a tenth of opening a
    // short list went into it).
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        if (logicalIndex < 0)
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (logicalIndex >= sections_.size())
            sections_.resize(logicalIndex + 1);
        QSize& s = sections_[logicalIndex];
        if (!s.isValid())
            s = QHeaderView::sectionSizeFromContents(logicalIndex);
        return s;
    }

private:
    mutable QSize hint_;
    mutable QVector<QSize> sections_;
};

// ---- grid --------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    footer_ = new GridFooter(this);
    footer_->hide();
    model_ = new ColumnModel(this);
    setVerticalHeader(new RowNumberHeader(this));
    setHorizontalHeader(new TitleHeader(this));
    setModel(model_);
    auto* cells = new GridCellDelegate(this);
    setItemDelegate(cells);
    connect(cells, &GridCellDelegate::figureCut, this, &TDBGrid::fitLater);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    // The grid lines are drawn by paintEvent, one solid line per row and column.
    setShowGrid(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        SortByColumnTitle(c);
        emit TitleBtnClick(c);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) { viewCurrentChanged(cur); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TDBGrid::sectionResized);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { dataSetChanged(Change::Reset); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { dataSetChanged(Change::Removed); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { dataSetChanged(Change::Inserted); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { dataSetChanged(Change::Values); });
    fitRowNumbers();
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::setDataSet(TADOQuery* q)
{
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    model_->beginReset();
    query_ = q;
    model_->endReset();
    chosen_.forget();
    rowsShown_ = false;
    if (!q)
        return;
    connect(q, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // A list read again (or closed to be read again): its current row is
        // looked for among the new rows, unless one chosen before still is.
        if (rowsShown_ && !chosen_.isRemembered())
            chosen_.remember(*query_);
        model_->beginReset();
    });
    connect(q, &QAbstractItemModel::modelReset, this, [this] {
        model_->endReset();
        queryCurrentChanged(query_->RecNo());
        keepChosenRow(0, query_->RecordCount());
    });
    connect(q, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int a, int b) {
        if (a != b)
            forgetSums();
        else if (a < summedRows_) {
            sumRows(a, a + 1, -1);
            --summedRows_;
        }
        model_->beginRemove(a, b);
    });
    connect(q, &QAbstractItemModel::rowsRemoved, this, [this] { model_->endRemove(); });
    connect(q, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int a, int b) { model_->beginInsert(a, b); });
    connect(q, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int a, int b) {
        model_->endInsert(a, b);
        keepChosenRow(a, b + 1);
    });
    connect(q, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { model_->rowsChanged(a.row(), b.row()); });
    connect(q, &TADOQuery::currentChanged, this, [this](int row) {
        // Another row made current while the chosen one is looked for: that
        // one is chosen now.
        if (row != chosenWaitsAt_)
            chosen_.forget();
        queryCurrentChanged(row);
    });
    queryCurrentChanged(q->RecNo());
}

TColumnEh& TDBGrid::addColumn(const QString& field, const QString& title, int width)
{
    model_->beginAddColumn(columns_.size());
    TColumnEh c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    columns_.append(c);
    model_->endAddColumn();
    forgetSums();
    forgetFigures();
    {
        const QScopedValueRollback own(fitting_, true);
        setColumnWidth(columns_.size() - 1, width);
    }
    if (title.contains(u'|'))
        horizontalHeader()->setMinimumHeight(2 * (fontMetrics().height() + 4));
    static_cast<TitleHeader*>(horizontalHeader())->forget();
    return columns_.last();
}

void TDBGrid::setColumnVisible(int i, bool visible)
{
    columns_[i].Visible = visible;
    {
        const QScopedValueRollback own(fitting_, true);
        setColumnHidden(i, !visible);
    }
    static_cast<TitleHeader*>(horizontalHeader())->forget();
}

int TDBGrid::columnOfField(const QString& field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TDBGrid::RowCount() const { return model_->rowCount(); }

QVariant TDBGrid::RawValue(int viewRow, int column) const { return model_->raw(viewRow, column); }

QString TDBGrid::DisplayText(int viewRow, int column) const
{
    return ColumnModel::text(columns_[column], model_->raw(viewRow, column));
}

namespace {
// Valid UTF-8 as UTF-16 into out, which has room for as many units as in has
// bytes; -1 for anything QString::fromUtf8 might not take as it stands (a bad
// or overlong sequence, a byte order mark, a noncharacter), which is then left
// to it.
qsizetype utf8ToUtf16(std::string_view in, char16_t* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = p + in.size();
    char16_t* o = out;
    const auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            *o++ = char16_t(b);
            ++p;
        } else if (b >= 0xC2 && b < 0xE0) {
            if (end - p < 2 || !follows(p[1]))
                return -1;
            *o++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            if (end - p < 3 || !follows(p[1]) || !follows(p[2]))
                return -1;
            const unsigned c = ((b & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            if (c < 0x800 || (c >= 0xD800 && c < 0xE000) || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE
                || (c == 0xFEFF && o == out))
                return -1;
            *o++ = char16_t(c);
            p += 3;
        } else if (b >= 0xF0 && b < 0xF5) {
            if (end - p < 4 || !follows(p[1]) || !follows(p[2]) || !follows(p[3]))
                return -1;
            const char32_t c = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            if (c < 0x10000 || c > 0x10FFFF || (c & 0xFFFE) == 0xFFFE)
                return -1;
            *o++ = QChar::highSurrogate(c);
            *o++ = QChar::lowSurrogate(c);
            p += 4;
        } else {
            return -1;
        }
    }
    return o - out;
}

// A whole number as QString::number writes it, backwards from end; returns
// its first unit.
char16_t* writeInteger(qint64 v, char16_t* end)
{
    quint64 a = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    char16_t* p = end;
    do {
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a);
    if (v < 0)
        *--p = u'-';
    return p;
}
}

GridRowTexts::GridRowTexts(const TDBGrid* grid, const QList<int>& columns) : grid_(grid), columns_(columns)
{
    for (int c : columns_)
        fields_ << grid_->model_->fields.value(c, -1);
    if (grid_->query_)
        cells_.resize(size_t(grid_->query_->FieldNames().size()));
    buffer_.resize(64);
}

void GridRowTexts::setRow(int viewRow) { setSourceRow(grid_->model_->source(viewRow)); }

void GridRowTexts::setSourceRow(int source)
{
    hasRow_ = grid_->query_ && source >= 0;
    if (hasRow_)
        grid_->query_->RawRow(source, cells_.data());
}

bool GridRowTexts::storedText(int i, std::string_view& bytes) const
{
    const int f = fields_[i];
    if (!hasRow_ || f < 0)
        return false;
    const RowStore::Cell& v = cells_[size_t(f)];
    const TColumnEh& c = grid_->columns_[columns_[i]];
    if (v.type != RowStore::Cell::Text || c.kind == TColumnEh::Money || c.Decimals >= 0)
        return false;
    bytes = v.bytes;
    return true;
}

QStringView GridRowTexts::text(int i)
{
    const int f = fields_[i];
    if (!hasRow_ || f < 0)
        return {};
    const TColumnEh& c = grid_->columns_[columns_[i]];
    const RowStore::Cell& v = cells_[size_t(f)];
    // The values a list holds by the million take the short way; the texts
    // are those ColumnModel::text gives, which makes every other value.
    switch (v.type) {
    case RowStore::Cell::Null:
        return {};
    case RowStore::Cell::Text:
        if (c.kind == TColumnEh::Money || c.Decimals >= 0)
            break;
        if (buffer_.size() < v.bytes.size())
            buffer_.resize(v.bytes.size());
        if (const qsizetype n = utf8ToUtf16(v.bytes, buffer_.data()); n >= 0)
            return QStringView(buffer_.data(), n);
        break;
    case RowStore::Cell::Integer:
    case RowStore::Cell::Real:
        if (c.kind == TColumnEh::Money) {
            const Money m = v.type == RowStore::Cell::Integer ? Money::fromInt(v.integer) : Money::fromDouble(v.real);
            return QStringView(buffer_.data(), MoneyDisplayText(m, buffer_.data()));
        }
        if (v.type == RowStore::Cell::Integer && c.Decimals < 0) {
            char16_t* const end = buffer_.data() + 32;
            return QStringView(writeInteger(v.integer, end), end);
        }
        break;
    default:
        break;
    }
    other_ = TDBGrid::ColumnModel::text(c, RowStore::toVariant(v));
    return other_;
}

int TDBGrid::SourceRow(int viewRow) const { return model_->source(viewRow); }

int TDBGrid::ViewRow(int sourceRow) const { return model_->view(sourceRow); }

int TDBGrid::CurrentViewRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

bool TDBGrid::HasFooter() const
{
    for (const TColumnEh& c : columns_)
        if (c.footer != TColumnEh::NoFooter)
            return true;
    return false;
}

Money FooterMoney(const RowStore::Cell& c)
{
    switch (c.type) {
    case RowStore::Cell::Integer: return Money::fromInt(c.integer);
    case RowStore::Cell::Real: return Money::fromDouble(c.real);
    case RowStore::Cell::Null: return Money();
    default: return Money::fromVariant(RowStore::toVariant(c));
    }
}

void TDBGrid::sumRows(int from, int to, int sign) const
{
    const int n = columns_.size();
    footerSums_.resize(n);
    footerOverflow_.resize(n);
    // The summed columns and their fields, found once.
    QVarLengthArray<std::pair<int, int>, 8> summed;
    for (int c = 0; c < n; ++c) {
        const int f = model_->fields.value(c, -1);
        if (columns_[c].footer == TColumnEh::FooterSum && f >= 0)
            summed.append({c, f});
    }
    if (summed.isEmpty() || from >= to)
        return;
    // Row by row, each row's values read once: a row's values lie together,
    // and reading one value passes every value before it.
    std::vector<RowStore::Cell> cells(static_cast<size_t>(query_->FieldNames().size()));
    for (int r = from; r < to; ++r) {
        query_->RawRow(r, cells.data());
        for (const auto& [c, f] : summed) {
            if (footerOverflow_[c])
                continue;
            try {
                const Money m = FooterMoney(cells[size_t(f)]);
                footerSums_[c] = sign > 0 ? footerSums_[c] + m : footerSums_[c] - m;
            } catch (const MoneyOverflow&) {
                // beyond what the books hold: no sum rather than a wrong one
                footerOverflow_[c] = true;
            }
        }
    }
}

void TDBGrid::forgetSums()
{
    summedRows_ = 0;
    footerSums_.clear();
    footerOverflow_.clear();
}

QString TDBGrid::FooterText(int column) const
{
    const TColumnEh& c = columns_[column];
    switch (c.footer) {
    case TColumnEh::NoFooter: return QString();
    case TColumnEh::FooterText: return c.FooterValue;
    case TColumnEh::FooterCount: return QString::number(RowCount());
    case TColumnEh::FooterSum: {
        // The rows read since the last paint are added to the sums; the
        // others were summed before.
        const int rows = query_ ? query_->RecordCount() : 0;
        if (summedRows_ < rows) {
            sumRows(summedRows_, rows, 1);
            summedRows_ = rows;
        }
        if (footerOverflow_.value(column))
            return QString();
        const Money sum = footerSums_.value(column);
        return c.kind == TColumnEh::Money ? MoneyDisplayText(sum.toVariant()) : sum.text();
    }
    }
    return QString();
}

void TDBGrid::dataSetChanged(Change change)
{
    switch (change) {
    case Change::Reset:
    case Change::Values:
        forgetSums();
        forgetFigures();
        break;
    case Change::Removed:
        // The rows measured stay measured; the one that went may have been the widest.
        measuredRows_ = std::min(measuredRows_, RowCount());
        break;   // the sums follow the rows one by one
    case Change::Inserted:
        break;
    }
    fitRowNumbers();
    {
        // Rows read on behind a long list: their figures are measured a part
        // at a time, not all in the turn that took them in, which would keep a
        // key the clerk pressed waiting.
        const QScopedValueRollback later(figuresLater_, change == Change::Inserted);
        fitColumnsToContent();
    }
    // A list read again, or a row changed by its entry dialog, keeps the
    // order the user chose. Rows read on go into their places among the
    // sorted ones; a row removed leaves the others in order.
    if (sortColumn_ >= 0 && sortColumn_ < columns_.size() && !resorting_ && change != Change::Removed) {
        resorting_ = true;
        const int keep = query_ ? query_->RecNo() : -1;
        // The current row of a list read again is shown where the order puts
        // it; a row in sight stays in sight however the rows read on or a
        // changed value move it.
        const bool show = change == Change::Reset || currentRowInSight();
        if (change == Change::Inserted && model_->sortedRows > 0)
            model_->mergeNewRows(sortOrder_);
        else
            model_->sortBy(sortColumn_, sortOrder_);
        if (keep >= 0)
            queryCurrentChanged(keep);
        if (show && change == Change::Inserted)
            showCurrentRowOnLayout();
        else if (show)
            showCurrentRow();
        resorting_ = false;
    }
    if (HasFooter())
        footer_->update();
}

void TDBGrid::setRowNumberTitle(const QString& title)
{
    auto* rows = static_cast<RowNumberHeader*>(verticalHeader());
    rows->title = title;
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->setText(title);
        if (!corner->findChild<RowNumberCorner*>())
            new RowNumberCorner(corner, rows);
        corner->update();
    }
    fitRowNumbers();
}

void TDBGrid::fitRowNumbers()
{
    // The row-number column takes the width of the largest number it shows.
    const int w = static_cast<RowNumberHeader*>(verticalHeader())->widthFor(RowCount());
    if (verticalHeader()->width() != w || verticalHeader()->minimumWidth() != w)
        verticalHeader()->setFixedWidth(w);
}

namespace {
// The model of a goods item ("ALN-AL00 12+512G 雅川青") is what tells two
// phones of one name apart: its column shows its values whole where the
// figures leave it the room.
bool showsWhole(const TColumnEh& c) { return c.Title == QStringLiteral("型号规格"); }
bool isFigure(const TColumnEh& c) { return c.kind != TColumnEh::Text; }
}

void TDBGrid::forgetFigures()
{
    widestFigure_.clear();
    measuredRows_ = 0;
}

bool TDBGrid::measureFigures(int most)
{
    const int rows = query_ ? query_->RecordCount() : 0;
    if (widestFigure_.size() != columns_.size()) {
        widestFigure_.fill(0, columns_.size());
        measuredRows_ = 0;
    }
    if (measuredRows_ >= rows)
        return false;
    const int end = rows - measuredRows_ <= most ? rows : measuredRows_ + most;
    bool grew = false;
    QList<int> figures;
    for (int c = 0; c < columns_.size(); ++c)
        if (isFigure(columns_[c]))
            figures << c;
    if (!figures.isEmpty()) {
        if (!figureFont_)
            figureFont_ = std::make_unique<TextWidths>(font(), this);
        // Every row, not only those in sight: a figure scrolled to later is
        // as wide as the column it comes into. Each row's values are read
        // once and their texts written into one buffer.
        GridRowTexts texts(this, figures);
        for (int r = measuredRows_; r < end; ++r) {
            texts.setSourceRow(r);
            for (int i = 0; i < figures.size(); ++i) {
                double& widest = widestFigure_[figures[i]];
                const double w = figureFont_->width(texts.text(i));
                if (w > widest) {
                    widest = w;
                    grew = true;
                }
            }
        }
    }
    measuredRows_ = end;
    return grew;
}

void TDBGrid::measureFiguresLater()
{
    if (figuresPending_)
        return;
    figuresPending_ = true;
    QTimer::singleShot(0, this, [this] {
        figuresPending_ = false;
        // Some 20,000 rows, a few milliseconds.
        const bool grew = measureFigures(20000);
        if (query_ && measuredRows_ < query_->RecordCount())
            measureFiguresLater();
        if (grew) {
            const QScopedValueRollback later(figuresLater_, true);
            fitColumnsToContent();
        }
    });
}

int TDBGrid::FigureWidth(int column)
{
    if (figuresLater_ && !widestFigure_.isEmpty())
        measureFiguresLater();
    else
        measureFigures();
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    if (!figureFont_)
        figureFont_ = std::make_unique<TextWidths>(font(), this);
    const double widest = std::max(widestFigure_.value(column), figureFont_->width(FooterText(column)));
    return std::max(int(std::ceil(widest)) + margin, horizontalHeader()->sectionSizeHint(column));
}

int TDBGrid::columnRoom() const
{
    int room = viewport()->width();
    const QScrollBar* bar = verticalScrollBar();
    if (!bar->isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && verticalHeader()->length() > viewport()->height())
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return room;
}

void TDBGrid::fitLater()
{
    if (fitPending_)
        return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitColumnsToContent();
    });
}

void TDBGrid::fitColumnsToContent()
{
    // Figure columns (money, quantities) are as wide as their widest value,
    // their total and their title: a figure is never cut. Text columns are
    // widened from their declared width to what their titles and the values
    // on the screen need (a model "ALN-AL00 12+256GB", an operator
    // "系统管理员"). The window opens, or grows, as wide as that takes, as far
    // as the screen allows. A list that then fits the grid keeps fitting, as a
    // printed list fits its page: the figures keep all of theirs; the model
    // columns take all they need of what is left beside the other text
    // columns, which give up the part of their declared width their values do
    // not need; those share the rest, each held to one width, the largest at
    // which the columns fill the grid, and those narrower keep all of theirs.
    // Where that is still too wide, the text columns, the models with the
    // others, give up their declared width too, down to their titles and
    // footers, each held to one width, before any amount leaves the grid: a
    // long goods name is cut off with "…" (its tooltip shows it whole) rather
    // than push 利润 or 提成 out of sight. Only a list wider than the grid even
    // then scrolls sideways: its values show whole, up to half the grid a
    // column. The grid's room is what is left beside the vertical scroll bar,
    // also the one the rows are about to need.
    if (!isVisible() || columns_.isEmpty() || fitting_)
        return;
    const QScopedValueRollback own(fitting_, true);
    userWidth_.resize(columns_.size());
    const int first = std::max(0, verticalHeader()->visualIndexAt(0));
    int last = verticalHeader()->visualIndexAt(viewport()->height() - 1);
    if (last < 0)
        last = std::min(RowCount(), first + 100) - 1;
    const QFontMetricsF fm(font());
    // Measured as the cells lay their texts out to draw them: each text is
    // shaped once for both.
    const auto* cells = qobject_cast<const GridCellDelegate*>(itemDelegate());
    // The cell keeps a margin on both sides and its grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int n = columns_.size();
    // least: the declared width (or the user's), need: what the values in
    // sight and the title need, full: the larger of the two; lowest: the
    // least a text column gives up to in a list that fits: its declared
    // width, or what its values need where that is less; tightest: the least it
    // gives up to before an amount leaves the grid: its title and footer.
    QVector<int> least(n, 0), need(n, 0), full(n, 0), lowest(n, 0), tightest(n, 0);
    int fixed = 0, wanted = 0;
    for (int c = 0; c < n; ++c) {
        if (isColumnHidden(c))
            continue;
        least[c] = userWidth_[c] ? columnWidth(c) : columns_[c].Width;
        if (isFigure(columns_[c])) {
            least[c] = std::max(least[c], FigureWidth(c));
            fixed += least[c];
            continue;
        }
        // A count in a text column's footer is a figure too; a footer's
        // label ("商品合计：") is kept whole when the column gives up width.
        const int footer = int(std::ceil(fm.horizontalAdvance(FooterText(c)))) + margin;
        const bool figureFooter = columns_[c].footer == TColumnEh::FooterCount || columns_[c].footer == TColumnEh::FooterSum;
        if (figureFooter)
            least[c] = std::max(least[c], footer);
        qreal text = 0;
        for (int r = first; r <= last; ++r)
            text = std::max(text, cells ? cells->TextWidth(DisplayText(r, c), font())
                                        : fm.horizontalAdvance(DisplayText(r, c)));
        const int title = horizontalHeader()->sectionSizeHint(c);
        need[c] = std::max({figureFooter ? footer : 0, int(std::ceil(text)) + margin, title});
        full[c] = std::max(least[c], need[c]);
        lowest[c] = userWidth_[c] ? least[c] : std::min(least[c], need[c]);
        tightest[c] = userWidth_[c] ? least[c] : std::min(lowest[c], std::max(title, footer));
        wanted += full[c];
    }
    growWindowBy(fixed + wanted - columnRoom());
    const int room = columnRoom();
    int atLowest = 0, atTightest = 0;
    for (int c = 0; c < n; ++c)
        if (full[c] > 0) {
            atLowest += lowest[c];
            atTightest += tightest[c];
        }
    // The text columns share what the figures leave: from what their values
    // need down to their declared widths, or further down to their titles.
    const bool fits = fixed + atLowest <= room;
    const bool shares = fits || fixed + atTightest <= room;
    const QVector<int>& bottom = fits ? lowest : shares ? tightest : least;
    QVector<int> top = full;
    // The models go first in a list that fits or scrolls; where the text gives
    // up its declared width, they give up theirs with the others.
    auto goesFirst = [&](int c) { return full[c] > 0 && showsWhole(columns_[c]) && (fits || !shares); };
    int widest = 0;
    for (int c = 0; c < n; ++c) {
        if (full[c] == 0)
            continue;
        if (shares && !fits)
            top[c] = std::max(tightest[c], need[c]);
        if (!goesFirst(c))
            widest = std::max(widest, top[c]);
    }
    QVector<int> width = least;
    // The models take what they need of what the figures and the other text
    // columns at their lowest leave; in a list that scrolls, all they need.
    int left = room - fixed - atLowest;
    for (int c = 0; c < n; ++c)
        if (goesFirst(c)) {
            width[c] = fits ? std::min(full[c], lowest[c] + left) : std::min(full[c], std::max(least[c], room));
            if (fits)
                left -= width[c] - lowest[c];
        }
    auto widthAt = [&](int c, int cap) { return std::max(bottom[c], std::min(top[c], cap)); };
    auto sumAt = [&](int cap) {
        int sum = fixed;
        for (int c = 0; c < n; ++c)
            if (full[c] > 0)
                sum += goesFirst(c) ? width[c] : widthAt(c, cap);
        return sum;
    };
    int cap = room / 2;
    if (shares) {
        int lo = 0, hi = widest;   // the columns fit at lo
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (sumAt(mid) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        cap = lo;
    }
    for (int c = 0; c < n; ++c)
        if (full[c] > 0 && !goesFirst(c))
            width[c] = widthAt(c, cap);
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c) && width[c] > 0 && width[c] != columnWidth(c))
            setColumnWidth(c, width[c]);
}

void TDBGrid::sectionResized(int column, int oldSize, int newSize)
{
    // A width set by the user dragging a title's edge: the least the column
    // keeps from now on (a figure column's values still widen it again).
    if (fitting_ || oldSize == 0 || newSize == 0 || column < 0 || column >= columns_.size())
        return;
    userWidth_.resize(columns_.size());
    userWidth_[column] = true;
    if (isFigure(columns_[column]))
        fitLater();
}

void TDBGrid::growWindowBy(int more)
{
    // Only a window the user has not maximized, that can grow, on its screen's
    // free area; it moves left where its right edge would leave the screen.
    QWidget* w = window();
    if (more <= 0 || w == this || w->isMaximized() || w->isFullScreen() || w->width() >= w->maximumWidth())
        return;
    const QScreen* screen = w->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    more = std::min({more, free.width() - frame.width(), w->maximumWidth() - w->width()});
    if (more <= 0)
        return;
    // A window not shown yet is placed when it is shown.
    const int over = frame.right() + more - free.right();
    if (over > 0 && w->isVisible())
        w->move(std::max(free.left(), frame.left() - over), frame.top());
    w->resize(w->width() + more, w->height());
}

bool TDBGrid::rowsFillViewport() const
{
    return isVisible() && verticalHeader()->visualIndexAt(viewport()->height() - 1) >= 0;
}

void TDBGrid::doItemsLayout()
{
    const bool outOfSight = appendedOutOfSight_;
    appendedOutOfSight_ = false;
    model_->pendingChange = false;
    if (!outOfSight) {
        QTableView::doItemsLayout();
    } else {
        // Rows read on below a full screen: the scroll bar and the row numbers
        // take them in, and the rows in sight are not painted again (a long
        // list read while idle would otherwise repaint the screen at every step).
        updateGeometries();
    }
    if (showCurrentOnLayout_) {
        showCurrentOnLayout_ = false;
        showCurrentRow(true);
    }
}

void TDBGrid::showCurrentRowOnLayout()
{
    // The rows read on ask for a layout of their own; it comes once the
    // events in hand are done, however many batches came before it.
    showCurrentOnLayout_ = true;
    scheduleDelayedItemsLayout();
}

void TDBGrid::updateGeometries()
{
    // A window declaring its columns one by one would otherwise lay out the
    // titles again for each of them before it is even shown; showing the grid
    // lays it out once.
    if (!isVisible())
        return;
    // The table view lays out its headers through the viewport margins; the
    // footer takes the bottom margin on top of those.
    const int h = HasFooter() ? fontMetrics().height() + 8 : 0;
    QTableView::updateGeometries();
    QMargins m = viewportMargins();
    if (m.bottom() != h) {
        m.setBottom(h);
        setViewportMargins(m);
    }
    if (h) {
        const QRect vp = viewport()->geometry();
        footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
        footer_->show();
    } else {
        footer_->hide();
    }
}

void TDBGrid::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    rowsShown_ = rowsShown_ || (query_ && query_->Active());
    // The lines between the cells, where the table view would put them: under
    // each row and at the right of each column, as far as the cells reach.
    // Filled as one-pixel rectangles: the table view strokes each of them as a
    // path, which cost a large part of painting a page of rows.
    QHeaderView* rows = verticalHeader();
    QHeaderView* cols = horizontalHeader();
    if (rows->count() == 0 || cols->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const QRect area = e->rect();
    const int bottom = std::min(area.bottom(), rows->length() - rows->offset() - 1);
    const int right = std::min(area.right(), cols->length() - cols->offset() - 1);
    if (bottom < area.top() || right < area.left())
        return;
    QPainter p(viewport());
    const int firstRow = std::max(0, rows->visualIndexAt(area.top()));
    const int lastRow = rows->visualIndexAt(bottom) < 0 ? rows->count() - 1 : rows->visualIndexAt(bottom);
    for (int v = firstRow; v <= lastRow; ++v) {
        const int r = rows->logicalIndex(v);
        if (rows->isSectionHidden(r))
            continue;
        const int y = rows->sectionViewportPosition(r) + rows->sectionSize(r) - 1;
        p.fillRect(QRect(area.left(), y, right - area.left() + 1, 1), colour);
    }
    const int firstCol = std::max(0, cols->visualIndexAt(area.left()));
    const int lastCol = cols->visualIndexAt(right) < 0 ? cols->count() - 1 : cols->visualIndexAt(right);
    for (int v = firstCol; v <= lastCol; ++v) {
        const int c = cols->logicalIndex(v);
        if (cols->isSectionHidden(c))
            continue;
        const int x = cols->sectionViewportPosition(c) + cols->sectionSize(c) - 1;
        p.fillRect(QRect(x, area.top(), 1, bottom - area.top() + 1), colour);
    }
}

void TDBGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // The grid's or its viewport's width changed (the window was resized, a
    // scroll bar came or went): the columns share the room they now have.
    if (e->size().width() != e->oldSize().width())
        fitColumnsToContent();
}

void TDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // A figure at the edge is drawn in the part of its cell in sight: moved
    // sideways, the cells are drawn again rather than shifted.
    if (dx != 0)
        viewport()->update();
}

void TDBGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        figureFont_.reset();
        forgetFigures();
    }
}

void TDBGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    updateGeometries();
    fitColumnsToContent();
    if (showCurrentOnShow_)
        showCurrentRow();
}

void TDBGrid::SortByColumnTitle(int column)
{
    if (column < 0 || column >= columns_.size())
        return;
    const Qt::SortOrder order = lastOrder_.contains(column) && lastOrder_[column] == Qt::AscendingOrder
        ? Qt::DescendingOrder : Qt::AscendingOrder;
    lastOrder_[column] = order;
    sortColumn_ = column;
    sortOrder_ = order;
    const int keep = query_ ? query_->RecNo() : -1;
    model_->sortBy(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    static_cast<TitleHeader*>(horizontalHeader())->forget();   // the indicator takes room in its title
    if (keep >= 0)
        queryCurrentChanged(keep);
    showCurrentRow();
}

void TDBGrid::showCurrentRow(bool laidOut)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (!selectionModel()->isRowSelected(current.row()))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showCurrentOnShow_ = !isVisible();
    if (showCurrentOnShow_)
        return;
    // The scroll bar must know the rows as they are now, not as the last layout left them.
    if (!laidOut)
        updateGeometries();
    if (currentRowInSight())
        return;
    const int across = horizontalScrollBar()->value();
    scrollTo(current, QAbstractItemView::PositionAtCenter);
    horizontalScrollBar()->setValue(across);
}

bool TDBGrid::currentRowInSight() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !isVisible())
        return false;
    const int y = rowViewportPosition(current.row());
    return y >= 0 && y + rowHeight(current.row()) <= viewport()->height();
}

QItemSelectionModel::SelectionFlags TDBGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A ctrl click does not take the highlight off the chosen row: the list
    // keeps a current row while it has rows, and the buttons act on it.
    const QItemSelectionModel::SelectionFlags f = QTableView::selectionCommand(index, event);
    if (index.isValid() && f & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return f;
}

void TDBGrid::keepChosenRow(int from, int to)
{
    // A list closed goes on looking in its next reading.
    if (!chosen_.isRemembered() || !query_ || !query_->Active())
        return;
    const int row = chosen_.find(*query_, from, to);
    if (row < 0 && query_->CanFetchMore()) {
        chosenWaitsAt_ = query_->RecNo();
        return;
    }
    chosen_.forget();
    chosenWaitsAt_ = -1;
    if (row >= 0)
        query_->setRecNo(row);
    showCurrentRow();
}

void TDBGrid::mousePressEvent(QMouseEvent* e)
{
    // A click chooses its row, also the one that is current already.
    if (indexAt(e->position().toPoint()).isValid())
        chosen_.forget();
    QTableView::mousePressEvent(e);
}

QModelIndex TDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    const bool amongRows = action == MoveUp || action == MoveDown || action == MovePageUp || action == MovePageDown ||
                           ((action == MoveHome || action == MoveEnd) && modifiers & Qt::ControlModifier);
    if (to.isValid() && amongRows)
        chosen_.forget();
    return to;
}

void TDBGrid::queryCurrentChanged(int row)
{
    if (syncing_ || model_->resetting)
        return;
    syncing_ = true;
    if (row < 0)
        setCurrentIndex(QModelIndex());
    else
        setCurrentIndex(model_->index(model_->view(row), 0));
    syncing_ = false;
}

void TDBGrid::viewCurrentChanged(const QModelIndex& current)
{
    // While a row goes, the view steps past it on its own; the dataset keeps its
    // place (the row after the removed one) and tells the grid after the removal.
    if (syncing_ || !query_ || !current.isValid() || model_->removingSource >= 0 || model_->removingAll)
        return;
    syncing_ = true;
    query_->setRecNo(model_->source(current.row()));
    syncing_ = false;
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    QTableView::mouseDoubleClickEvent(e);
    if (i.isValid())
        emit DblClick();
}

bool LocateRow(TADOQuery* q, const QString& field, const QString& value)
{
    q->FetchAll();
    const int f = q->FieldIndex(field);
    if (f < 0)
        return false;
    for (int r = 0; r < q->RecordCount(); ++r) {
        if (q->data(q->index(r, f)).toString().compare(value, Qt::CaseInsensitive) == 0) {
            q->setRecNo(r);
            return true;
        }
    }
    return false;
}
