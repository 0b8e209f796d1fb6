#pragma once
// The checkout of a sale at the counter (结账收款): the sale is stored as a sales
// document paid on the spot ("现付", "零售") through the sales save, the cash
// handed over is checked against the amount due, and only once the sale is
// committed are the receipt printed and the cash drawer opened; a printer or
// drawer that fails then is reported and the sale stays stored.
//
// The number the counter shows is a proposal. The checkout numbers the sale:
// the proposal or the next number of the counter, whichever is higher, raised
// until neither a stored sale nor another sale at the counter carries it. The
// counters XS_Max and SK_Max only ever move forward. Its phones are checked
// again against stock inside the books' transaction.
//
// A sold sale leaves the counter's scratch tables (its lines, and its held row
// when it was held) in a transaction of temp.db, a file of its own, that commits
// right after the books: a failure before the books commit rolls back both. A
// kill between the two commits, or a temp.db commit that fails after the books
// committed, leaves the stored sale's rows behind; its phones are out of stock
// then, so it cannot be sold twice. For a held sale the books' transaction also
// writes which held sale it stored and as what number, a row that goes once
// temp.db committed; while it stays, the counter drops that held sale when it
// opens and before it lists the held sales (HeldSales::DropStored).
#include "DocumentProblem.h"
#include "Money.h"
#include "PosReceipt.h"
#include "PosSettings.h"
#include <QString>
#include <optional>

struct PosSale {
    QString number;          // Lblxsdh: the proposal; the counter's lines carry it
    QString receiptNumber;   // Lblskdh: the proposed SK number
    QString customer, warehouse, handler, note;   // Cmbkhmc, Cmbchck, Cmbjsr, Edtbz
    QString clockText;       // Lbltime, "yyyy-MM-dd hh:mm:ss", printed on the receipt
    QString computerName;    // empty: ReadComputerName()
    QString operatorName;    // czy: the operator logged in (the cashier)
};

struct PosCheckoutResult {
    QString number;          // as stored
    QString receiptNumber;   // as stored
    Money due, cash, change;
    PosReceipt receipt;      // what the receipt printer gets (or would get)
    QString nextNumber;      // the proposals of the next sale, free at the counter
    QString nextReceiptNumber;
};

class PosCheckout {
public:
    // What the checkout key checks before the dialog opens, in its order:
    // customer given and registered, warehouse, salesperson, lines, no serial
    // twice, then the lines against the stock they come from.
    static std::optional<DocumentProblem> Check(const PosSale& sale);

    // The amount due of the sale on screen.
    static Money Due(const QString& number);
    // The cash a typed text stands for, as it is taken: whole fen, rounded once
    // from the digits typed (3207.47495 is 3207.47); nullopt when the text is
    // no amount.
    static std::optional<Money> Cash(const QString& cashText);
    // The change for a typed cash text (Cash less due), "0.00"; nullopt when the text is no
    // amount ("输入的数据不合法！请检查。"). Negative while too little is given.
    static std::optional<Money> Change(const QString& cashText, Money due);
    // The cash checks of 确定: given, an amount, not below the amount due.
    static std::optional<DocumentProblem> CheckCash(const QString& cashText, Money due);

    // Stores the sale in the books' transaction and clears it from the counter in
    // temp.db's, committed right after (above); throws DbError (both rolled back,
    // nothing stored, the counter's lines as they were).
    static PosCheckoutResult Save(const PosSale& sale, Money cash);

    // 确定 as the dialog runs it: the cash checks, the save (its error shown, false),
    // then with printReceipt the receipt on the port of the settings and, when
    // they ask for it, the drawer; then "保存成功！…".
    static bool Run(const PosSale& sale, const QString& cashText, bool printReceipt, const PosSettings& settings,
                    PosCheckoutResult* result = nullptr);

    // "未能打开" + port + "端口【device】，小票打印失败！" and where the device is set.
    static QString ReceiptFailedText(int dk);
};
