/*
 * Registers the reprint handlers. A sale ("xsck") reprints its saved header's memos, plus the
 * agreement text under Meosellxy when SalesSave gives one. A return ("xsth") registers only its
 * header kind.
 */
#include "SalesReprints.h"
#include "ReprintKinds.h"
#include "SalesReturnSave.h"
#include "SalesSave.h"

namespace SalesReprints {
void Install()
{
    ReprintKinds::Register(QStringLiteral("xsck"), [](const QString& number, Money total) {
        ReprintKinds::Memos memos =
            DocumentReprint::Of(SalesSave::Frame().kind(), QStringLiteral("xsck")).MemosOf(number, total);
        if (const auto agreement = SalesSave::AgreementText())
            memos.append({QStringLiteral("Meosellxy"), *agreement});
        return memos;
    });
    ReprintKinds::RegisterHeader(QStringLiteral("xsth"), [] { return SalesReturnSave::Frame().kind(); });
}
}
