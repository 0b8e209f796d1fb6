#pragma once
// The save of a purchase stock-in document (采购入库单) on the shared document
// save frame: in one transaction every serial enters stock, the goods' total
// stock, latest purchase and moving-average cost move on, the stock per warehouse
// and supplier grows, each line gets its journal row and becomes a saved line,
// then the header with its money, the payment record, the supplier ledger and the
// number counters. The moving-average cost and the serials checked against stock
// are the stock-in's own; the rest is its DocumentKind.
//
// What the stock-in window hands over (StockInDocument):
//   number         caption of Lblrkdh  – the proposed RK number; the unsaved lines carry it
//   paymentNumber  caption of Lblfkdh  – the proposed FK number
//   date           DTrkrq
//   supplier, warehouse, handler, mode, note – texts of Cmbgys, Cmbshck, Cmbjsr, Cmbfkfs, Edtbz
//   partial        Lblyifu – the amount confirmed in the partial-payment dialog, 0 when none
//   lineOrder      optional: the rkinfo IDs in the grid's current order
// The lines themselves are the unsaved lines of number on this computer (rkinfo).
#include "DocumentSaveEntry.h"
#include "Money.h"
#include "StockTables.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct StockInDocument {
    QString number;
    QString paymentNumber;
    QDate date;
    QString supplier;
    QString warehouse;
    QString handler;
    QString mode = PayInFull;
    Money partial;
    QString note;
    QList<qint64> lineOrder;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

// One stock-in line (a row of rkinfo; `jhj` is the unit purchase price).
using StockInLine = DocumentLine;
// The money of a stock-in as saved: mode, due (yfje), paid (yf), outstanding (wfje).
using StockInPayment = DocumentMoney;
// The first completion check that fails, as the window shows it.
using StockInProblem = DocumentProblem;

struct StockInResult {
    QString number;           // as stored (raised when the proposal was taken meanwhile)
    QString paymentNumber;    // as used (FK_Max follows it also when no record was written)
    StockInPayment payment;
    int lines = 0;
    int serials = 0;
    QString nextNumber;       // proposals for the next document, same date
    QString nextPaymentNumber;
};

class StockInSave : public DocumentSaveEntry<StockInSave, StockInDocument, StockInResult> {
public:
    // The shared frame with the stock-in's kind (rkd/rkinfo, "RK", suppliers, stock
    // in, "rk", FK payments) and its own rules.
    static const DocumentSave& Frame();
    static DocumentDraft Draft(const StockInDocument& doc);

    // Lines(number, computerName, lineOrder), AddUnsavedLine(number, line, computerName):
    //   the unsaved lines of number on this computer (rkinfo).
    // Check(doc): the completion checks of 完成, in their order: supplier given and
    //   known, warehouse given and known, handler, lines present, each line's
    //   quantity and serials, partial amount not above the total, no serial twice
    //   in the document, no serial already in stock.
    // Save(doc): the save, headless: throws DbError (with the message to show)
    //   after rolling everything back. Refuses what the completion checks refuse
    //   before writing anything; a serial already in stock is refused by stock itself.
    // SaveWithMessages(doc, &result): the save as the window runs it after its
    //   checks and confirmation: "无法启动事务！" when no transaction can start, the
    //   error's message and a rollback on failure, "保存成功！如要查询请通过采购入库单管理查询。"
    //   after the commit.
};
