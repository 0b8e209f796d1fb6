#include "SalesReprints.h"
#include "SalesReturnSave.h"
#include "SalesSave.h"

namespace SalesReprints {
DocumentReprint Sale()
{
    return DocumentReprint::Of(SalesSave::Frame().kind(), QStringLiteral("xsck"));
}

DocumentReprint SalesReturn()
{
    return DocumentReprint::Of(SalesReturnSave::Frame().kind(), QStringLiteral("xsth"));
}

std::optional<QString> AgreementText()
{
    return SalesSave::AgreementText();
}
}
