#pragma once
// How a saved sale and a saved sales return are reprinted from the queries:
// their templates, headers and memos, and the agreement text under a sale.
#include "DocumentReprint.h"
#include <optional>

namespace SalesReprints {
DocumentReprint Sale();         // "xsck": xsd
DocumentReprint SalesReturn();  // "xsth": xsthd
// The agreement text printed under a sale when the settings ask for it.
std::optional<QString> AgreementText();
}
