#pragma once
// Reprinting a saved document: the template of its kind and the texts of the
// memos its kind prints, taken from the document's saved header (the operator
// who saved it, its own money triple and mode), the company name and the total
// in Chinese capitals. A header that is missing leaves its memos empty; the
// company and the total are still filled.
#include "DocumentKind.h"
#include "Money.h"
#include <QList>
#include <QPair>
#include <QString>

class DocumentReprint {
public:
    using Memos = QList<QPair<QString, QString>>;

    DocumentReprint(QString templateName, QString header, QString key, QList<DocumentColumn> headerColumns,
                    QList<DocumentColumn> printMemos);
    // The kind's header table and columns and the memos its own print fills.
    static DocumentReprint Of(const DocumentKind& kind, const QString& templateName);

    const QString& templateName() const { return template_; }
    const QString& header() const { return header_; }
    const QString& key() const { return key_; }

    // total: the amount whose capitals go into Meo_Hj (0 or more).
    Memos MemosOf(const QString& number, Money total) const;

private:
    QString template_, header_, key_;
    QList<DocumentColumn> headerColumns_, printMemos_;
};
