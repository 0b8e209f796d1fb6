/*
 * End adds the months to the sale date, Verdict compares the intake date with that end, and Months
 * reads the months from kcxx by brand, model and colour.
 */
#include "RepairWarranty.h"
#include "Sql.h"

const QString RepairWarranty::InWarranty = QStringLiteral("在保修期内");
const QString RepairWarranty::OutOfWarranty = QStringLiteral("已过保修期");

QDate RepairWarranty::End(const QDate& saleDate, int months)
{
    // QDate moves to the last day of a shorter month by itself.
    return saleDate.addMonths(months);
}

QString RepairWarranty::Verdict(const QDate& saleDate, int months, const QDate& intakeDate)
{
    if (!saleDate.isValid() || !intakeDate.isValid())
        return OutOfWarranty;
    // E.g. sold 10 March with 12 months: the end is 10 March of the next year, and an intake on
    // that day is already out.
    return intakeDate >= End(saleDate, months) ? OutOfWarranty : InWarranty;
}

std::optional<int> RepairWarranty::Months(const GoodsKey& goods)
{
    const QVariant v = Sql::scalar(QStringLiteral("select bxsj from kcxx where pp = ? and xh = ? and ys = ?"),
                                   {goods.spmc, goods.xhgg, goods.ys});
    // A missing row and a NULL bxsj both give none.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}
