/*
 * Appends 个月 to the base display text of month counts, and cellText reads a cell through the same
 * path.
 */
#include "MonthsDelegate.h"

QString MonthsDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const QString t = QStyledItemDelegate::displayText(value, locale);
    // An empty cell stays empty instead of showing a bare 个月.
    return t.isEmpty() ? t : t + QStringLiteral("个月");
}

QString MonthsDelegate::cellText(const QModelIndex& i) const { return displayText(i.data(Qt::DisplayRole), QLocale()); }
