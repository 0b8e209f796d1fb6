/*
 * Presents a list grid as a read-only table model: row count and order come from the grid, fields
 * and headers from its dataset.
 */
#include "GridRows.h"
#include "TDBGrid.h"
#include "yldata.h"

GridRows::GridRows(const TDBGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int GridRows::rowCount(const QModelIndex& parent) const
{
    // With no dataset bound yet, the model has no rows or columns.
    return parent.isValid() || !grid_->DataSet() ? 0 : grid_->RowCount();
}

int GridRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !grid_->DataSet() ? 0 : grid_->DataSet()->columnCount();
}

QVariant GridRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const TADOQuery* q = grid_->DataSet();
    // index.row() is the grid's shown position; SourceRow maps it to the dataset row, so a
    // title-click sort is followed.
    return q->data(q->index(grid_->SourceRow(index.row()), index.column()), role);
}

QVariant GridRows::headerData(int section, Qt::Orientation o, int role) const
{
    const TADOQuery* q = grid_->DataSet();
    return q ? q->headerData(section, o, role) : QVariant();
}
