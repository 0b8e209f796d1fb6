#pragma once
// Taking a phone in for repair (维修受理): one new repair order in state "在修".
// A phone sold here ("售后维修") is found among the sold serials with its sale;
// its warranty verdict is worked out from the sale date, the goods' warranty
// months and the intake date every time the order is saved, so the stored
// verdict always fits the stored intake date. Another phone ("客户送修") is
// typed in by hand, with the warranty answer the customer gave.
#include "GoodsKey.h"
#include "Money.h"
#include <QDate>
#include <QString>
#include <optional>

// One row of the sold serials (`xsspinfo`).
struct SoldPhone {
    QString xsid;          // sales number
    GoodsKey goods;
    QString ch;            // serial
    QString xsrq;          // sale date text
    QString kh;            // customer
    QString chck;          // warehouse sold from
    QString jsr;           // seller
    Money dj;              // sale price
};

// What the intake dialog hands over.
struct RepairIntakeOrder {
    bool soldHere = true;
    QString number;                  // proposed WX number
    QDate intakeDate;                // sxrq
    QString intakeStaff;             // sxjsr
    QString customer;                // kh
    QString phone;                   // lxdh
    GoodsKey goods;
    std::optional<Money> salePrice;  // sj: phones sold here only
    QString serial;                  // ch (another shop's phone: kept as StockTables::EnteredSerial)
    QString purchaseDate;            // gmrq: the sale date, or free text for other phones
    QString warehouse;               // chck (sold here)
    QString seller;                  // gmjsr (sold here)
    QString warranty;                // sfgb of other phones ("未过保", "已过保" or empty)
    Money advance;                   // yswxfy, stored in whole fen (halves up)
    QString faults;                  // gzxx
    QString note;                    // bz
};

// The first refusal of an intake, as the dialog shows it ("提示", 64).
struct RepairProblem {
    QString text;
    QString focus;                   // objectName of the control to focus
};

class RepairIntake {
public:
    static const QString SoldHereKind;   // "售后维修"
    static const QString OtherKind;      // "客户送修"

    // The number proposed for an intake on that date.
    static QString ProposedNumber(const QDate& date);
    // The sale of a serial (without regard to case or width); the latest sale when the
    // serial was sold more than once.
    static std::optional<SoldPhone> FindSoldSerial(const QString& serial);
    // The warranty verdict of a phone sold here on the intake date.
    static QString WarrantyVerdict(const GoodsKey& goods, const QString& saleDate, const QDate& intakeDate);

    // The checks of 确定 in their order.
    static std::optional<RepairProblem> Check(const RepairIntakeOrder& order);
    // Stores the order in one transaction (the number raised until free, the
    // counter moved on) and returns the number it got. DbError on failure,
    // after the rollback.
    static QString Save(const RepairIntakeOrder& order);
};
