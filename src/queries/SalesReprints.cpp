#include "SalesReprints.h"
#include "BaseSet.h"

namespace SalesReprints {
DocumentReprint Sale()
{
    const QString key = QStringLiteral("xsid");
    QList<DocumentColumn> header =
        DocumentKind::PartnerHeader(key, QStringLiteral("kh"), QStringLiteral("chck"), QStringLiteral("xsrq"),
                                    QStringLiteral("fkfs"), LedgerTriples::Receivable);
    QList<DocumentColumn> memos =
        DocumentKind::PartnerMemos(QStringLiteral("khmc"), QStringLiteral("chck"), QStringLiteral("xsdh"),
                                   QStringLiteral("fkfs"), LedgerTriples::Receivable);
    return DocumentReprint(QStringLiteral("xsck"), QStringLiteral("xsd"), key, header, memos);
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
    if (!BaseSet::value(QStringLiteral("IsPrintSell")).toBool())
        return std::nullopt;
    return BaseSet::text(QStringLiteral("Sellxyinfo"));
}
}
