#include "SalesReprints.h"
#include "SalesSave.h"

namespace SalesReprints {
DocumentReprint Sale()
{
    return DocumentReprint::Of(SalesSave::Frame().kind(), QStringLiteral("xsck"));
}

DocumentReprint SalesReturn()
{
    const QString key = QStringLiteral("tsid");
    QList<DocumentColumn> header =
        DocumentKind::PartnerHeader(key, QStringLiteral("kh"), QStringLiteral("shck"), QStringLiteral("tsrq"),
                                    QStringLiteral("fkfs"), LedgerTriples::Payable);
    QList<DocumentColumn> memos =
        DocumentKind::PartnerMemos(QStringLiteral("Kh"), QStringLiteral("Shck"), QStringLiteral("Tsdh"),
                                   QStringLiteral("fkfs"), LedgerTriples::Payable);
    return DocumentReprint(QStringLiteral("xsth"), QStringLiteral("xsthd"), key, header, memos);
}

std::optional<QString> AgreementText()
{
    return SalesSave::AgreementText();
}
}
