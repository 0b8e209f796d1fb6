#pragma once
// The save of a sales return (销售退货单) on the shared document save frame: in
// one transaction every returned phone comes back into stock in the receiving
// warehouse under the supplier of the stock it was sold from, the stock of that
// row and the goods' total stock rise, each line takes its phones off the sold
// serials (`xsspinfo`), writes a negative commission row booked to the
// salesperson of the sale, reduces exactly the sales record (`xsjl` row) it came
// from, gets its negative journal row and becomes a saved line; then the header,
// the payment to the customer (`khyfkinfo`, when money went back at once), the
// payable (`khyfk` "退货单"), the customer ledger's payable side and the counters.
//
// Every line names the sales record it came from (`xsthinfo.xsjlid`). Before
// anything is written, and again inside the save's transaction, each record must
// still be there, belong to the customer of the return, hold the quantity of all
// the document's lines taken from it and every serial they return, and no
// returned serial may be in stock: the same phone is never returned twice.
//
// Deleting a saved return (the manager) takes its phones out of the receiving
// warehouse again, gives each sales record back what its line took, puts the
// serials back among the sold ones from that record and removes the commission
// rows, the journal rows, the payable, every payment and the ledger amounts. A
// returned phone that is no longer in that stock (sold again, moved) refuses the
// deletion, and so does a sales record that is gone.
//
// What the sales-return window hands over (SalesReturnDocument):
//   number         caption of Lbltsdh – the proposed TS number; the unsaved lines carry it
//   paymentNumber  caption of Lblfkdh – the proposed FK number
//   date           DTtsrq
//   customer, warehouse, handler, mode, note – Cmbkhmc, Cmbshck, Cmbjsr, Cmbfkfs, Edtbz
//   partial        Lblyifu – the amount confirmed in the partial-refund dialog, 0 when none
#include "DocumentSaveEntry.h"
#include "Money.h"
#include <QDate>
#include <QString>

struct SalesReturnDocument {
    QString number;
    QString paymentNumber;
    QDate date;
    QString customer;
    QString warehouse;
    QString handler;
    QString mode = PayInFull;
    Money partial;
    QString note;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

// A return line: `jhj` holds the unit return price (xsthinfo.dj), `supplier` the
// supplier of the stock the goods were sold from (xsthinfo.ghs).
using SalesReturnLine = DocumentLine;

struct SalesReturnResult {
    QString number;           // as stored (raised while taken)
    QString paymentNumber;    // as used (FK_Max follows it also when no payment was written)
    DocumentMoney payment;    // mode, due (yfje), paid (yf), outstanding (wfje)
    int lines = 0;
    int serials = 0;
    QString nextNumber;       // proposals for the next document, same date
    QString nextPaymentNumber;
};

class SalesReturnSave : public DocumentSaveEntry<SalesReturnSave, SalesReturnDocument, SalesReturnResult> {
public:
    // The shared frame with the return's kind (xsthd/xsthinfo, "TS", customers,
    // stock in under each line's supplier, "ts" −, FK payments, khyfk "退货单",
    // payable triple) and its rules.
    static const DocumentSave& Frame();
    static DocumentDraft Draft(const SalesReturnDocument& doc);

    // Lines(number, computerName), AddUnsavedLine(number, line, computerName): the
    //   unsaved xsthinfo lines of number on this computer, with their suppliers.
    // Check(doc): the completion checks of 完成 in their order: customer,
    //   warehouse, handler, lines present, each line's quantity and serials and its
    //   sales record (there, the customer's, holding the quantity and the serials,
    //   none of them in stock), partial amount not above the total, no serial twice.
    // Save(doc) headless (DbError after the rollback), SaveWithMessages(doc, &r) as
    //   the window runs it ("保存成功！如要查询请通过销售退货单管理查询。").
    // PrintCheck(doc), PrintMemos(doc, total): the printout of the window.

    // The sales record an unsaved or saved line came from (xsjl.ID); 0 when none.
    static qint64 RecordOf(qint64 lineId);
    // Names the line's sales record and what the return keeps of the sale: its
    // number (xsid), salesperson (gmjsr), issuing warehouse (chck) and the customer
    // the line is returned by (kh).
    static void KeepOrigin(qint64 lineId, qint64 record, const QString& sale, const QString& salesperson,
                           const QString& saleWarehouse, const QString& customer);
};
