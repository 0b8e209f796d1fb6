/*
 * Maps each document line table to its key, draft marker, date stamp, close question and whether
 * its lines carry amounts. It then runs count, sum, select and delete statements over the unsaved
 * lines of one number on this computer. Every statement shares draftCondition with the single
 * bound value Key(number), so the window's grid, its totals and its deletion see the same rows.
 */
#include "UnsavedLines.h"
#include "ComputerName.h"
#include "MessageService.h"
#include "Sql.h"
#include "yldata.h"

namespace {
struct LineTable {
    const char* table;
    const char* key;
    const char* stamp;
    const char* question;
    bool amount;
};
const LineTable kTables[] = {
    {"rkinfo", "rkid", "rkrq", "当前入库单据还未保存，是否要保存？", true},
    {"thinfo", "thid", "thrq", "当前采购退货单据还未保存，是否要保存？", true},
    {"xsinfo", "xsid", "xsrq", "当前销售出库单据还未保存，是否要保存？", true},
    {"xsthinfo", "tsid", "tsrq", "当前销售退货单据还未保存，是否要保存？", true},
    {"dbinfo", "dbid", "dbrq", "当前调拨单据还未保存，是否要保存？", false},
    {"pddinfo", "pddh", "pdrq", "当前库存盘点单据还未保存，是否要保存？", false},
    {"ghsjbinfo", "djid", "kdrq", "当前供货商价保单据还未保存，是否要保存？", true},
    {"ghsflinfo", "djid", "kdrq", "当前供货商返利单据还未保存，是否要保存？", true},
    {"khjbinfo", "djid", "kdrq", "当前客户价保单据还未保存，是否要保存？", true},
    {"khflinfo", "djid", "kdrq", "当前客户返利单据还未保存，是否要保存？", true},
};
}

UnsavedLines::UnsavedLines(const QString& lineTable)
{
    for (const LineTable& t : kTables) {
        // The name matches without regard to case, but the stored names are the table's own
        // spellings; an unknown name ends the loop and throws.
        if (lineTable.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0) {
            table_ = QString::fromLatin1(t.table);
            key_ = QString::fromLatin1(t.key);
            bak_ = key_ + QStringLiteral("_bak");
            stamp_ = QString::fromLatin1(t.stamp);
            question_ = QString::fromUtf8(t.question);
            hasAmount_ = t.amount;
            return;
        }
    }
    throw DbError(QStringLiteral("未知的明细表：") + lineTable);
}

QString UnsavedLines::Key(const QString& number) { return Key(number, ReadComputerName()); }
// Plain concatenation: number RK001 on computer PC1 gives RK001PC1.
QString UnsavedLines::Key(const QString& number, const QString& computerName) { return number + computerName; }

QString UnsavedLines::draftCondition() const
{
    // A saved line has a non-empty stamp, so stamp = '' keeps it out even when its _bak equals the
    // key.
    return bak_ + QStringLiteral(" = ? and ") + stamp_ + QStringLiteral(" = ''");
}

QString UnsavedLines::selectSql() const
{
    return QStringLiteral("select * from ") + table_ + QStringLiteral(" where ") + draftCondition() +
           QStringLiteral(" order by ID");
}

void UnsavedLines::open(TADOQuery* q, const QString& number) const
{
    q->setSQL(selectSql(), selectParams(number));
    q->Open();
}

qint64 UnsavedLines::count(const QString& number) const
{
    return Sql::count(QStringLiteral("select count(*) from ") + table_ + QStringLiteral(" where ") + draftCondition(),
                      {Key(number)});
}

Money UnsavedLines::total(const QString& number) const
{
    // Tables without an amount column are answered without a query; for the others, coalesce turns
    // a sum over no lines into 0.
    if (!hasAmount_)
        return Money();
    return Money::fromVariant(Sql::scalar(QStringLiteral("select coalesce(sum(zje),0) from ") + table_ +
                                              QStringLiteral(" where ") + draftCondition(),
                                          {Key(number)}));
}

int UnsavedLines::deleteAll(const QString& number) const
{
    QSqlQuery q = Sql::exec(QStringLiteral("delete from ") + table_ + QStringLiteral(" where ") + draftCondition(),
                            {Key(number)});
    return Sql::affected(q);
}

bool ConfirmDraftOnClose(const UnsavedLines& lines, const QString& number, int gridRows,
                         const std::function<bool()>& completeAndSave)
{
    if (gridRows <= 0)
        return true;
    const int answer = MessageBox(lines.closeQuestion(), QStringLiteral("提示"), Mb::YesNoCancel | Mb::IconQuestion);
    // Yes without a save function keeps the window open; any answer other than Yes or No, such as
    // Cancel, also returns false.
    if (answer == Mb::IdYes)
        return completeAndSave ? completeAndSave() : false;
    if (answer == Mb::IdNo) {
        lines.deleteAll(number);
        return true;
    }
    return false;
}
