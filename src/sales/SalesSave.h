#pragma once
// The save of a sales document (销售出库单) on the shared document save frame: in
// one transaction every sold phone leaves the in-stock serials, the stock of the
// warehouse and of each line's supplier and the goods' total stock fall, each line
// records its sold serials (`xsspinfo`), its commission (`ygz_tc_info`) and its
// returnable rest (`xsjl`), gets its journal row with the line's profit and
// becomes a saved line; then the header with its money, the receipt, the
// customer's ledger and the number counters.
//
// A sale takes goods of any supplier in the warehouse: every line keeps the
// supplier of the stock row it was picked from (`xsinfo.ghs`), and the save takes
// its goods and serials from that row. Before anything is written, and again by
// the stock statements themselves, every serial must still be in that stock and
// the row must still hold the quantity: a phone sold or returned elsewhere in the
// meantime refuses the whole save with its serial named.
//
// What the sales window hands over (SalesDocument):
//   number         caption of Lblxsdh – the proposed XS number; the unsaved lines carry it
//   receiptNumber  caption of Lblskdh – the proposed SK number
//   date           DTxsrq
//   customer, warehouse, handler, mode, type, note – Cmbkhmc, Cmbchck, Cmbjsr, Cmbfkfs, Cmbxslx, Edtbz
//   partial        Lblyishou – the amount confirmed in the partial-receipt dialog, 0 when none
#include "DocumentSaveEntry.h"
#include "Money.h"
#include <QDate>
#include <QString>
#include <optional>

struct SalesDocument {
    QString number;
    QString receiptNumber;
    QDate date;
    QString customer;
    QString warehouse;
    QString handler;
    QString mode = PayInFull;
    QString type = QStringLiteral("零售");
    Money partial;
    QString note;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

// A sales line: `jhj` holds the unit sales price (xsinfo.dj), `supplier` the
// supplier of the stock it is taken from (xsinfo.ghs).
using SalesLine = DocumentLine;

struct SalesResult {
    QString number;           // as stored (raised while taken)
    QString receiptNumber;    // as used (SK_Max follows it also when no receipt was written)
    DocumentMoney receipt;    // mode, due (ysje), received (ys), outstanding (wsje)
    int lines = 0;
    int serials = 0;
    QString nextNumber;       // proposals for the next document, same date
    QString nextReceiptNumber;
};

class SalesSave : public DocumentSaveEntry<SalesSave, SalesDocument, SalesResult> {
public:
    static const QString Retail;      // "零售"
    static const QString Wholesale;   // "批发"

    // The shared frame with the sale's kind (xsd/xsinfo, "XS", customers, stock
    // out of each line's supplier, "xs", SK receipts, receivable triple) and its rules.
    static const DocumentSave& Frame();
    static DocumentDraft Draft(const SalesDocument& doc);

    // Lines(number, computerName), AddUnsavedLine(number, line, computerName): the
    //   unsaved xsinfo lines of number on this computer, with their suppliers.
    // Check(doc): the completion checks of 完成 in their order: customer given and
    //   registered, warehouse, handler, lines present, each line's quantity and
    //   serials, partial amount not above the total, no serial twice, then every
    //   line's serials still in its stock and each stock row holding the quantity
    //   of its lines.
    // Save(doc) headless (DbError after the rollback), SaveWithMessages(doc, &r) as
    //   the window runs it ("保存成功！如要查询请通过销售出库单管理查询。").
    // PrintCheck(doc), PrintMemos(doc, total): the printout of the window.

    // The rows a sold line leaves besides its stock and its journal row, after its
    // stock has moved: one xsspinfo row per serial, the commission row and the
    // returnable rest. Gives the line's profit for the journal. The POS checkout
    // books its lines through it as well.
    static Money RecordSoldLine(const SalesLine& line, const DocumentValues& doc);
    // Deleting a sale (销售出库单管理) takes those rows back before its stock comes
    // back: its sold serials, commission rows and returnable rests go. Refused
    // (DbError with the reason, nothing changed) while the books hold more of the
    // sale than its own rows: a return made against it, saved or still being
    // entered, or one of its phones in stock again or sold again since.
    static void TakeBackSoldLines(const QString& number, const QList<SalesLine>& lines);

    // The sales agreement printed under the document (baseset.Sellxyinfo) when the
    // settings ask for it (IsPrintSell); none otherwise.
    static std::optional<QString> AgreementText();
};
