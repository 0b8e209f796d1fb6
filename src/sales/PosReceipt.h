#pragma once
// The receipt of a sale at the counter, as the receipt printer gets it: plain text
// in the code page of the shop's printers (GBK), every line ended by CR LF, laid
// out by byte lengths in that code page (a Chinese character takes two bytes, a
// letter or digit one):
//
//   <blanks>printtitle            10 blanks for a title of up to 6 bytes, 8 for 7-8,
//                                 6 for 9-10, 4 for 11-12, none above
//   销售单号：XS202601200001
//   交易时间：2026-01-20 10:00:00
//   ------------------------------
//   商品名称          数量  单价
//   <name><blanks>1   999.00      the name padded to 20 bytes, the quantity, 3 blanks (2
//   折扣:90%  金额:899.10         or 1 where a longer price would reach past the rule) and
//   串号:A01(黑色)                the price to the fen; a longer name is followed by one
//   ...                           blank, and one blank after the quantity. Under a line
//                                 charged other than its quantity × that price (a
//                                 discount), its discount and what it was charged
//   ------------------------------
//   数量共：2    金额共：3998.00   4 blanks after a one-digit count, 3, 2, then 1; the
//                                 lines' amounts, as 应收款 shows the due
//   客户名：…  经手人：…  应收款：…  实收款：…  找零款：…  经手人：<cashier>
//   ------------------------------
//   printend1
//   printend2
//
// Every amount prints as it was charged, to the fen, so the printed lines add up
// to 金额共.
#include "Money.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct PosReceiptLine {
    QString spmc;
    qint64 sl = 0;
    Money dj;
    Money zje;                          // what the line was charged
    QString ch;
    QString ys;
    Money zk = Money::fromInt(100);     // the discount, in percent
};

class PosReceipt {
public:
    QString title;                 // baseset.printtitle
    QString number;                // the sale's number as stored
    QString time;                  // the counter's clock, "yyyy-MM-dd hh:mm:ss"
    QList<PosReceiptLine> lines;
    QString customer, handler;     // trimmed
    QString due, cash, change;     // as the checkout shows them, "0.00"
    QString cashier;
    QString end1, end2;            // baseset.printend1, printend2

    QStringList Lines() const;
    // The lines as GBK bytes, each followed by CR LF.
    QByteArray Bytes() const;

    // GBK bytes of a text; a character GBK does not hold becomes "?".
    static QByteArray Gbk(const QString& text);
    static int ByteLength(const QString& text) { return int(Gbk(text).size()); }
    // The blanks in front of a title of that many bytes.
    static int TitleIndent(int bytes);
    // A goods line: name, quantity and price laid out as above.
    static QString GoodsLine(const QString& name, qint64 quantity, Money price);
    // The line under a goods line that was charged other than its quantity × its
    // printed price: "折扣:90%  金额:1799.10", or without a discount "金额:…";
    // empty for a line charged just that.
    static QString ChargedLine(const PosReceiptLine& line);
    // A price as a piece is charged: two decimals, whole fen, halves away from
    // zero ("1999.00", "1.25" for 1.245).
    static QString Price(Money m);
};
