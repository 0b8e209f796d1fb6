#pragma once
// Builds a test's shop as a shop is built with the program: master rows, then
// documents entered as their windows enter them (unsaved lines of the proposed
// number on this computer) and saved through the program's own saves. Nothing
// of the books is written by hand, so they hold (CheckBooks) before the test
// does anything of its own.
//
//     ShopBuilder::Goods(kPhone);
//     ShopBuilder::Suppliers({"华为代理"});
//     ShopBuilder::StockIn({ShopBuilder::Line(kPhone, "3000", 2, "A1\r\nA2")}, {.partner = "华为代理"});
//     ShopBuilder::Sale({ShopBuilder::Line(kPhone, "3500", 1, "A1", "华为代理")}, {.partner = "张三"});
#include "DocumentLine.h"
#include "PurchaseReturnSave.h"
#include "SalesReturnSave.h"
#include "SalesSave.h"
#include "StockInSave.h"
#include "StocktakeSave.h"
#include "TransferSave.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ShopBuilder {
// The test clock's day.
inline const QDate kDay(2026, 1, 20);

// --- master rows --------------------------------------------------------------
void Goods(const GoodsKey& goods, const QString& unit = QStringLiteral("台"), const QString& origin = QStringLiteral("深圳"));
void Suppliers(const QStringList& names);
void Customers(const QStringList& names);
void Warehouses(const QStringList& names);
// Staff numbered 001, 002, … after those already there.
void Staff(const QStringList& names);
void CompanyName(const QString& name = QStringLiteral("砚澜通讯器材店"));

// --- documents ----------------------------------------------------------------
// A goods line as the selection dialogs leave it: its amount LineAmount(price,
// quantity), the serials
// (CR LF between them) and, for a sale, the supplier whose stock it comes from.
DocumentLine Line(const GoodsKey& goods, const QString& price, qint64 qty, const QString& serials = {},
                  const QString& supplier = {}, const QString& unit = QStringLiteral("台"),
                  const QString& origin = QStringLiteral("深圳"));

// A document's header; what a test leaves out is the shop's everyday case.
struct Doc {
    QDate date = kDay;
    QString partner = {};                       // supplier or customer
    QString warehouse = QStringLiteral("总店");
    QString handler = QStringLiteral("李四");
    QString mode = QStringLiteral("现付");
    QString partial = QStringLiteral("0");      // the amount confirmed in the partial dialog
    QString note = {};
    QString type = QStringLiteral("零售");      // a sale's type
    QString number = {};                        // empty: the next number proposed for the date
    QString computerName = {};                  // empty: this computer
};

StockInResult StockIn(const QList<DocumentLine>& lines, const Doc& d);
PurchaseReturnResult PurchaseReturn(const QList<DocumentLine>& lines, const Doc& d);
// The lines carry the supplier of the stock they are taken from.
SalesResult Sale(const QList<DocumentLine>& lines, const Doc& d);
// The same documents entered and not yet saved: their lines are the unsaved
// lines of the number, and the document is what the window hands to the checks
// and the save.
StockInDocument StockInDraft(const QList<DocumentLine>& lines, const Doc& d);
PurchaseReturnDocument PurchaseReturnDraft(const QList<DocumentLine>& lines, const Doc& d);
SalesDocument SaleDraft(const QList<DocumentLine>& lines, const Doc& d);

// What a sales return takes back of one sales record (xsjl.ID): the price, the
// quantity and the serials that come back.
struct ReturnPick {
    qint64 record = 0;
    QString price;
    qint64 sl = 0;
    QString serials = {};
};
// The sales records of a sale, in the order of its lines.
QList<qint64> SalesRecords(const QString& sale);
SalesReturnResult SalesReturn(const QList<ReturnPick>& picks, const Doc& d);
SalesReturnDocument SalesReturnDraft(const QList<ReturnPick>& picks, const Doc& d);

// A transfer of the lines from the source warehouse to the target.
QString Transfer(const QString& source, const QString& target, const QList<DocumentLine>& lines,
                 const QDate& date = kDay, const QString& handler = QStringLiteral("李四"),
                 const QString& note = {});
TransferDocument TransferDraft(const QString& source, const QString& target, const QList<DocumentLine>& lines,
                               const QDate& date = kDay, const QString& handler = QStringLiteral("李四"),
                               const QString& note = {});
// A stocktaking of the warehouse with each goods item counted as given (the cost
// of the line is the price given).
QString Stocktake(const QString& warehouse, const QList<QPair<GoodsKey, qint64>>& counts, const QDate& date = kDay,
                  const QString& counter = QStringLiteral("李四"), const QString& note = {},
                  const QString& price = QStringLiteral("40"));
StocktakeDocument StocktakeDraft(const QString& warehouse, const QList<QPair<GoodsKey, qint64>>& counts,
                                 const QDate& date = kDay, const QString& counter = QStringLiteral("李四"),
                                 const QString& note = {}, const QString& price = QStringLiteral("40"));

}
