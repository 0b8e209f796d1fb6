#pragma once
// A grid column of month counts reads "12个月", as the goods entry asks for the
// warranty: the goods lists and the stock-in goods selection.
#include <QStyledItemDelegate>

class MonthsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
