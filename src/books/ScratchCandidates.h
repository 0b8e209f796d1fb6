#pragma once
// The candidate lines of a goods selection dialog, in the scratch table
// `templssp` of temp.db. Each row carries the kind of dialog that made it
// (`xzlx`) and the computer it was made on (`jsjm`), so a dialog shows, counts,
// edits and copies only its own candidates: a sales candidate left behind never
// turns up in a stock-in, and two computers sharing one data folder keep theirs
// apart. Rows left by an interrupted dialog show again the next time a dialog of
// the same kind opens on the same computer.
//
// When the dialog is confirmed its candidates become unsaved lines of the
// document (CopySelectedLines): all of them in one transaction of the main
// connection, after which the scratch rows are removed.
#include "GoodsLine.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class TADOQuery;

class ScratchCandidates {
public:
    // The dialog kinds: the stock-in selection, the purchase-return selection, …
    static const QString StockIn;          // "cgrk"
    static const QString PurchaseReturn;   // "cgth"
    static const QString Transfer;         // "kcdb"
    static const QString Sales;            // "xsck"
    static const QString SalesReturn;      // "xsth"

    // computerName empty: the name of this computer, read at each use.
    explicit ScratchCandidates(const QString& kind, const QString& computerName = {});

    const QString& kind() const { return kind_; }
    QString computer() const;

    // "select * from templssp where xzlx=? and jsjm=? order by ID" and its values.
    QString selectSql() const;
    QVariantList selectParams() const;
    void open(TADOQuery* q) const;

    QList<GoodsLine> lines() const;
    qint64 count() const;
    // Sum of the amounts; leaveOut (a candidate being edited) is not counted.
    Money total(qint64 leaveOut = 0) const;
    // Quantity of the candidates of the goods item.
    qint64 quantity(const GoodsKey& goods) const;
    // Quantity of the candidates of the goods item that keep `ck` (a sales
    // candidate keeps there the supplier of the stock it is taken from).
    qint64 quantity(const GoodsKey& goods, const QString& ck) const;

    // Appends a candidate (texts stored trimmed); returns its ID.
    qint64 add(const GoodsLine& line) const;
    // A candidate's price, quantity and serials; the amount follows (LineAmount,
    // or `made` where the caller makes it; kept while price and quantity stay).
    void update(qint64 id, Money price, qint64 quantity, const QString& serialText,
                std::optional<Money> made = std::nullopt) const;
    void remove(qint64 id) const;
    // Removes every candidate of this dialog kind on this computer.
    void clear() const;

    // The first serial that two candidates (or one candidate twice) carry; empty when none.
    QString repeatedSerial() const;

    // Hands every candidate, in table order, to append inside one transaction of
    // the main connection, then removes them. A failing append rolls back every
    // line already handed over and leaves the candidates as they were (DbError).
    // Returns how many were copied.
    int CopySelectedLines(const std::function<void(const GoodsLine&)>& append) const;

private:
    QString kind_;
    QString computer_;
};

// The first serial of the list that stands in it twice (trimmed, without regard to
// case or width, as stock compares serials); empty when none. Blank entries are no serials.
QString FirstRepeatedSerial(const QStringList& serials);
