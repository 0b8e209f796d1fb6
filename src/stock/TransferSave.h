#pragma once
// The save of a stock transfer (库存调拨单) on the shared document save frame: in
// one transaction each line's goods leave the source warehouse and arrive in the
// target, the line becomes a saved line of the number, then the header and the
// counter. The goods' total stock and cost, the goods journal and every money
// table stay as they are, and a saved transfer is never changed or deleted.
//
// Which supplier's stock moves: phones move with their serials, each from the
// stock row of its own supplier; other goods draw from the source's supplier
// rows oldest first and arrive in the target under the same suppliers. Nothing
// is moved that is not there: every serial must be in stock in the source, the
// source must hold the quantity, lines picked from one source are never saved
// as a transfer from another, and goods whose stock in the source carries
// serials move phone by phone, as many serials as the quantity.
//
// What the transfer window hands over (TransferDocument):
//   number            caption of Lbldbdh – the proposed DB number; the unsaved lines carry it
//   date              DTdbrq
//   source, target    Cmbdcck, Cmbdrck
//   handler, note     Cmbjsr, Edtdbsm
#include "DocumentPrint.h"
#include "DocumentSaveEntry.h"
#include <QDate>
#include <QString>

struct TransferDocument {
    QString number;
    QDate date;
    QString source;
    QString target;
    QString handler;
    QString note;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

// One transfer line (a row of dbinfo): goods, unit, origin, quantity, serials.
using TransferLine = DocumentLine;
using TransferResult = DocumentSaveResult;

class TransferSave : public DocumentSaveEntry<TransferSave, TransferDocument, TransferResult> {
public:
    // The shared frame with the transfer's kind (dbd/dbinfo, "DB", two warehouses,
    // no partner, no money, no journal) and its own stock step.
    static const DocumentSave& Frame();
    static DocumentDraft Draft(const TransferDocument& doc);
    static const DocumentPrint& Print();

    // Check(doc): the completion checks of 完成 in their order: source, target,
    //   not the same, handler, lines present and picked from the source, each
    //   line's quantity and serials, no serial twice, each serial in the source
    //   and the source holding each goods item's quantity.
    // Save(doc) / SaveWithMessages(doc, &result): "保存成功！如要查询请通过库存调拨单管理查询。".

    // Appends a line under number on this computer, kept for the source it was picked from.
    static qint64 AddLine(const QString& number, const TransferLine& line, const QString& source,
                          const QString& computerName = {});
};
