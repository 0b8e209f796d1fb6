#include "Rights.h"
#include "DatabaseSetup.h"
#include "MessageService.h"
#include "Sql.h"
#include "share.h"

namespace {
// Throws DbError when the operator table cannot be read.
bool readRight(const QString& operatorName, const QString& rightColumn)
{
    // The column name comes from the program's fixed list, never from input.
    if (!RightColumns().contains(rightColumn))
        return false;
    const QVariant v = Sql::scalar(QStringLiteral("select ") + rightColumn +
                                   QStringLiteral(" from operator where czy=?"), {operatorName});
    return !v.isNull() && v.toInt() != 0;
}
}

bool OperatorHasRight(const QString& operatorName, const QString& rightColumn)
{
    try {
        return readRight(operatorName, rightColumn);
    } catch (const DbError&) {
        return false;
    }
}

bool CheckOperatorRight(const QString& rightColumn)
{
    try {
        if (readRight(CurrentOperator, rightColumn))
            return true;
    } catch (const DbError& e) {
        // A database that cannot be read is not a missing right: say what went wrong.
        ShowError(e.message());
        return false;
    }
    MessageBox(QStringLiteral("对不起，您没有这个权限！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    return false;
}
