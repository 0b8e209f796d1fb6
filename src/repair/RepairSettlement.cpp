/*
 * Builds the operator's texts for the pick-up settlement from the advance, the total and the
 * balance. Refund decides between the refund and pay-more wording.
 */
#include "RepairSettlement.h"

QString RepairSettlement::Hint() const
{
    return (Refund() ? QStringLiteral("需退还〖") : QStringLiteral("需再补交〖")) + AmountText() + QStringLiteral("〗元！");
}

QString RepairSettlement::Question() const
{
    // E.g. advance 50.00, total 80.00: balance -30.00, so the question ends 需再补交〖30.00〗元.
    return QStringLiteral("总维修费【") + total_.text2() + QStringLiteral("】元，预收维修费〖") + advance_.text2() +
           (Refund() ? QStringLiteral("〗元，需退还顾客〖") : QStringLiteral("〗元，需再补交〖")) + AmountText() +
           QStringLiteral("〗元，是否确认？");
}

QString RepairSettlement::ChargesChanged(Money now) const
{
    return QStringLiteral("该维修单的收费已有变动，总维修费由【") + total_.text2() + QStringLiteral("】元变为【") +
           now.text2() + QStringLiteral("】元，请核对后重新确认！");
}
