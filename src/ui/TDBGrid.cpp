#include "TDBGrid.h"
#include "Money.h"
#include "yldata.h"
#include <QCollator>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

QString MoneyDisplayText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    const Money m = Money::fromVariant(v);
    if (m < Money())
        return QStringLiteral("-￥") + (-m).text2();
    return QStringLiteral("￥") + m.text2();
}

// ---- models ------------------------------------------------------------------

class TDBGrid::ColumnModel : public QAbstractTableModel {
public:
    explicit ColumnModel(TDBGrid* g) : QAbstractTableModel(g), grid(g) {}
    TDBGrid* grid;

    int rowCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() || !grid->query_ ? 0 : grid->query_->RecordCount();
    }
    int columnCount(const QModelIndex& p = {}) const override
    {
        return p.isValid() ? 0 : grid->columns_.size();
    }
    QVariant raw(int row, int col) const
    {
        return grid->query_ ? grid->query_->Value(row, grid->columns_[col].FieldName) : QVariant();
    }
    static QString text(const TColumnEh& c, const QVariant& v)
    {
        if (c.kind == TColumnEh::Money)
            return MoneyDisplayText(v);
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
        return QAbstractTableModel::headerData(s, o, role);
    }
    void reset() { beginResetModel(); endResetModel(); }
    // The grid forwards its dataset's changes through these.
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginRemove(int a, int b) { beginRemoveRows({}, a, b); }
    void beginInsert(int a, int b) { beginInsertRows({}, a, b); }
    void endInsert() { endInsertRows(); }
    void endRemove() { endRemoveRows(); }
    void rowChanged(int a, int b) { emit dataChanged(index(a, 0), index(b, columnCount() - 1)); }
    void beginAddColumn(int c) { beginInsertColumns({}, c, c); }
    void endAddColumn() { endInsertColumns(); }
};

class TDBGrid::SortModel : public QSortFilterProxyModel {
public:
    explicit SortModel(TDBGrid* g) : QSortFilterProxyModel(g), grid(g)
    {
        collator.setNumericMode(true);
        setSortRole(Qt::UserRole);
    }
    TDBGrid* grid;
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};

protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        const QVariant va = a.data(Qt::UserRole), vb = b.data(Qt::UserRole);
        if (grid->columns_[a.column()].kind != TColumnEh::Text) {
            bool oka = false, okb = false;
            const double da = va.toDouble(&oka), db = vb.toDouble(&okb);
            if (oka && okb)
                return da < db;
            return !oka && okb; // empty values first
        }
        return collator.compare(va.toString(), vb.toString()) < 0;
    }
};

// The footer line under the grid: texts such as "合计：", the row count or a sum,
// each under its column.
class GridFooter : public QWidget {
public:
    explicit GridFooter(TDBGrid* g) : QWidget(g), grid(g) {}
    TDBGrid* grid;

protected:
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
            const QRect r(h->sectionViewportPosition(c) + 3, 0, h->sectionSize(c) - 6, height());
            const bool right = grid->Columns()[c].kind != TColumnEh::Text;
            p.drawText(r, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), grid->FooterText(c));
        }
    }
};

// ---- grid --------------------------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    footer_ = new GridFooter(this);
    footer_->hide();
    model_ = new ColumnModel(this);
    proxy_ = new SortModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setDynamicSortFilter(true);
    setModel(proxy_);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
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
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(proxy_, &QAbstractItemModel::modelReset, this, &TDBGrid::refreshFooter);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &TDBGrid::refreshFooter);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &TDBGrid::refreshFooter);
    connect(proxy_, &QAbstractItemModel::dataChanged, this, &TDBGrid::refreshFooter);
}

void TDBGrid::setDataSet(TADOQuery* q)
{
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    query_ = q;
    model_->reset();
    if (!q)
        return;
    connect(q, &QAbstractItemModel::modelAboutToBeReset, this, [this] { model_->beginReset(); });
    connect(q, &QAbstractItemModel::modelReset, this, [this] { model_->endReset(); });
    connect(q, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int a, int b) { model_->beginRemove(a, b); });
    connect(q, &QAbstractItemModel::rowsRemoved, this, [this] { model_->endRemove(); });
    connect(q, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int a, int b) { model_->beginInsert(a, b); });
    connect(q, &QAbstractItemModel::rowsInserted, this, [this] { model_->endInsert(); });
    connect(q, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& a, const QModelIndex& b) { model_->rowChanged(a.row(), b.row()); });
    connect(q, &TADOQuery::currentChanged, this, &TDBGrid::queryCurrentChanged);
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
    setColumnWidth(columns_.size() - 1, width);
    if (title.contains(u'|'))
        horizontalHeader()->setMinimumHeight(2 * (fontMetrics().height() + 4));
    return columns_.last();
}

void TDBGrid::setColumnVisible(int i, bool visible)
{
    columns_[i].Visible = visible;
    setColumnHidden(i, !visible);
}

int TDBGrid::columnOfField(const QString& field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].FieldName.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TDBGrid::RowCount() const { return proxy_->rowCount(); }

QVariant TDBGrid::RawValue(int viewRow, int column) const
{
    return proxy_->index(viewRow, column).data(Qt::UserRole);
}

QString TDBGrid::DisplayText(int viewRow, int column) const
{
    return proxy_->index(viewRow, column).data(Qt::DisplayRole).toString();
}

int TDBGrid::SourceRow(int viewRow) const
{
    return proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
}

int TDBGrid::ViewRow(int sourceRow) const
{
    return proxy_->mapFromSource(model_->index(sourceRow, 0)).row();
}

int TDBGrid::CurrentViewRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

bool TDBGrid::HasFooter() const
{
    for (const TColumnEh& c : columns_)
        if (c.footer != TColumnEh::NoFooter)
            return true;
    return false;
}

QString TDBGrid::FooterText(int column) const
{
    const TColumnEh& c = columns_[column];
    switch (c.footer) {
    case TColumnEh::NoFooter: return QString();
    case TColumnEh::FooterText: return c.FooterValue;
    case TColumnEh::FooterCount: return QString::number(RowCount());
    case TColumnEh::FooterSum: {
        Money sum;
        for (int r = 0; r < RowCount(); ++r)
            sum += Money::fromVariant(RawValue(r, column));
        return c.kind == TColumnEh::Money ? MoneyDisplayText(sum.toVariant()) : sum.text();
    }
    }
    return QString();
}

void TDBGrid::refreshFooter()
{
    if (HasFooter())
        footer_->update();
}

void TDBGrid::updateGeometries()
{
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
    proxy_->sort(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    if (keep >= 0)
        queryCurrentChanged(keep);
}

void TDBGrid::queryCurrentChanged(int row)
{
    if (syncing_)
        return;
    syncing_ = true;
    if (row < 0)
        setCurrentIndex(QModelIndex());
    else
        setCurrentIndex(proxy_->mapFromSource(model_->index(row, 0)));
    syncing_ = false;
}

void TDBGrid::viewCurrentChanged(const QModelIndex& current)
{
    if (syncing_ || !query_ || !current.isValid())
        return;
    syncing_ = true;
    query_->setRecNo(proxy_->mapToSource(current).row());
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
    for (int r = 0; r < q->RecordCount(); ++r) {
        if (q->Value(r, field).toString().compare(value, Qt::CaseInsensitive) == 0) {
            q->setRecNo(r);
            return true;
        }
    }
    return false;
}
