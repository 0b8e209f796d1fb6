/*
 * Builds the memo texts for reprinting a saved document. MemosOf reads the header row by its key
 * and fills each memo from the header column that carries the same field. The company name and the
 * total in capitals are filled even when no row is found.
 */
#include "DocumentReprint.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "Sql.h"
#include <QSqlRecord>

DocumentReprint::DocumentReprint(QString templateName, QString header, QString key,
                                 QList<DocumentColumn> headerColumns, QList<DocumentColumn> printMemos)
    : template_(std::move(templateName)), header_(std::move(header)), key_(std::move(key)),
      headerColumns_(std::move(headerColumns)), printMemos_(std::move(printMemos))
{
}

DocumentReprint DocumentReprint::Of(const DocumentKind& kind, const QString& templateName)
{
    return DocumentReprint(templateName, kind.header, kind.key, kind.headerColumns, kind.printMemos);
}

DocumentReprint::Memos DocumentReprint::MemosOf(const QString& number, Money total) const
{
    // Only the first matching row is read; if there is none, every column lookup returns an empty
    // variant.
    QSqlQuery q = Sql::exec(QStringLiteral("select * from %1 where %2 = ?").arg(header_, key_), {number});
    const bool found = q.next();
    auto column = [&](DocumentField f) -> QVariant {
        if (!found)
            return {};
        // A field that has no header column in this kind yields empty text.
        for (const DocumentColumn& c : headerColumns_)
            if (c.field == f)
                return q.record().value(c.name);
        return {};
    };
    Memos memos;
    for (const DocumentColumn& m : printMemos_) {
        QString text;
        switch (m.field) {
        case DocumentField::Company: text = BaseSet::text(QStringLiteral("gs_name")); break;
        case DocumentField::TotalInCapitals: text = AmountToChineseCapitals(total); break;
        // continue skips the append, so this memo is left out entirely, whereas the entry print
        // adds it with empty text.
        case DocumentField::SavedKey: continue;
        case DocumentField::Due:
        case DocumentField::Paid:
        case DocumentField::Outstanding:
            // Money columns print to two decimals; a missing header gives empty text, not 0.00.
            text = found ? Money::fromVariant(column(m.field)).text2() : QString();
            break;
        default: text = column(m.field).toString(); break;
        }
        memos.append({m.name, text});
    }
    return memos;
}
