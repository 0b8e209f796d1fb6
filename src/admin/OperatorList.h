#pragma once
// The one-column operator list that the rights window and the add/delete
// dialog show beside their controls.
#include <QStandardItemModel>
#include <QTableView>

namespace OperatorList {
inline QString Selected(const QTableView* grid, const QStandardItemModel* list)
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? list->item(i.row(), 0)->text() : QString();
}

inline void Select(QTableView* grid, const QStandardItemModel* list, const QString& name)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->text() == name) {
            grid->setCurrentIndex(list->index(r, 0));
            return;
        }
}
}
