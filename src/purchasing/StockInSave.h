#pragma once
// The save of a purchase stock-in document (采购入库单): in one transaction every
// serial enters stock, the goods' total stock, latest purchase and moving-average
// cost move on, the stock per warehouse and supplier grows, each line gets its
// journal row and becomes a saved line, then the header with its money, the
// payment record, the supplier ledger and the number counters.
//
// What the stock-in window hands over (StockInDocument):
//   number         caption of Lblrkdh  – the proposed RK number; the unsaved lines carry it
//   paymentNumber  caption of Lblfkdh  – the proposed FK number
//   date           DTrkrq
//   supplier, warehouse, handler, mode, note – texts of Cmbgys, Cmbshck, Cmbjsr, Cmbfkfs, Edtbz
//   partial        Lblyifu – the amount confirmed in the partial-payment dialog, 0 when none
//   lineOrder      optional: the rkinfo IDs in the grid's current order
// The lines themselves are the unsaved lines of number on this computer (rkinfo).
#include "Money.h"
#include "StockTables.h"
#include "SupplierLedger.h"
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
};

// One stock-in line (a row of rkinfo).
struct StockInLine {
    qint64 id = 0;            // rkinfo.ID
    GoodsKey goods;
    QString dw, cd;
    Money jhj;                // unit purchase price
    qint64 sl = 0;
    Money zje;                // line amount
    QString ch;               // serials, CR LF between them
};

struct StockInResult {
    QString number;           // as stored (raised when the proposal was taken meanwhile)
    QString paymentNumber;    // as used (FK_Max follows it also when no record was written)
    StockInPayment payment;
    int lines = 0;
    int serials = 0;
    QString nextNumber;       // proposals for the next document, same date
    QString nextPaymentNumber;
};

// The first completion check that fails, as the window shows it.
struct StockInProblem {
    QString text;
    QString title;
    int flags = 0;
    QString focus;                    // objectName of the control to focus; empty for none
    bool reopenPartialPayment = false; // the partial-payment dialog opens again
};

class StockInSave {
public:
    // The unsaved lines of number on this computer, in table order (or lineOrder).
    static QList<StockInLine> Lines(const QString& number, const QString& computerName = {},
                                    const QList<qint64>& lineOrder = {});
    // Appends an unsaved line under number on this computer (selection and new-goods dialogs).
    static qint64 AddUnsavedLine(const QString& number, const StockInLine& line, const QString& computerName = {});

    // The completion checks of 完成, in their order: supplier given and known,
    // warehouse, handler, lines present, partial amount not above the total,
    // no serial twice in the document, no serial already in stock.
    static std::optional<StockInProblem> Check(const StockInDocument& doc);

    // The save, headless: throws DbError (with the message to show) after rolling
    // everything back. Refuses a document without supplier, warehouse, handler or
    // lines and a partial amount above the total before writing anything.
    static StockInResult Save(const StockInDocument& doc);
    // The save as the window runs it after its checks and confirmation:
    // "无法启动事务！" when no transaction can start, the error's message and a
    // rollback on failure, "保存成功！如要查询请通过采购入库单管理查询。" after the commit.
    static bool SaveWithMessages(const StockInDocument& doc, StockInResult* result = nullptr);

private:
    static StockInResult saveInTransaction(const StockInDocument& doc);
};
