#pragma once
// A grid column of month counts reads "12个月", as the goods entry asks for the
// warranty: the goods lists and the stock-in goods selection.
#include "GridCellDelegate.h"

class MonthsDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    using GridCellDelegate::GridCellDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    QString cellText(const QModelIndex& i) const override;
};
