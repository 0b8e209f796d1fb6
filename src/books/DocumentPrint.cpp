/*
 * Fills the print memos of a document that is still being entered. The check reuses the save's
 * print check over the unsaved lines. The memo texts come from the draft's trimmed fields and from
 * the money the save would derive for the given total.
 */
#include "DocumentPrint.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "TextUtil.h"

std::optional<DocumentProblem> DocumentPrint::Check(const DocumentDraft& d) const
{
    return save_.CheckPrint(d, save_.Lines(d.number, d.computerName));
}

QList<QPair<QString, QString>> DocumentPrint::Memos(const DocumentDraft& d, Money total) const
{
    // Derived exactly as the save does, so the printed mode, paid and outstanding match what
    // saving with this total stores. With mode 挂帐 and no partial amount, paid prints as zero.
    const DocumentMoney money = DocumentMoney::Derive(TrimBlanks(d.mode), d.partial, total);
    QList<QPair<QString, QString>> memos;
    for (const DocumentColumn& m : save_.kind().printMemos) {
        QString text;
        switch (m.field) {
        case DocumentField::Number: text = d.number; break;
        // A draft has no saved key yet, so this memo is still added, with empty text.
        case DocumentField::SavedKey: break;
        case DocumentField::Date: text = DateText(d.date); break;
        case DocumentField::Partner: text = TrimBlanks(d.partner); break;
        case DocumentField::Warehouse: text = TrimBlanks(d.warehouse); break;
        case DocumentField::Target: text = TrimBlanks(d.target); break;
        case DocumentField::Handler: text = TrimBlanks(d.handler); break;
        case DocumentField::Operator: text = d.operatorName; break;
        case DocumentField::Note: text = TrimBlanks(d.note); break;
        case DocumentField::Type: text = TrimBlanks(d.type); break;
        case DocumentField::Mode: text = money.mode; break;
        case DocumentField::Due: text = money.due.text2(); break;
        case DocumentField::Paid: text = money.paid.text2(); break;
        case DocumentField::Outstanding: text = money.outstanding.text2(); break;
        case DocumentField::Company: text = BaseSet::text(QStringLiteral("gs_name")); break;
        case DocumentField::TotalInCapitals: text = AmountToChineseCapitals(total); break;
        }
        memos.append({m.name, text});
    }
    return memos;
}
