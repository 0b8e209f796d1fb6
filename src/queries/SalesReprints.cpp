/*
 * Builds each reprint from the frame of the matching save, and takes the agreement text from the
 * sale's save.
 */
#include "SalesReprints.h"
#include "SalesReturnSave.h"
#include "SalesSave.h"

namespace SalesReprints {
DocumentReprint Sale()
{
    return DocumentReprint::Of(SalesSave::Frame());
}

DocumentReprint SalesReturn()
{
    return DocumentReprint::Of(SalesReturnSave::Frame());
}

std::optional<QString> AgreementText()
{
    return SalesSave::AgreementText();
}
}
