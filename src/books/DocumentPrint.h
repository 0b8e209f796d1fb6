#pragma once
// Printing a document from its entry window: the checks before the print and
// the texts of the template's memos, both driven by the save's kind and form.
#include "DocumentSave.h"
#include <QList>
#include <QPair>
#include <QString>

class DocumentPrint {
public:
    explicit DocumentPrint(const DocumentSave& save) : save_(save) {}

    // Partner given (and known, where the kind checks it), warehouse, handler, lines
    // present (the kind's "没有要打印的…明细数据！"), partial amount not above the total.
    std::optional<DocumentProblem> Check(const DocumentDraft& draft) const;
    // Memo name and text for each memo of the kind: the trimmed texts of the draft,
    // the operator, the company name, the total in capitals, and the money triple
    // as the save will store it for this mode and amount (two decimals).
    QList<QPair<QString, QString>> Memos(const DocumentDraft& draft, Money total) const;

private:
    const DocumentSave& save_;
};
