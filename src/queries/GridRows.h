#pragma once
// The rows of a list grid in the order the grid shows them (after a title-click
// sort), with every field of its dataset: what a printed list runs over.
#include <QAbstractTableModel>

class TDBGrid;

class GridRows : public QAbstractTableModel {
public:
    explicit GridRows(const TDBGrid* grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    const TDBGrid* grid_;
};
