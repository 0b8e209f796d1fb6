#pragma once
// The sales rankings: the commission rows of every sale and sales return
// (returns with negative quantities) summed per goods item, customer or
// salesperson and ordered by the net quantity sold, largest first.
//
// The amount (销售总金额) is what the customers were charged, discounts taken
// off, net of returns (a return's row keeps its amount positive beside a
// negative quantity: CommissionRows::NetAmount gives it the quantity's sign),
// the same amounts the profit beside it was worked out from. The margin (毛利率,
// customers and salespersons) is the net profit over that amount; a group whose
// net amount is 0 shows no margin.
#include "QueryStatement.h"
#include <QDate>
#include <QString>

class SalesRanking {
public:
    enum Kind { Goods, Customers, Salespersons };
    explicit SalesRanking(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    bool hasMargin() const { return kind_ != Goods; }
    bool hasCommission() const { return kind_ != Customers; }

    // The top count over every row.
    QueryStatement Top(int count) const;
    // The top ten of a period (both days included), of one warehouse when given,
    // and of the names that contain a text when given (matched literally).
    QueryStatement TopOfPeriod(const QDate& from, const QDate& to, const QString& warehouse,
                               const QString& name) const;

private:
    QueryStatement build(const QString& where, const QVariantList& params, int count) const;
    Kind kind_;
};
