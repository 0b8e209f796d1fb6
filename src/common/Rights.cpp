/*
 * Checks whether an operator has a right by reading that right's column from the operator table,
 * optionally telling the user when the answer is no.
 */
#include "Rights.h"
#include "DatabaseSetup.h"
#include "MessageService.h"
#include "Sql.h"
#include "share.h"

bool OperatorHasRight(const QString& operatorName, const QString& rightColumn)
{
    // The column name comes from the program's fixed list, never from input.
    if (!RightColumns().contains(rightColumn))
        return false;
    try {
        // Column names cannot be bound as parameters, so the column is concatenated into the
        // query, while the operator name is bound.
        const QVariant v = Sql::scalar(QStringLiteral("select ") + rightColumn +
                                       QStringLiteral(" from operator where czy=?"), {operatorName});
        // NULL or 0 means no right.
        return !v.isNull() && v.toInt() != 0;
    } catch (const DbError&) {
        // A database error counts as no right.
        return false;
    }
}

bool CheckOperatorRight(const QString& rightColumn)
{
    if (OperatorHasRight(CurrentOperator, rightColumn))
        return true;
    MessageBox(QStringLiteral("对不起，您没有这个权限！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    return false;
}
