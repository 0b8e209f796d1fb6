#pragma once
// The execution of a stocktaking (库存盘点单) on the shared document save frame:
// in one transaction each counted line's difference (count less book quantity)
// goes into the goods' total stock and the warehouse's stock, the line becomes
// a saved line of the number, then the header and the counter. Serial numbers,
// cost prices, the goods journal and every money table stay as they are.
//
// Which supplier's stock takes the difference: a surplus goes to the warehouse's
// oldest supplier row of the goods; a loss comes from its supplier rows oldest
// first, each as far as it holds. Each saved line records the supplier row it
// went to (pddinfo.ghs) with exactly what that row took (yksl); a loss drawn from
// several rows is saved as one line per row, the rows emptied first with their
// whole quantity as book and 0 as count, the last with the rest of the line's
// book quantity and its count, so the lines still add up to what was counted.
// Deleting the document (DocumentDelete on this frame) takes back from every
// saved line exactly what its row took.
//
// Lines are counted in one warehouse and never executed for another; a count is
// what is on the shelf, never below 0; the difference and its amount are worked
// out again from the count and the book quantity; goods with serials in the
// warehouse cannot take a difference (their stock moves phone by phone, through
// the documents that carry the serials).
//
// What the stocktaking window hands over (StocktakeDocument):
//   number       caption of Lblpddh – the proposed PD number; the unsaved lines carry it
//   date         DTpdrq
//   warehouse    Cmbpdck
//   counter      Cmbpdr (盘点人)
//   note         Edtbz
#include "DocumentPrint.h"
#include "DocumentSaveEntry.h"
#include <QDate>
#include <QString>

struct StocktakeDocument {
    QString number;
    QDate date;
    QString warehouse;
    QString counter;
    QString note;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

// One stocktaking line (a row of pddinfo): goods, unit, cost `jhj` (cbj),
// book quantity `booked` (kcsl), count `sl` (pdsl), difference in money `zje` (ykje).
using StocktakeLine = DocumentLine;
using StocktakeResult = DocumentSaveResult;

class StocktakeSave : public DocumentSaveEntry<StocktakeSave, StocktakeDocument, StocktakeResult> {
public:
    static const DocumentSave& Frame();
    static DocumentDraft Draft(const StocktakeDocument& doc);
    static const DocumentPrint& Print();

    // Check(doc): warehouse, counter, lines present and counted there, each count
    //   not below 0 and goods with serials without a difference.
    // Save(doc) / SaveWithMessages(doc, &result): "保存成功！如要查询请通过库存盘点单管理查询。".
};
